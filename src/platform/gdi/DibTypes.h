#pragma once
// The records of device-independent bitmaps as bitmap files and the clipboard hold
// them: all little-endian, without padding.
#include "platform/afx/WinTypes.h"

#pragma pack(push, 2)
struct BITMAPFILEHEADER {  // 14 bytes
  WORD bfType;             // "BM"
  DWORD bfSize;            // size of the file
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;         // offset of the pixel rows from the start of this header
};
#pragma pack(pop)

struct BITMAPINFOHEADER {  // 40 bytes
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;           // positive: rows from the bottom up
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

// The older 12-byte header of OS/2 bitmap files.
struct BITMAPCOREHEADER {
  DWORD bcSize;
  WORD bcWidth;
  WORD bcHeight;
  WORD bcPlanes;
  WORD bcBitCount;
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct RGBTRIPLE {
  BYTE rgbtBlue;
  BYTE rgbtGreen;
  BYTE rgbtRed;
};

#define BI_RGB 0L

static_assert(sizeof(BITMAPFILEHEADER) == 14);
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(BITMAPCOREHEADER) == 12);
