#include "core/command/display.h"

#include "core/helpers/search_UID.h"
#include "platform/afx/CArchive.h"

CVTXdisplay::CVTXdisplay(CVTXpart_program* program, CBitVector flags, BYTE displayFlag, const wchar_t* comment)
    : CVTXcommand(program, flags), DisplayFlag(displayFlag), Comment(comment ? comment : L"") {
  Comment = Comment.Left(kCommentLength);
}

void CVTXdisplay::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  if (ar.IsStoring()) {
    ar << DisplayFlag;
    ar << Comment;
    return;
  }
  ar >> DisplayFlag;
  if (GetPRGSchema(GetOwner()) >= 69) {
    CString text;
    ar >> text;
    Comment = text.Left(kCommentLength);
  }
}
