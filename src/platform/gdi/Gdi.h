#pragma once
// Bitmaps and memory device contexts over QImage: the few drawing calls the program
// makes to copy and scale captured pictures. A bitmap handle owns its image until
// DeleteObject; a memory device context draws into the bitmap selected into it.
#include <vector>

#include "platform/afx/WinTypes.h"

class QImage;

typedef struct HBITMAP__* HBITMAP;
typedef struct HDC__* HDC;
typedef void* HGDIOBJ;

// Raster operation of BitBlt/StretchBlt: the source replaces the destination.
#define SRCCOPY ((DWORD)0x00CC0020)

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};

// A bitmap of width x height pixels; bits (rows of 32-bit pixels, top first) may be
// null for a cleared bitmap. Null for a non-positive size, planes other than 1 or a
// depth other than 1, 8, 16, 24 or 32 bits.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// Fills *out with the bitmap's size and format; returns the bytes written, 0 for a
// null bitmap or a buffer smaller than BITMAP.
int GetObject(HBITMAP bitmap, int size, BITMAP* out);
BOOL DeleteObject(HBITMAP bitmap);

// A memory device context; `reference` (the screen when null) is only a model.
HDC CreateCompatibleDC(HDC reference);
// Selects the bitmap into the context and returns the one selected before (null at
// first). A bitmap may be selected into one context at a time.
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
BOOL DeleteDC(HDC dc);
// The object of that kind selected into the context, leaving the selection as it is;
// null when none is (only OBJ_BITMAP is known).
#define OBJ_BITMAP 7
HGDIOBJ GetCurrentObject(HDC dc, UINT type);

// Copies a width x height block from the source context at (xSrc, ySrc) to the
// destination at (x, y); only SRCCOPY is known. FALSE when a context has no bitmap.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
// As BitBlt, resampling the source block to the destination size.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc,
                int heightSrc, DWORD rop);

// Interchange with the framework's images: a new bitmap holding a copy of the image
// (null for a null image), and a copy of a bitmap's pixels (a null image for null).
HBITMAP BitmapFromImage(const QImage& image);
QImage ImageOfBitmap(HBITMAP bitmap);

// The bitmap's pixels as 0x00RRGGBB, row by row with the top row first; FALSE (and
// nothing stored) for a null bitmap.
BOOL GetBitmapPixels(HBITMAP bitmap, std::vector<DWORD>& pixels);
