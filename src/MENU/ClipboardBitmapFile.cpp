#include "MENU/ClipboardBitmapFile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/gdi/DibTypes.h"

namespace {

constexpr DWORD kBitFields = 3;

DWORD RowBytes(LONG width, WORD bits) { return ((static_cast<DWORD>(width) * bits + 31) / 32) * 4; }

// The lowest set bit of a mask, and the mask shifted down to it.
int Shift(DWORD mask) {
  int s = 0;
  while (mask && !(mask & 1u)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

BYTE Channel(DWORD pixel, DWORD mask) {
  if (!mask) return 0;
  const int shift = Shift(mask);
  const DWORD top = mask >> shift;
  const DWORD v = (pixel & mask) >> shift;
  return static_cast<BYTE>(top ? v * 255 / top : 0);
}

bool WriteFile(const CString& path, const std::vector<BYTE>& bytes) {
  const std::filesystem::path target(path.ToUtf8());
  std::filesystem::path temp = target;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

}  // namespace

int WriteDibAsBitmapFile(const BYTE* block, size_t size, const CString& path) {
  if (!block || size < sizeof(BITMAPINFOHEADER)) return 0;
  BITMAPINFOHEADER header;
  std::memcpy(&header, block, sizeof header);
  if (header.biSize < sizeof header || header.biSize > size || header.biWidth <= 0 || header.biHeight == 0 ||
      header.biHeight == LONG(0x80000000) || header.biPlanes != 1)
    return 0;
  const WORD bits = header.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return 0;
  const DWORD rows = static_cast<DWORD>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
  // Masks follow a 40-byte header with bit fields; a colour table follows at 8 bits or fewer.
  size_t offset = header.biSize;
  if (header.biCompression == kBitFields && header.biSize == sizeof header) offset += 3 * sizeof(DWORD);
  if (bits <= 8) offset += static_cast<size_t>(header.biClrUsed ? header.biClrUsed : (1u << bits)) * sizeof(RGBQUAD);
  const bool compressed = header.biCompression != 0 && header.biCompression != kBitFields;
  const unsigned long long pixelBytes =
      compressed ? header.biSizeImage : static_cast<unsigned long long>(RowBytes(header.biWidth, bits)) * rows;
  if (offset > size || pixelBytes > size - offset) return 0;

  std::vector<BYTE> file;
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;  // "BM"
  if (header.biCompression == kBitFields && bits == 32) {
    DWORD masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    if (header.biSize == sizeof header) std::memcpy(masks, block + sizeof header, sizeof masks);
    const DWORD inRow = RowBytes(header.biWidth, 32), outRow = RowBytes(header.biWidth, 24);
    BITMAPINFOHEADER out = header;
    out.biSize = sizeof out;
    out.biBitCount = 24;
    out.biCompression = 0;
    out.biSizeImage = outRow * rows;
    out.biClrUsed = 0;
    out.biClrImportant = 0;
    fh.bfOffBits = sizeof fh + sizeof out;
    fh.bfSize = fh.bfOffBits + out.biSizeImage;
    file.resize(fh.bfSize);
    std::memcpy(file.data(), &fh, sizeof fh);
    std::memcpy(file.data() + sizeof fh, &out, sizeof out);
    for (DWORD r = 0; r < rows; ++r) {
      const BYTE* src = block + offset + static_cast<size_t>(r) * inRow;
      BYTE* dst = file.data() + fh.bfOffBits + static_cast<size_t>(r) * outRow;
      for (LONG x = 0; x < header.biWidth; ++x) {
        DWORD pixel;
        std::memcpy(&pixel, src + 4 * x, 4);
        dst[3 * x] = Channel(pixel, masks[2]);
        dst[3 * x + 1] = Channel(pixel, masks[1]);
        dst[3 * x + 2] = Channel(pixel, masks[0]);
      }
    }
  } else {
    const size_t used = offset + static_cast<size_t>(pixelBytes);
    fh.bfOffBits = static_cast<DWORD>(sizeof fh + offset);
    fh.bfSize = static_cast<DWORD>(sizeof fh + used);
    file.resize(fh.bfSize);
    std::memcpy(file.data(), &fh, sizeof fh);
    std::memcpy(file.data() + sizeof fh, block, used);
  }
  return WriteFile(path, file) ? 1 : 0;
}
