#pragma once
// The state of a key as the keyboard has it now: the high bit (0x8000) while the key is
// held down. Only the modifier keys (Shift, Control, Alt) are known; every other key,
// and any key while there is no GUI application, reads as up.
#include "platform/afx/WinTypes.h"

constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;

SHORT GetAsyncKeyState(int virtualKey);
