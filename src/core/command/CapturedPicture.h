#pragma once
// Pictures of the picture-capture command: device bitmaps turned into the stored
// device-independent form at a colour depth, and the BITMAPINFO block of a bitmap.
#include <memory>
#include <vector>

#include "platform/afx/WinTypes.h"
#include "platform/gdi/Gdi.h"
#include "suite/CxImage/CxImage.h"

// Bits a pixel of a stored picture: 0 → 4, 1 → 8, anything else → 24.
int QualityBitCount(int quality);

// Fills `picture` with the bitmap at the given depth: 4 bits a pixel with the sixteen
// standard colours, any other depth as 24 bits (an 8-bit palette does not fit the
// 112-byte block, so such pictures keep their colours at 24 bits). False, and the
// picture empty, for a null bitmap.
bool PictureFromBitmap(CxImage& picture, HBITMAP bitmap, int bitCount);

// A new picture of the bitmap described by a BITMAPINFO block and its bits, at the
// depth of `quality`; null when a block is missing or does not describe a bitmap.
std::unique_ptr<CxImage> PictureFromDib(HDC dc, const std::vector<BYTE>& info, const std::vector<BYTE>& bits,
                                        int quality);

// The zero-filled BITMAPINFO block of a bitmap (header and room for its colour
// entries); empty when the handle is no bitmap.
std::vector<BYTE> BitmapInfoForBitmap(HBITMAP bitmap);
