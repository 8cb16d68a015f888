#include "core/settings/shell/MenuRemoval.h"

void RemoveCommand(CFrameMenus& menus, UINT command, int mode) {
  for (CMenu* menu : {menus.customised, menus.active, menus.installation}) {
    if (!menu) continue;
    if (mode == 0) menu->RemoveCommand(command);
    else menu->EnableCommand(command, FALSE);
  }
  for (CToolBar* bar : menus.toolbars) {
    if (!bar) continue;
    if (mode == 0) {
      for (int index = bar->CommandToIndex(command); index >= 0; index = bar->CommandToIndex(command))
        bar->DeleteButton(index);
    } else {
      bar->EnableButton(command, FALSE);
    }
  }
}

void RemoveCommands(CFrameMenus& menus, const std::vector<UINT>& commands, CMenu* mainMenu) {
  for (UINT command : commands) RemoveCommand(menus, command, 0);
  if (menus.customised) menus.customised->RemoveDoubledSeparators();
  if (mainMenu && mainMenu != menus.customised) mainMenu->RemoveDoubledSeparators();
}
