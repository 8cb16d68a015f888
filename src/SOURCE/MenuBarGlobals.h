#pragma once
// Globals of the main frame's menu bar, set while globals are built.
#include "platform/afx/WinTypes.h"

// Window messages registered by name (0 when the registration failed).
// Answered by the main frame's hook with the handle of the menu the bar shows.
extern const UINT global_MenuBarGetMenu;      // "CMenuBar::WM_GETMENU"
// Posted to the bar with the frame window as parameter: the bar removes the frame's menu.
extern const UINT global_MenuBarSetMenuNull;  // "CMenuBar::MB_SET_MENU_NULL"

// Twice the system's window border width and height, in pixels.
extern const int global_MenuBarBorderCX;
extern const int global_MenuBarBorderCY;
