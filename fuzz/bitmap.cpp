// Bitmap files (Windows and OS/2 headers), read as a picture is and drawn at its size
// and scaled.
#include <QImage>

#include "MENU/CDIB.h"
#include "fuzz/FuzzSupport.h"
#include "platform/afx/CMemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CDIB dib;
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size), 0);
  if (!dib.Read(&file)) return 0;
  QImage white(8, 8, QImage::Format_RGB32);
  white.fill(0xFFFFFFFFu);
  HBITMAP target = BitmapFromImage(white);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP previous = SelectObject(dc, target);
  dib.Draw(dc, 0, 0);
  dib.DrawScaled(dc, 1, 1, 5, 3);
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(target);
  return 0;
}
