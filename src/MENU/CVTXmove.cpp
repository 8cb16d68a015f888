#include "MENU/CVTXmove.h"

#include "core/command/CommandTypeRegistry.h"
#include "core/command/CommandWordLists.h"
#include "platform/crt/WideCrt.h"

CVTXmove::CVTXmove(CVTXpart_program* program) : CVTXcommand(program) {}

CVTXmove::CVTXmove(CVTXpart_program* program, CBitVector flags) : CVTXcommand(program, flags) {}

CVTXmove::~CVTXmove() = default;

CVTXcommand* CVTXmove::read_text(CString text, D_TYPES::D_TYPE fieldType, LONG) {
  if (static_cast<int>(fieldType) != 1) return nullptr;
  // The choice's index as a decimal number; any other text is no choice.
  text.Trim();
  const wchar_t* digits = text.GetString();
  if (*digits == L'-') ++digits;
  if (!*digits) return nullptr;
  for (const wchar_t* d = digits; *d; ++d)
    if (*d < L'0' || *d > L'9') return nullptr;
  const int choice = _wtoi(text.GetString());
  // A choice outside the toggle changes nothing.
  if (choice < 0 || choice >= global_move_type_ids.GetSize()) return nullptr;
  const int chosen = static_cast<int>(global_move_type_ids[choice]);
  if (chosen == type()) return nullptr;
  return CreateCommandByType(GetOwner(), chosen, nullptr);
}

int MoveTypeIndex(int type) {
  for (INT_PTR i = 0; i < global_move_type_ids.GetSize(); ++i)
    if (static_cast<int>(global_move_type_ids[i]) == type) return static_cast<int>(i);
  return -1;
}

CString OnOffText(int value) { return value == 1 ? CString(L"ON") : CString(L"OFF"); }
