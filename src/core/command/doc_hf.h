#pragma once
// The document header or footer of a program's text. The edit window keeps two of these
// (header lines; footer lines, which open with ENDFIL in RIRU text) and lets them write
// their lines through the command-text writers, so that they appear in the edit
// window's text and its exports like command text. Never in the command list, never
// run, never stored in a program file.
#include "core/command/command.h"

// What the edit window's view offers for header and footer lines.
class CDocHFView {
 public:
  static constexpr int kMaxLiveFields = 10;  // a line
  virtual ~CDocHFView() = default;
  // A device context of the view's window, released with ReleaseTextDC.
  virtual void* GetTextDC() = 0;
  virtual void ReleaseTextDC(void* dc) = 0;
  // Replaces each "#" keyword of the line with its value. A keyword that stands for a
  // value drawn at output time is removed instead; its position in the expanded line
  // and its keyword number are recorded (at most kMaxLiveFields, in order of position).
  virtual void ExpandKeywords(CString& line, int& fieldCount, int* keywords, int* positions, void* dc) = 0;
};

class CVTXdoc_hf : public CVTXcommand {
 public:
  CVTXdoc_hf(CVTXpart_program* program, const CString* lines, int lineCount, CDocHFView* view, BYTE writeEndOfFile);
  void SetLines(const CString* lines, int lineCount);
  int type() override { return 52; }
  void create_text(int mode) override;

  const CString* Lines;  // owned by the edit window
  int LineCount;
  CDocHFView* View;      // not owned
  BYTE WriteEndOfFile;   // set for the footer

 private:
  void WriteLine(CString line, int lineIndex, bool riru, void* dc);
};
