#pragma once
// The base of the commands that carry a comment and a flag byte. It writes no text.
#include "core/command/command.h"

class CVTXdisplay : public CVTXcommand {
 public:
  static constexpr int kCommentLength = 255;

  // The comment keeps at most 255 characters; no text gives an empty comment.
  CVTXdisplay(CVTXpart_program* program, CBitVector flags, BYTE displayFlag, const wchar_t* comment);
  void create_text(int) override {}
  void Serialize(CArchive& ar) override;

  BYTE DisplayFlag;  // kept in the file; read by nothing here
  CString Comment;
};
