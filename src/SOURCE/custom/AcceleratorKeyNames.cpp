#include "SOURCE/custom/AcceleratorKeyNames.h"

#include <vector>

#include "SOURCE/custom/VTXAccelerator.h"
#include "platform/ui/CMenu.h"

namespace {

struct KeyName {
  WORD code;
  UINT textId;  // 0: the fixed name
  const wchar_t* name;
  bool standAlone;
};

struct KeyNameTables {
  std::vector<KeyName> keys;
  std::vector<KeyName> modifiers;
  std::vector<CString> keyNames, modifierNames;
};

// The rows in code order; the digit row, the letters and the numeric pad are filled in.
const KeyName kFixedKeys[] = {
    {1, 24177, L"VK_LBUTTON", true}, {2, 91, L"VK_RBUTTON", true},  {3, 0, L"VK_CANCEL", true},
    {4, 0, L"VK_MBUTTON", true},     {8, 68, L"BACK", false},       {9, 96, L"TAB", true},
    {12, 73, L"VK_CLEAR", true},     {13, 78, L"Enter", true},      {16, 0, L"", true},
    {17, 0, L"", true},              {18, 0, L"", true},            {19, 89, L"PAUSE", true},
    {20, 69, L"CAPITAL", true},      {27, 79, L"Esc", true},        {32, 95, L"SPACE", true},
    {33, 90, L"PRIOR", true},        {34, 87, L"NEXT", true},       {35, 77, L"END", true},
    {36, 81, L"HOME", true},         {37, 84, L"LEFT", true},       {38, 146, L"UP", true},
    {39, 92, L"RIGHT", true},        {40, 76, L"DOWN", true},       {41, 0, L"VK_SELECT", true},
    {42, 0, L"PRINT", true},         {43, 0, L"EXECUTE", true},     {44, 0, L"SNAPSHOT", true},
    {45, 82, L"Ins", true},          {46, 75, L"Del", true},        {47, 80, L"VK_HELP", true},
};
const KeyName kLateKeys[] = {
    {91, 85, L"VK_LWIN", true},     {92, 93, L"VK_RWIN", true},      {93, 67, L"VK_APPS", true},
    {106, 0, L"*", false},          {107, 0, L"+", false},           {108, 0, L"SEPARATOR", false},
    {109, 0, L"-", false},          {110, 0, L".", false},           {111, 0, L"/", false},
};
const KeyName kLastKeys[] = {
    {144, 88, L"NUMLOCK", true},  {145, 0, L"VK_SCROLL", true}, {246, 0, L"VK_ATTN", true},
    {247, 0, L"VK_CRSEL", true},  {248, 0, L"VK_EXSEL", true},  {249, 0, L"VK_EREOF", true},
    {250, 0, L"VK_PLAY", true},   {251, 0, L"VK_ZOOM", true},   {252, 0, L"VK_NONAME", true},
    {253, 0, L"VK_PA1", true},    {254, 0, L"VK_OEM_CLEAR", true},
};

CString NameOf(const KeyName& row) {
  if (row.textId) {
    const CString text = AfxLoadString(row.textId);
    if (!text.IsEmpty()) return text;
  }
  return CString(row.name);
}

const KeyNameTables& Tables() {
  static const KeyNameTables tables = [] {
    KeyNameTables t;
    static const wchar_t* const kDigits[] = {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"};
    static const wchar_t* const kLetters[] = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I",
                                              L"J", L"K", L"L", L"M", L"N", L"O", L"P", L"Q", L"R",
                                              L"S", L"T", L"U", L"V", L"W", L"X", L"Y", L"Z"};
    static const wchar_t* const kFunctions[] = {L"F1",  L"F2",  L"F3",  L"F4",  L"F5",  L"F6",  L"F7",  L"F8",
                                                L"F9",  L"F10", L"F11", L"F12", L"F13", L"F14", L"F15", L"F16",
                                                L"F17", L"F18", L"F19", L"F20", L"F21", L"F22", L"F23", L"F24"};
    for (const KeyName& k : kFixedKeys) t.keys.push_back(k);
    for (WORD i = 0; i < 10; ++i) t.keys.push_back({static_cast<WORD>(48 + i), 0, kDigits[i], false});
    for (WORD i = 0; i < 26; ++i) t.keys.push_back({static_cast<WORD>(65 + i), 0, kLetters[i], false});
    for (const KeyName& k : kLateKeys) {
      t.keys.push_back(k);
      if (k.code == 93)
        for (WORD i = 0; i < 10; ++i) t.keys.push_back({static_cast<WORD>(96 + i), 0, kDigits[i], false});
    }
    for (WORD i = 0; i < 24; ++i) t.keys.push_back({static_cast<WORD>(112 + i), 0, kFunctions[i], true});
    for (const KeyName& k : kLastKeys) t.keys.push_back(k);
    t.modifiers = {{FCONTROL, 74, L"Ctrl", true}, {FALT, 59, L"Alt", true}, {FSHIFT, 94, L"Shift", true}};
    for (const KeyName& k : t.keys) t.keyNames.push_back(NameOf(k));
    for (const KeyName& k : t.modifiers) t.modifierNames.push_back(NameOf(k));
    return t;
  }();
  return tables;
}

}  // namespace

bool GetAcceleratorKeyText(BYTE modifiers, WORD key, CString& text) {
  const KeyNameTables& t = Tables();
  text.Empty();
  bool standAlone = false;
  for (size_t i = 0; i < t.modifiers.size(); ++i)
    if (modifiers & t.modifiers[i].code) {
      text += t.modifierNames[i] + L"+";
      standAlone = standAlone || t.modifiers[i].standAlone;
    }
  if (modifiers & FVIRTKEY) {
    for (size_t i = 0; i < t.keys.size(); ++i)
      if (t.keys[i].code == key) {
        text += t.keyNames[i];
        return standAlone || t.keys[i].standAlone;
      }
  }
  CString one;
  one.Format(L"%c", static_cast<wchar_t>(key));
  text += one;
  return standAlone;
}

void UpdateMenuAcceleratorTexts(CMenu& menu, bool (*lookup)(UINT command, CString& text)) {
  for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
    if (CMenu* popup = menu.GetSubMenu(position)) {
      UpdateMenuAcceleratorTexts(*popup, lookup);
      continue;
    }
    const int id = menu.GetMenuItemID(position);
    if (id <= 0) continue;
    const CString text = menu.GetMenuString(position);
    const int tab = text.ReverseFind(L'\t');
    const CString label = tab < 0 ? text : text.Left(tab);
    CString keys = tab < 0 ? CString() : text.Mid(tab + 1);
    CString found;
    if (lookup && lookup(static_cast<UINT>(id), found)) keys = found;
    menu.SetItemText(position, keys.IsEmpty() ? label : label + L"\t" + keys);
  }
}
