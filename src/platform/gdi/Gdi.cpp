#include "platform/gdi/Gdi.h"

#include <QImage>
#include <QPainter>

#include <cstring>
#include <new>

struct HBITMAP__ {
  QImage image;  // always 32-bit; the depth below is what the caller asked for
  WORD planes = 1;
  WORD bitsPerPixel = 32;
  HDC selectedInto = nullptr;
};

struct HDC__ {
  HBITMAP bitmap = nullptr;
};

namespace {

bool KnownDepth(UINT bits) { return bits == 1 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

HBITMAP NewBitmap(QImage image, WORD bitsPerPixel) {
  if (image.isNull()) return nullptr;
  HBITMAP bitmap = new (std::nothrow) HBITMAP__;
  if (!bitmap) return nullptr;
  bitmap->image = std::move(image);
  bitmap->bitsPerPixel = bitsPerPixel;
  return bitmap;
}

// Draws the source block onto the destination block, resampling when sizes differ.
BOOL Blit(HDC dest, const QRect& to, HDC src, const QRect& from, DWORD rop) {
  if (!dest || !src || !dest->bitmap || !src->bitmap || rop != SRCCOPY) return FALSE;
  if (to.width() <= 0 || to.height() <= 0 || from.width() <= 0 || from.height() <= 0) return FALSE;
  // A copy first: source and destination may be the same bitmap.
  const QImage block = src->bitmap->image.copy(from);
  QPainter painter(&dest->bitmap->image);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(to, block);
  return TRUE;
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (width <= 0 || height <= 0 || planes != 1 || !KnownDepth(bitsPerPixel)) return nullptr;
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return nullptr;  // too large to allocate
  if (bits) {
    const auto* rows = static_cast<const unsigned char*>(bits);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) std::memcpy(image.scanLine(y), rows + rowBytes * y, rowBytes);
  } else {
    image.fill(0);
  }
  return NewBitmap(std::move(image), static_cast<WORD>(bitsPerPixel));
}

int GetObject(HBITMAP bitmap, int size, BITMAP* out) {
  if (!bitmap || !out || size < static_cast<int>(sizeof(BITMAP))) return 0;
  out->bmType = 0;
  out->bmWidth = bitmap->image.width();
  out->bmHeight = bitmap->image.height();
  out->bmWidthBytes = ((bitmap->image.width() * bitmap->bitsPerPixel + 15) / 16) * 2;
  out->bmPlanes = bitmap->planes;
  out->bmBitsPixel = bitmap->bitsPerPixel;
  out->bmBits = nullptr;
  return static_cast<int>(sizeof(BITMAP));
}

BOOL DeleteObject(HBITMAP bitmap) {
  if (!bitmap || bitmap->selectedInto) return FALSE;  // still in use by a context
  delete bitmap;
  return TRUE;
}

HDC CreateCompatibleDC(HDC) { return new (std::nothrow) HDC__; }

HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
  if (!dc || !bitmap) return nullptr;
  if (bitmap->selectedInto && bitmap->selectedInto != dc) return nullptr;
  HBITMAP previous = dc->bitmap;
  if (previous) previous->selectedInto = nullptr;
  dc->bitmap = bitmap;
  bitmap->selectedInto = dc;
  return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  return dc && type == OBJ_BITMAP ? static_cast<HGDIOBJ>(dc->bitmap) : nullptr;
}

BOOL DeleteDC(HDC dc) {
  if (!dc) return FALSE;
  if (dc->bitmap) dc->bitmap->selectedInto = nullptr;
  delete dc;
  return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
  return Blit(dest, QRect(x, y, width, height), src, QRect(xSrc, ySrc, width, height), rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int widthSrc,
                int heightSrc, DWORD rop) {
  return Blit(dest, QRect(x, y, width, height), src, QRect(xSrc, ySrc, widthSrc, heightSrc), rop);
}

HBITMAP BitmapFromImage(const QImage& image) {
  if (image.isNull()) return nullptr;
  return NewBitmap(image.convertToFormat(QImage::Format_RGB32), 32);
}

QImage ImageOfBitmap(HBITMAP bitmap) { return bitmap ? bitmap->image.copy() : QImage(); }

BOOL GetBitmapPixels(HBITMAP bitmap, std::vector<DWORD>& pixels) {
  if (!bitmap) return FALSE;
  const QImage& image = bitmap->image;
  pixels.resize(static_cast<std::size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) pixels[static_cast<std::size_t>(y) * image.width() + x] = row[x] & 0xFFFFFFu;
  }
  return TRUE;
}
