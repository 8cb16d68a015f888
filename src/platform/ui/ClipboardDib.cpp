#include "platform/ui/ClipboardDib.h"

#include <QImage>
#include <cstring>

#include "platform/gdi/DibTypes.h"
#include "platform/ui/Clipboard.h"

namespace {
constexpr DWORD kBitFields = 3;
}

std::vector<BYTE> GetClipboardDib() {
  HBITMAP bitmap = GetClipboardBitmap();
  if (!bitmap) return {};
  const QImage image = ImageOfBitmap(bitmap).convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) return {};
  const int width = image.width(), height = image.height();
  const DWORD rowBytes = static_cast<DWORD>(width) * 4;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = kBitFields;
  header.biSizeImage = rowBytes * static_cast<DWORD>(height);
  const DWORD masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
  std::vector<BYTE> block(sizeof header + sizeof masks + header.biSizeImage);
  std::memcpy(block.data(), &header, sizeof header);
  std::memcpy(block.data() + sizeof header, masks, sizeof masks);
  BYTE* rows = block.data() + sizeof header + sizeof masks;
  for (int y = 0; y < height; ++y)  // bottom row first; QImage's RGB32 is 0xffRRGGBB little-endian
    std::memcpy(rows + static_cast<size_t>(height - 1 - y) * rowBytes, image.constScanLine(y), rowBytes);
  return block;
}
