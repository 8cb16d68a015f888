#pragma once
// Writes a packed device-independent bitmap (header, masks or colour table, rows) as a
// bitmap file. A 32-bit bitmap with bit fields becomes a plain 24-bit one; every other
// block is written whole, its pixel offset taken from its own header. The file is
// written to a temporary name and renamed into place.
#include <cstddef>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

// 1 when written; 0 for a block that is not a whole bitmap (no file is then made) or
// when the file cannot be written.
int WriteDibAsBitmapFile(const BYTE* block, size_t size, const CString& path);
