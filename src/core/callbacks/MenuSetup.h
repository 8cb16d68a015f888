#pragma once
// Which commands the menus and toolbars lose for the machines configured, and the menu
// file of a user interface language. The main frame applies the removal to its menus.
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CResourceEnum;

struct CMenuMachineFacts {
  int manualOrLimited = 0;  // GetMachineOptions: first
  int secondInterface = 0;  // second
  int optionBit2 = 0;       // third
  bool vision = false;
  bool visionModelOk = false;  // IsVisionMachine with the driver file
  bool portable = false;
  int trackerKind = 0;      // 0, 180, 198
  bool programFlag8533 = false;
  std::vector<UINT> uninstalledLanguages;
};

// The commands taken out outside operator mode (in table order, then the fixed ones).
std::vector<UINT> MenuCommandsToRemove(const CResourceEnum& table, const CMenuMachineFacts& facts);
// "\menu_eng.dat" and the others by language id; empty for an unknown language.
CString MenuFileName(int languageId);
