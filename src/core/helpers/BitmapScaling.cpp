#include "core/helpers/BitmapScaling.h"

namespace {

// Truncated as the copy's size is; scale 1 keeps the size exactly.
int ScaledSize(LONG size, double scale) {
  if (scale == 1.0) return static_cast<int>(size);
  const double scaled = static_cast<double>(size) * scale;
  if (!(scaled > 0.0) || scaled >= 2147483647.0) return 0;  // also rejects NaN
  return static_cast<int>(scaled);
}

}  // namespace

HBITMAP CopyBitmapRect(HBITMAP bitmap, const RECT& source, double scale) {
  if (!bitmap) return nullptr;
  BITMAP info{};
  if (!GetObject(bitmap, sizeof(info), &info)) return nullptr;
  const LONG width = source.right - source.left;
  const LONG height = source.bottom - source.top;
  HBITMAP copy = CreateBitmap(ScaledSize(width, scale), ScaledSize(height, scale), info.bmPlanes,
                              info.bmBitsPixel, nullptr);
  if (!copy) return nullptr;

  HDC from = CreateCompatibleDC(nullptr);
  HDC to = CreateCompatibleDC(nullptr);
  if (!from || !to) {
    if (from) DeleteDC(from);
    if (to) DeleteDC(to);
    DeleteObject(copy);
    return nullptr;
  }
  HBITMAP oldFrom = SelectObject(from, bitmap);
  HBITMAP oldTo = SelectObject(to, copy);
  if (scale != 1.0) {
    BITMAP made{};
    GetObject(copy, sizeof(made), &made);
    StretchBlt(to, 0, 0, made.bmWidth, made.bmHeight, from, source.left, source.top, width, height, SRCCOPY);
  } else {
    BitBlt(to, 0, 0, width, height, from, source.left, source.top, SRCCOPY);
  }
  if (oldFrom) SelectObject(from, oldFrom);
  if (oldTo) SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  return copy;
}

HBITMAP ScaleBitmap(HBITMAP bitmap, double scale) {
  if (!bitmap) return nullptr;
  BITMAP info{};
  if (!GetObject(bitmap, sizeof(info), &info)) return nullptr;
  const RECT whole{0, 0, info.bmWidth, info.bmHeight};
  return CopyBitmapRect(bitmap, whole, scale);
}
