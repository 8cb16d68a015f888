// Clipboard bitmaps written as bitmap files: the pixel offset comes from the block's
// own header (masks, colour table), a 32-bit bit-field bitmap becomes a 24-bit one with
// its sizes after the conversion, and a block cut short writes nothing.
#include "MENU/ClipboardBitmapFile.h"
#include "MENU/VeltrixlDoc.h"
#include "SOURCE/testing/HeadlessApp.h"
#include "platform/gdi/DibTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Clipboard.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Pixel {
  int r, g, b;
};

// A packed bitmap of 3 x 2 pixels (bottom row first), pixel (x, y) from top left.
std::vector<BYTE> Block(WORD bits, DWORD compression, const std::vector<DWORD>& masksOrColours,
                        const std::vector<std::vector<DWORD>>& topDownRows) {
  BITMAPINFOHEADER h{};
  h.biSize = 40;
  h.biWidth = static_cast<LONG>(topDownRows[0].size());
  h.biHeight = static_cast<LONG>(topDownRows.size());
  h.biPlanes = 1;
  h.biBitCount = bits;
  h.biCompression = compression;
  if (bits <= 8) h.biClrUsed = static_cast<DWORD>(masksOrColours.size());
  const DWORD row = ((h.biWidth * bits + 31) / 32) * 4;
  std::vector<BYTE> b(sizeof h);
  std::memcpy(b.data(), &h, sizeof h);
  for (DWORD v : masksOrColours)
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
  for (auto r = topDownRows.rbegin(); r != topDownRows.rend(); ++r) {
    std::vector<BYTE> bytes(row, 0);
    for (size_t x = 0; x < r->size(); ++x) {
      const DWORD v = (*r)[x];
      if (bits == 8) bytes[x] = static_cast<BYTE>(v);
      else if (bits == 16) { bytes[2 * x] = static_cast<BYTE>(v); bytes[2 * x + 1] = static_cast<BYTE>(v >> 8); }
      else for (int i = 0; i < 4; ++i) bytes[4 * x + i] = static_cast<BYTE>(v >> (8 * i));
    }
    b.insert(b.end(), bytes.begin(), bytes.end());
  }
  return b;
}

struct BitmapCase {
  const char* name;
  std::vector<BYTE> block;
  Pixel topLeft, bottomRight;
  DWORD offset;  // bfOffBits of the written file
};

TEST(ClipboardBitmapFile, WritesBitmapsThatReadersOpen) {
  const fs::path file = fs::temp_directory_path() / ("vtx-clip-test-" + std::to_string(::getpid()) + ".bmp");
  const BitmapCase cases[] = {
      {"32-bit bit fields", Block(32, 3, {0xFF0000, 0xFF00, 0xFF}, {{0xFF0000, 0, 0}, {0, 0, 0x0000FF}}),
       {255, 0, 0}, {0, 0, 255}, 54},
      {"32-bit with red in the low byte", Block(32, 3, {0xFF, 0xFF00, 0xFF0000}, {{0x0000FF, 0, 0}, {0, 0, 0x00FF00}}),
       {255, 0, 0}, {0, 255, 0}, 54},
      // The reader widens 5 and 6 bits by shifting them up.
      {"16-bit 5-6-5", Block(16, 3, {0xF800, 0x07E0, 0x001F}, {{0xF800, 0, 0}, {0, 0, 0x07E0}}),
       {248, 0, 0}, {0, 252, 0}, 14 + 40 + 12},
      {"8-bit with two colours", Block(8, 0, {0x00FFFFFF, 0x000000FF}, {{0, 1, 1}, {1, 1, 0}}),
       {255, 255, 255}, {255, 255, 255}, 14 + 40 + 8},
  };
  for (const BitmapCase& c : cases) {
    ASSERT_EQ(WriteDibAsBitmapFile(c.block.data(), c.block.size(), CString::FromUtf8(file.string())), 1) << c.name;
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    BITMAPFILEHEADER fh;
    ASSERT_GE(bytes.size(), sizeof fh) << c.name;
    std::memcpy(&fh, bytes.data(), sizeof fh);
    // The header is packed: its members are read by value, never bound by reference.
    const DWORD fileSize = fh.bfSize, offBits = fh.bfOffBits;
    EXPECT_EQ(fileSize, bytes.size()) << c.name;
    EXPECT_EQ(offBits, c.offset) << c.name;
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(file.string()), "BMP")) << c.name;
    ASSERT_EQ(image.size(), QSize(3, 2)) << c.name;
    const QColor tl = image.pixelColor(0, 0), br = image.pixelColor(2, 1);
    EXPECT_EQ((std::vector<int>{tl.red(), tl.green(), tl.blue()}),
              (std::vector<int>{c.topLeft.r, c.topLeft.g, c.topLeft.b})) << c.name;
    EXPECT_EQ((std::vector<int>{br.red(), br.green(), br.blue()}),
              (std::vector<int>{c.bottomRight.r, c.bottomRight.g, c.bottomRight.b})) << c.name;
  }
  fs::remove(file);
}

TEST(ClipboardBitmapFile, RefusesBlocksThatAreNotWholeBitmaps) {
  const fs::path file = fs::temp_directory_path() / ("vtx-clip-bad-" + std::to_string(::getpid()) + ".bmp");
  std::vector<BYTE> cut = Block(32, 3, {0xFF0000, 0xFF00, 0xFF}, {{1, 2, 3}, {4, 5, 6}});
  cut.resize(cut.size() - 1);
  std::vector<BYTE> bigHeader = Block(24, 0, {}, {{1, 2, 3}});
  bigHeader[0] = 0xF0;  // a header larger than the block
  std::vector<BYTE> tiny(20, 0);
  for (std::vector<BYTE>* block : std::initializer_list<std::vector<BYTE>*>{&cut, &bigHeader, &tiny}) {
    EXPECT_EQ(WriteDibAsBitmapFile(block->data(), block->size(), CString::FromUtf8(file.string())), 0);
    EXPECT_FALSE(fs::exists(file));
  }
}

class ClipboardBitmapHeadless : public HeadlessAppTest {};

TEST_F(ClipboardBitmapHeadless, TheDocumentWritesTheClipboardsBitmapAndEmptiesIt) {
  const fs::path file = fs::temp_directory_path() / ("vtx-clip-doc-" + std::to_string(::getpid()) + ".bmp");
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(QColor(10, 200, 30));
  picture.setPixelColor(0, 0, QColor(250, 5, 5));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  ASSERT_TRUE(SetClipboardBitmap(BitmapFromImage(picture)));
  CloseClipboard();
  ASSERT_EQ(CVeltrixlDoc::WriteClipboardBitmap(CString::FromUtf8(file.string())), 1);
  QImage back;
  ASSERT_TRUE(back.load(QString::fromStdString(file.string()), "BMP"));
  EXPECT_EQ(back.size(), QSize(4, 3));
  EXPECT_EQ(back.pixelColor(0, 0), QColor(250, 5, 5));
  EXPECT_EQ(back.pixelColor(3, 2), QColor(10, 200, 30));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  CloseClipboard();
  fs::remove(file);
}

}  // namespace
