#pragma once

// Window messages registered by name: every process-wide name gets a number from
// 0xC000 to 0xFFFF, the same number for the same name (names compared without regard
// to case) for as long as the process runs. Two windows that register one name can
// therefore exchange it, and a class handles it with ON_MESSAGE on the global that
// holds the number: a message map is built the first time it is searched, which is
// after every global has been set at start-up.

#include "platform/afx/WinTypes.h"

// Name of the notification that a find or replace dialog sends to its owner.
#define FINDMSGSTRING L"commdlg_FindReplace"

// The message number of the name; 0 for a null or empty name or when all numbers of
// the range are taken.
UINT RegisterWindowMessage(LPCWSTR lpString);
UINT RegisterWindowMessageA(LPCSTR lpString);
