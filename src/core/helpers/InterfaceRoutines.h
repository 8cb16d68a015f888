#pragma once
// Small routines the dialogs and views share: waiting a few milliseconds, setting
// bits of a flag byte, and the display size of a captured bitmap in the edit window.
// The scoped assignment `localize` lives in core/callbacks/Localize.h.
#include "platform/afx/WinTypes.h"
#include "platform/gdi/Gdi.h"

class CVTXpart_program;

// Holds the calling thread busy for `milliseconds`, polling the clock.
void nap(DWORD milliseconds);
// Makes the `mask` bits of *byte all set (on non-zero) or all clear, writing the
// byte only when they are not already so; returns the byte (0 for a null address).
BYTE set_byte_bits(BYTE* byte, BYTE mask, int on);
// The bitmap's width and height; 100 by 100 for a null handle.
SIZE GetBitmapSize(CVTXpart_program* program, HBITMAP bitmap);
// The scale at which the edit window shows a captured bitmap: the setting
// EditWindow/EWScreenCaptureBitmapWidth (608 pixels) over the bitmap's width, never
// above 1; 1 without program or bitmap, or without an edit window.
double GetBitmapSizeRatio(CVTXpart_program* program, HBITMAP bitmap);
