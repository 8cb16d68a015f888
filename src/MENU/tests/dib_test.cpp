#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <vector>

#include "MENU/CDIB.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/CRuntimeClass.h"

namespace {

// A bitmap file in memory, built field by field.
struct FileBytes {
  std::vector<BYTE> bytes;
  void U16(unsigned v) { bytes.push_back(v & 0xFF); bytes.push_back((v >> 8) & 0xFF); }
  void U32(unsigned v) { U16(v & 0xFFFF); U16(v >> 16); }
  void Bytes(std::initializer_list<BYTE> b) { bytes.insert(bytes.end(), b); }
  void FileHeader(unsigned size, unsigned bitsOffset) { U16(0x4D42); U32(size); U32(0); U32(bitsOffset); }
};

// A Windows 8-bit 2 x 2 file: colours 0 red and 1 blue; bottom row 0 1, top row 1 0.
FileBytes Windows8Bit(unsigned headerSize = 40) {
  FileBytes f;
  const unsigned bitsOffset = 14 + 40 + 2 * 4;
  f.FileHeader(bitsOffset + 8, bitsOffset);
  f.U32(headerSize); f.U32(2); f.U32(2); f.U16(1); f.U16(8); f.U32(0); f.U32(0); f.U32(0); f.U32(0);
  f.U32(2); f.U32(0);                         // two colours used
  f.Bytes({0, 0, 255, 0, 255, 0, 0, 0});      // red, blue
  f.Bytes({0, 1, 0, 0, 1, 0, 0, 0});          // rows padded to 4
  return f;
}

// An OS/2 4-bit 3 x 1 file with a 16-entry three-byte colour table.
FileBytes Core4Bit() {
  FileBytes f;
  const unsigned bitsOffset = 14 + 12 + 16 * 3;
  f.FileHeader(bitsOffset + 4, bitsOffset);
  f.U32(12); f.U16(3); f.U16(1); f.U16(1); f.U16(4);
  for (int i = 0; i < 16; ++i) f.Bytes({static_cast<BYTE>(i), static_cast<BYTE>(2 * i), static_cast<BYTE>(3 * i)});
  f.Bytes({0x12, 0xF0, 0, 0});
  return f;
}

int ReadInto(CDIB& dib, FileBytes f) {
  CMemFile file(f.bytes.data(), static_cast<UINT>(f.bytes.size()));
  return dib.Read(&file);
}

// Draws into a white width x height bitmap and returns its pixels.
QImage Drawn(CDIB& dib, int width, int height, int x, int y, double w = -1, double h = -1) {
  QImage white(width, height, QImage::Format_RGB32);
  white.fill(Qt::white);
  HBITMAP target = BitmapFromImage(white);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP previous = SelectObject(dc, target);
  if (w < 0)
    dib.Draw(dc, x, y);
  else
    dib.DrawScaled(dc, x, y, w, h);
  SelectObject(dc, previous);
  DeleteDC(dc);
  QImage result = ImageOfBitmap(target);
  DeleteObject(target);
  return result;
}

TEST(DIB, NewObjectIsABlack16By16GreyRampBitmap) {
  CDIB dib;
  EXPECT_EQ(dib.GetWidth(), 16);
  EXPECT_EQ(dib.GetHeight(), 16);
  EXPECT_EQ(dib.GetInfoHeader()->biBitCount, 8);
  EXPECT_EQ(dib.GetInfoHeader()->biSize, 40u);
  EXPECT_EQ(dib.GetClrTabAddress()[200].rgbGreen, 200);
  EXPECT_EQ(dib.GetClrTabAddress()[200].rgbReserved, 0);
  ASSERT_EQ(dib.GetBitsSize(), 256u);
  for (DWORD i = 0; i < dib.GetBitsSize(); ++i) ASSERT_EQ(dib.GetBits()[i], 0);

  const QImage image = Drawn(dib, 20, 20, 2, 3);
  EXPECT_EQ(image.pixel(2, 3) & 0xFFFFFF, 0u);
  EXPECT_EQ(image.pixel(17, 18) & 0xFFFFFF, 0u);
  EXPECT_EQ(image.pixel(18, 18) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(1, 3) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_TRUE(RUNTIME_CLASS(CDIB) == CRuntimeClass::FromName("CDIB"));
}

TEST(DIB, RowsArePaddedToFourBytes) {
  struct Case {
    int width, height;
    DWORD size;
  };
  const Case cases[] = {{3, 2, 8}, {4, 1, 4}, {5, 3, 24}, {1, 1, 4}};
  CDIB dib;
  for (const auto& c : cases) {
    ASSERT_TRUE(dib.Create(c.width, c.height));
    EXPECT_EQ(dib.GetBitsSize(), c.size) << c.width;
  }
  EXPECT_FALSE(dib.Create(0, 5));
  EXPECT_EQ(dib.GetWidth(), 1);  // the failed creation kept the bitmap
}

TEST(DIB, ReadsWindowsAndCoreFilesAndRefusesOthersKeepingItsBitmap) {
  CDIB dib;
  ASSERT_TRUE(ReadInto(dib, Windows8Bit()));
  EXPECT_EQ(dib.GetWidth(), 2);
  const QImage image = Drawn(dib, 2, 2, 0, 0);
  EXPECT_EQ(image.pixel(0, 1) & 0xFFFFFF, 0xFF0000u);  // bottom left: colour 0, red
  EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);

  ASSERT_TRUE(ReadInto(dib, Core4Bit()));
  EXPECT_EQ(dib.GetWidth(), 3);
  EXPECT_EQ(NumColors(dib.GetInfoHeader()), 16);
  const RGBQUAD c5 = dib.GetClrTabAddress()[5];
  EXPECT_EQ(c5.rgbBlue, 5);
  EXPECT_EQ(c5.rgbGreen, 10);
  EXPECT_EQ(c5.rgbRed, 15);
  EXPECT_EQ(c5.rgbReserved, 0);
  EXPECT_EQ(Drawn(dib, 3, 1, 0, 0).pixel(1, 0) & 0xFFFFFF, qRgb(6, 4, 2) & 0xFFFFFFu);  // index 2

  FileBytes wrongHeader = Windows8Bit(20);
  FileBytes notBitmap = Windows8Bit();
  notBitmap.bytes[0] = 'X';
  FileBytes cutShort = Windows8Bit();
  cutShort.bytes.resize(cutShort.bytes.size() - 3);
  FileBytes sizeBeyondFile = Windows8Bit();
  sizeBeyondFile.bytes[2] = 0xFF;
  sizeBeyondFile.bytes[5] = 0x7F;  // claims almost 2 GB of rows
  for (const FileBytes& bad : {wrongHeader, notBitmap, cutShort, sizeBeyondFile, FileBytes{}}) {
    EXPECT_FALSE(ReadInto(dib, bad));
    EXPECT_EQ(dib.GetWidth(), 3);
    EXPECT_EQ(dib.GetInfoHeader()->biBitCount, 4);
  }
}

TEST(DIB, HeaderClaimingMoreRowsThanHeldDrawsNothing) {
  FileBytes f = Windows8Bit();
  f.bytes[14 + 8] = 200;  // height 200 with the rows of 2
  CDIB dib;
  ASSERT_TRUE(ReadInto(dib, f));
  const QImage image = Drawn(dib, 4, 4, 0, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(DIB, HeightsBeyondTheLargestBitmapDrawNothing) {
  for (unsigned height : {0x80000000u, 0x80000001u, 40000u}) {
    FileBytes f = Windows8Bit();
    for (int i = 0; i < 4; ++i) f.bytes[14 + 8 + i] = static_cast<BYTE>(height >> (8 * i));
    CDIB dib;
    if (!ReadInto(dib, f)) continue;  // refused by the reader: as good
    const QImage image = Drawn(dib, 4, 4, 0, 0);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << height;
  }
}

TEST(DIB, CapturesTheContextsBitmapAndDrawsItScaled) {
  QImage picture(3, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) picture.setPixel(x, y, qRgb(40 * x, 100 * y, 9));
  HBITMAP bitmap = BitmapFromImage(picture);
  HDC dc = CreateCompatibleDC(nullptr);
  CDIB dib;
  EXPECT_FALSE(dib.CreateFromDC(dc));  // nothing selected yet
  SelectObject(dc, bitmap);
  ASSERT_TRUE(dib.CreateFromDC(dc));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap);  // the context keeps its bitmap
  DeleteDC(dc);
  DeleteObject(bitmap);

  EXPECT_EQ(dib.GetWidth(), 3);
  EXPECT_EQ(dib.GetHeight(), 2);
  EXPECT_EQ(dib.GetInfoHeader()->biBitCount, 32);
  EXPECT_EQ(dib.GetInfoHeader()->biSizeImage, 24u);
  const QImage back = Drawn(dib, 3, 2, 0, 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(back.pixel(x, y) & 0xFFFFFF, picture.pixel(x, y) & 0xFFFFFF) << x << y;

  // 3 x 2 stretched to 6.4 x 3.6: 6 x 4 pixels from (1, 1).
  const QImage scaled = Drawn(dib, 10, 10, 1.7, 1.2, 5.6, 3.6);
  EXPECT_NE(scaled.pixel(6, 4) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(scaled.pixel(7, 4) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(scaled.pixel(6, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(DIB, ColourCountsFollowTheHeader) {
  struct Case {
    DWORD size;
    WORD bitCount;
    DWORD used;
    WORD colours;
    WORD paletteBytes;
  };
  const Case cases[] = {
      {40, 1, 0, 2, 8},     {40, 4, 0, 16, 64}, {40, 8, 0, 256, 1024}, {40, 8, 5, 5, 20},
      {40, 24, 0, 0, 0},    {12, 4, 0, 16, 48}, {12, 8, 0, 256, 768},
  };
  for (const auto& c : cases) {
    BYTE block[40] = {};
    if (c.size == 12) {
      BITMAPCOREHEADER h{12, 1, 1, 1, c.bitCount};
      std::memcpy(block, &h, sizeof(h));
    } else {
      BITMAPINFOHEADER h{};
      h.biSize = 40;
      h.biBitCount = c.bitCount;
      h.biClrUsed = c.used;
      std::memcpy(block, &h, sizeof(h));
    }
    EXPECT_EQ(NumColors(block), c.colours) << c.size << " " << c.bitCount;
    EXPECT_EQ(PaletteSize(block), c.paletteBytes) << c.size << " " << c.bitCount;
  }
}

}  // namespace
