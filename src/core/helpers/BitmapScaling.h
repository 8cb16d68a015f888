#pragma once
// Copies of captured bitmaps at a scale, for display and printing. The caller owns
// the returned bitmap and deletes it with DeleteObject.
#include "platform/afx/WinTypes.h"
#include "platform/gdi/Gdi.h"

// The rectangle of `bitmap` as a new bitmap of the rectangle's size times `scale`
// (truncated), with the source's planes and depth. Null for a null bitmap or when
// the new bitmap cannot be made (a size that scales to nothing, say).
HBITMAP CopyBitmapRect(HBITMAP bitmap, const RECT& source, double scale);
// The whole bitmap at `scale`.
HBITMAP ScaleBitmap(HBITMAP bitmap, double scale);
