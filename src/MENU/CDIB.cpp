#include "MENU/CDIB.h"

#include <QImage>

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/afx/CArchive.h"
#include "platform/afx/CFile.h"
#include "platform/afx/CFileException.h"

IMPLEMENT_SERIAL(CDIB, CObject, 0)

namespace {

constexpr WORD kBitmapType = 0x4D42;  // "BM"

// Bytes of one pixel row, padded to 4.
DWORD RowBytes(LONG width, WORD bitCount) {
  return static_cast<DWORD>(((static_cast<unsigned long long>(width) * bitCount + 31) / 32) * 4);
}

BITMAPINFOHEADER* NewInfoBlock() {
  void* block = std::calloc(1, CDIB::INFO_BLOCK_SIZE);
  return static_cast<BITMAPINFOHEADER*>(block);
}

// The pixels of a bitmap as an image; a null image when the header describes rows the
// bitmap does not hold (a damaged file) or a format that is not drawn.
QImage ImageOfDib(const BITMAPINFOHEADER* info, const BYTE* bits, DWORD bitsSize) {
  const LONG width = info->biWidth;
  const long long signedHeight = info->biHeight;
  if (signedHeight < -32767 || signedHeight > 32767) return QImage();
  const LONG height = static_cast<LONG>(signedHeight < 0 ? -signedHeight : signedHeight);
  const WORD bitCount = info->biBitCount;
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767 || info->biCompression != BI_RGB) return QImage();
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
    return QImage();
  const DWORD rowBytes = RowBytes(width, bitCount);
  if (!bits || static_cast<unsigned long long>(rowBytes) * height > bitsSize) return QImage();
  const RGBQUAD* colours = reinterpret_cast<const RGBQUAD*>(info + 1);
  const int colourCount = NumColors(info);
  QImage image(width, height, QImage::Format_RGB32);
  for (LONG y = 0; y < height; ++y) {
    const LONG sourceRow = info->biHeight > 0 ? height - 1 - y : y;  // positive height: bottom row first
    const BYTE* row = bits + static_cast<size_t>(sourceRow) * rowBytes;
    QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (LONG x = 0; x < width; ++x) {
      int index = -1;
      switch (bitCount) {
        case 1: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
        case 4: index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF; break;
        case 8: index = row[x]; break;
        case 16: {
          const WORD v = static_cast<WORD>(row[2 * x] | (row[2 * x + 1] << 8));  // 5-5-5
          out[x] = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
          continue;
        }
        case 24: out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); continue;
        default: out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]); continue;
      }
      const RGBQUAD c = index < colourCount ? colours[index] : RGBQUAD{0, 0, 0, 0};
      out[x] = qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue);
    }
  }
  return image;
}

// Reads exactly n bytes; false at the end of the file or on a read error.
bool ReadExactly(CFile* file, void* buffer, UINT n) { return file->Read(buffer, n) == n; }

}  // namespace

WORD NumColors(const void* header) {
  if (!header) return 0;
  const auto* info = static_cast<const BITMAPINFOHEADER*>(header);
  WORD bitCount = 0;
  if (info->biSize == sizeof(BITMAPCOREHEADER)) {
    bitCount = static_cast<const BITMAPCOREHEADER*>(header)->bcBitCount;
  } else {
    if (info->biClrUsed) return static_cast<WORD>(info->biClrUsed > 256 ? 256 : info->biClrUsed);
    bitCount = info->biBitCount;
  }
  switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

WORD PaletteSize(const void* header) {
  if (!header) return 0;
  const bool core = static_cast<const BITMAPINFOHEADER*>(header)->biSize == sizeof(BITMAPCOREHEADER);
  return static_cast<WORD>(NumColors(header) * (core ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD)));
}

CDIB::CDIB() {
  if (!Create(16, 16)) {
    // Out of memory at construction: keep a valid header without pixels.
    m_info = NewInfoBlock();
    if (!m_info) throw std::bad_alloc();
    m_info->biSize = sizeof(BITMAPINFOHEADER);
  }
}

