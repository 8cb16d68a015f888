#include "core/program/dialogs/CSubIdEdit.h"

#include <cwchar>

bool IsRefusedIdCharacter(wchar_t c) {
  static const wchar_t kRefused[] = L" `~!@#$%^&*()-+=[{]}\\|\"':;/?.>,<";
  return c != 0 && std::wcschr(kRefused, c) != nullptr;
}

bool CSubIdEdit::OnChar(wchar_t c) {
  if (!IsRefusedIdCharacter(c)) return CSubclassedEdit::OnChar(c);
  MessageBeep(MB_ICONEXCLAMATION);
  return false;
}
