#include "SOURCE/MenuBarGlobals.h"

#include "platform/win/RegisterWindowMessage.h"
#include "platform/win/SystemMetrics.h"

const UINT global_MenuBarGetMenu = RegisterWindowMessage(L"CMenuBar::WM_GETMENU");
const UINT global_MenuBarSetMenuNull = RegisterWindowMessage(L"CMenuBar::MB_SET_MENU_NULL");

const int global_MenuBarBorderCX = 2 * GetSystemMetrics(SM_CXBORDER);
const int global_MenuBarBorderCY = 2 * GetSystemMetrics(SM_CYBORDER);
