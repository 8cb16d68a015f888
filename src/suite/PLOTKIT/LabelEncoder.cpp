#include "suite/PLOTKIT/LabelEncoder.h"

namespace {
constexpr wchar_t kEsc = L'\x1b';
}

void EncodeString(CString& out, const CString& text, ETextCode code) {
  CString clean(text);
  clean.Remove(kEsc);
  CString piece;
  piece.Format(L"%cS%d:%s%c;", kEsc, static_cast<int>(code), clean.GetString(), kEsc);
  out += piece;
}

void EncodeCode(CString& out, ETextCode code) {
  CString piece;
  piece.Format(L"%cC%d%c;", kEsc, static_cast<int>(code), kEsc);
  out += piece;
}

void EncodeColor(CString& out, DWORD colour) {
  CString piece;
  piece.Format(L"%cK%06X%c;", kEsc, static_cast<unsigned>(colour & 0xFFFFFFu), kEsc);
  out += piece;
}
