#pragma once
// One device-independent bitmap: a 40-byte header with room for 256 colour entries,
// and the pixel rows (bottom row first for a positive height, each row padded to a
// multiple of 4 bytes). Created empty, read from a bitmap file or captured from the
// bitmap selected into a device context, and drawn into a device context. A new
// object holds a black 16 x 16 bitmap.
#include "platform/afx/CObject.h"
#include "platform/gdi/DibTypes.h"
#include "platform/gdi/Gdi.h"

class CFile;

class CDIB : public CObject {
  DECLARE_SERIAL(CDIB)

 public:
  CDIB();
  ~CDIB() override;
  CDIB(const CDIB&) = delete;
  CDIB& operator=(const CDIB&) = delete;

  // An 8-bit bitmap of that size with a grey-ramp colour table, all pixels 0.
  // 1, or 0 when memory runs out (the previous bitmap is then kept).
  virtual BOOL Create(int width, int height);
  // A copy of the bitmap selected into the context, in its own format. 1, or 0 (the
  // previous bitmap kept) when the context has no bitmap.
  virtual BOOL CreateFromDC(HDC dc);
  // Reads a bitmap file (Windows or OS/2 header) at the file's current position. 1, or
  // 0 with the previous bitmap kept when the file is not a bitmap or is cut short.
  virtual BOOL Read(CFile* file);
  // The whole bitmap at its own size with its top left corner at (x, y).
  virtual void Draw(HDC dc, int x, int y);
  // The whole bitmap stretched to (width + 0.5, height + 0.5), truncated.
  virtual void DrawScaled(HDC dc, double x, double y, double width, double height);

  int GetWidth() const { return m_info->biWidth; }
  int GetHeight() const { return m_info->biHeight; }
  // The colour table, right after the header.
  RGBQUAD* GetClrTabAddress() const { return reinterpret_cast<RGBQUAD*>(m_info + 1); }
  const BITMAPINFOHEADER* GetInfoHeader() const { return m_info; }
  const BYTE* GetBits() const { return m_bits; }
  // Bytes of pixel rows that the bitmap holds.
  DWORD GetBitsSize() const { return m_bitsSize; }

  static constexpr int INFO_BLOCK_SIZE = 40 + 256 * 4;

 private:
  void Replace(BITMAPINFOHEADER* info, BYTE* bits, DWORD bitsSize);
  HBITMAP MakeBitmap() const;

  BITMAPINFOHEADER* m_info = nullptr;  // owned, INFO_BLOCK_SIZE bytes
  BYTE* m_bits = nullptr;              // owned
  DWORD m_bitsSize = 0;
};

// Colours of a header's colour table: biClrUsed when set, else 2, 16 or 256 for 1, 4
// or 8 bits per pixel, else 0. A 12-byte core header counts by its bit count alone.
WORD NumColors(const void* header);
// Bytes of the colour table: 4 per colour, 3 after a 12-byte core header.
WORD PaletteSize(const void* header);
