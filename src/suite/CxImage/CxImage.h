#pragma once
// Picture of the suite's image library, as the program uses it: a device-independent
// bitmap (its 112-byte BITMAPINFO block and its bits) that may be empty.
#include <vector>

#include "platform/afx/WinTypes.h"

class CxImage {
 public:
  static constexpr size_t kInfoSize = 112;  // header (40) and room for masks or colours

  bool IsValid() const { return !m_bits.empty(); }
  void Destroy();
  // An image of the size and depth, all bits zero.
  bool Create(DWORD width, DWORD height, WORD bpp);
  // Takes a copy of a BITMAPINFO block and its bits; false (and empty) when the block
  // is not a 40-byte header or the bits are fewer than its image size.
  bool CreateFromDib(const BYTE* info, size_t infoSize, const BYTE* bits, size_t bitsSize);
  // Keeps the depth when it is already the one asked for or lower.
  bool DecreaseBpp(DWORD bpp);

  long GetWidth() const;
  long GetHeight() const;
  WORD GetBpp() const;
  // The bytes of the bits: ((bpp × width + 31) / 32) × 4 × height.
  DWORD GetImageSize() const;
  const std::vector<BYTE>& Info() const { return m_info; }
  const std::vector<BYTE>& Bits() const { return m_bits; }

 private:
  std::vector<BYTE> m_info;
  std::vector<BYTE> m_bits;
};

// Bytes of one row of bits, rounded up to whole DWORDs; 0 when it would overflow.
DWORD DibImageSize(long width, long height, WORD bpp);
