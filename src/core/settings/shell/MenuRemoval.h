#pragma once
// Takes commands out of the main frame's menus and toolbars: removal (mode 0) takes the
// items out of the customised, active and installation menus and deletes the buttons
// from every toolbar; greying out (mode 1) disables them instead.
#include <vector>

#include "platform/ui/CMenu.h"
#include "platform/ui/CToolBar.h"

struct CFrameMenus {
  CMenu* customised = nullptr;    // not owned (all of them)
  CMenu* active = nullptr;
  CMenu* installation = nullptr;
  std::vector<CToolBar*> toolbars;
};

void RemoveCommand(CFrameMenus& menus, UINT command, int mode);
// Removes each command, then drops doubled and trailing separators from the
// customised menu and `mainMenu` (may be null).
void RemoveCommands(CFrameMenus& menus, const std::vector<UINT>& commands, CMenu* mainMenu);
