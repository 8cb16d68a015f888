#pragma once
// The clipboard's bitmap as a packed device-independent bitmap (the clipboard's DIB
// format): a 40-byte header, for 32 bits per pixel the three colour masks of the bit
// fields, then the rows bottom-up. Empty unless the clipboard is open and holds a bitmap.
#include <vector>

#include "platform/afx/WinTypes.h"

std::vector<BYTE> GetClipboardDib();
