#pragma once

// The menu resources of a resource library: menus by number, read from "menus.txt" in
// the resource folder of the language (beside resource.txt).
//
// File format (UTF-8), one entry per line; the number of leading TABs is the item's
// depth below its menu's bar (0 for the bar's own popups):
//   @menu<TAB>number      starts menu `number` (0 to 65535)
//   text                  a popup; the lines below it, one TAB deeper, are its items
//   text<TAB>number       an item sending command `number` (1 to 65535)
//   -                     a separator
// In a text "&" marks the mnemonic, "\t" separates the key text shown at the right.
// Empty lines and lines beginning with '#' are ignored. A line deeper than one below
// the popup above it, an item outside a menu, a menu given twice, a malformed number
// or more than 16 levels or 4,096 items in one menu is an error: the whole file is
// refused (the program then has no menus from it) and the error names its line.

#include "platform/afx/WinTypes.h"

#include <map>
#include <string>
#include <vector>

struct CMenuResourceItem {
  enum Kind { item, popup, separator };
  Kind kind = item;
  int depth = 0;
  UINT command = 0;
  std::wstring text;
};

using CMenuResourceTable = std::map<UINT, std::vector<CMenuResourceItem>>;

// False, with the line and reason in `error`, when the text is malformed; `menus` is
// then left empty.
bool ParseMenuResources(const std::string& text, CMenuResourceTable& menus, std::string* error);

// The items of menu `id` from the current language's menus.txt (read once per folder);
// false when the file or the menu is missing or the file is malformed.
bool LoadResourceMenu(UINT id, std::vector<CMenuResourceItem>& items);