CDIB::~CDIB() {
  std::free(m_info);
  std::free(m_bits);
}

void CDIB::Replace(BITMAPINFOHEADER* info, BYTE* bits, DWORD bitsSize) {
  std::free(m_info);
  std::free(m_bits);
  m_info = info;
  m_bits = bits;
  m_bitsSize = bitsSize;
}

BOOL CDIB::Create(int width, int height) {
  if (width <= 0 || height <= 0) return FALSE;
  const unsigned long long size = static_cast<unsigned long long>(RowBytes(width, 8)) * height;
  if (size > 0x7FFFFFFF) return FALSE;
  BITMAPINFOHEADER* info = NewInfoBlock();
  BYTE* bits = static_cast<BYTE*>(std::calloc(1, static_cast<size_t>(size)));
  if (!info || !bits) {
    std::free(info);
    std::free(bits);
    return FALSE;
  }
  info->biSize = sizeof(BITMAPINFOHEADER);
  info->biWidth = width;
  info->biHeight = height;
  info->biPlanes = 1;
  info->biBitCount = 8;
  RGBQUAD* colours = reinterpret_cast<RGBQUAD*>(info + 1);
  for (int i = 0; i < 256; ++i) colours[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
  Replace(info, bits, static_cast<DWORD>(size));
  return TRUE;
}

BOOL CDIB::CreateFromDC(HDC dc) {
  if (!dc) return FALSE;
  HBITMAP current = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  BITMAP bm{};
  std::vector<DWORD> pixels;
  if (!current || !GetObject(current, sizeof(bm), &bm) || !GetBitmapPixels(current, pixels)) return FALSE;
  // Captured as 32 bits per pixel, bottom row first, blue-green-red-0.
  const DWORD size = RowBytes(bm.bmWidth, 32) * static_cast<DWORD>(bm.bmHeight);
  BITMAPINFOHEADER* info = NewInfoBlock();
  BYTE* bits = static_cast<BYTE*>(std::malloc(size ? size : 1));
  if (!info || !bits) {
    std::free(info);
    std::free(bits);
    return FALSE;
  }
  info->biSize = sizeof(BITMAPINFOHEADER);
  info->biWidth = bm.bmWidth;
  info->biHeight = bm.bmHeight;
  info->biPlanes = 1;
  info->biBitCount = 32;
  info->biSizeImage = size;
  for (LONG y = 0; y < bm.bmHeight; ++y) {
    BYTE* row = bits + static_cast<size_t>(bm.bmHeight - 1 - y) * bm.bmWidth * 4;
    for (LONG x = 0; x < bm.bmWidth; ++x) {
      const DWORD p = pixels[static_cast<size_t>(y) * bm.bmWidth + x];  // 0x00RRGGBB
      row[4 * x] = static_cast<BYTE>(p);
      row[4 * x + 1] = static_cast<BYTE>(p >> 8);
      row[4 * x + 2] = static_cast<BYTE>(p >> 16);
      row[4 * x + 3] = 0;
    }
  }
  Replace(info, bits, size);
  return TRUE;
}

BOOL CDIB::Read(CFile* file) {
  if (!file) return FALSE;
  BITMAPINFOHEADER* info = nullptr;
  BYTE* bits = nullptr;
  DWORD imageSize = 0;
  try {
    const ULONGLONG start = file->GetPosition();
    const ULONGLONG available = file->GetLength() > start ? file->GetLength() - start : 0;
    BITMAPFILEHEADER fileHeader{};
    BITMAPINFOHEADER header{};
    if (!ReadExactly(file, &fileHeader, sizeof(fileHeader)) || fileHeader.bfType != kBitmapType) return FALSE;
    // The header's first field is its size: 40 for a Windows header, 12 for an OS/2
    // core header, whose fields are widened into a Windows header.
    DWORD headerSize = 0;
    if (!ReadExactly(file, &headerSize, sizeof(headerSize))) return FALSE;
    const bool core = headerSize == sizeof(BITMAPCOREHEADER);
    if (core) {
      BITMAPCOREHEADER coreHeader{};
      coreHeader.bcSize = headerSize;
      if (!ReadExactly(file, &coreHeader.bcWidth, sizeof(coreHeader) - sizeof(DWORD))) return FALSE;
      header.biSize = sizeof(BITMAPINFOHEADER);
      header.biWidth = coreHeader.bcWidth;
      header.biHeight = coreHeader.bcHeight;
      header.biPlanes = coreHeader.bcPlanes;
      header.biBitCount = coreHeader.bcBitCount;
    } else if (headerSize == sizeof(BITMAPINFOHEADER)) {
      header.biSize = headerSize;
      if (!ReadExactly(file, &header.biWidth, sizeof(header) - sizeof(DWORD))) return FALSE;
    } else {
      return FALSE;
    }
    info = NewInfoBlock();
    if (!info) return FALSE;
    *info = header;
    const WORD colours = NumColors(info);
    RGBQUAD* table = reinterpret_cast<RGBQUAD*>(info + 1);
    bool ok = true;
    if (core) {
      for (WORD i = 0; ok && i < colours; ++i) {
        RGBTRIPLE t{};
        ok = ReadExactly(file, &t, sizeof(t));
        table[i] = RGBQUAD{t.rgbtBlue, t.rgbtGreen, t.rgbtRed, 0};
      }
    } else {
      ok = ReadExactly(file, table, colours * sizeof(RGBQUAD));
    }
    // The rows run from the bits offset to the end the file header gives; a size the
    // file cannot hold is refused before anything is allocated.
    ok = ok && fileHeader.bfSize > fileHeader.bfOffBits && fileHeader.bfSize - fileHeader.bfOffBits <= available;
    if (ok) {
      imageSize = fileHeader.bfSize - fileHeader.bfOffBits;
      file->Seek(static_cast<LONGLONG>(start + fileHeader.bfOffBits), CFile::begin);
      bits = static_cast<BYTE*>(std::malloc(imageSize));
      ok = bits && ReadExactly(file, bits, imageSize);
    }
    if (!ok) {
      std::free(info);
      std::free(bits);
      return FALSE;
    }
  } catch (CFileException* e) {
    e->Delete();
    std::free(info);
    std::free(bits);
    return FALSE;
  }
  Replace(info, bits, imageSize);
  return TRUE;
}

HBITMAP CDIB::MakeBitmap() const {
  const QImage image = ImageOfDib(m_info, m_bits, m_bitsSize);
  return image.isNull() ? nullptr : BitmapFromImage(image);
}

namespace {
// Selects a bitmap made of the DIB into a memory context compatible with dc and hands
// both to blit; the bitmap and the context are freed afterwards.
template <typename Blit>
void DrawThroughBitmap(HDC dc, HBITMAP bitmap, Blit blit) {
  if (!dc || !bitmap) {
    if (bitmap) DeleteObject(bitmap);
    return;
  }
  HDC source = CreateCompatibleDC(dc);
  HBITMAP previous = SelectObject(source, bitmap);
  BITMAP bm{};
  GetObject(bitmap, sizeof(bm), &bm);
  blit(source, bm);
  SelectObject(source, previous);
  DeleteDC(source);
  DeleteObject(bitmap);
}
}  // namespace

void CDIB::Draw(HDC dc, int x, int y) {
  DrawThroughBitmap(dc, MakeBitmap(), [&](HDC source, const BITMAP& bm) {
    BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, source, 0, 0, SRCCOPY);
  });
}

void CDIB::DrawScaled(HDC dc, double x, double y, double width, double height) {
  DrawThroughBitmap(dc, MakeBitmap(), [&](HDC source, const BITMAP& bm) {
    StretchBlt(dc, static_cast<int>(x), static_cast<int>(y), static_cast<int>(width + 0.5),
               static_cast<int>(height + 0.5), source, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  });
}
