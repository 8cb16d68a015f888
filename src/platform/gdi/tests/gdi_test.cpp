#include "platform/gdi/Gdi.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A width x height image whose pixel (x, y) is rgb(x, y, 7).
QImage Gradient(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x, y, 7));
  return image;
}

TEST(GdiBitmap, CreateRejectsBadFormatsAndReportsItsOwn) {
  EXPECT_EQ(CreateBitmap(0, 5, 1, 32, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(5, -1, 1, 32, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(5, 5, 2, 32, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(5, 5, 1, 12, nullptr), nullptr);

  const unsigned int bits[] = {0xff0000u, 0x00ff00u, 0x0000ffu, 0xffffffu};
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 24, bits);
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  EXPECT_EQ(GetObject(bitmap, sizeof(info) - 1, &info), 0);
  EXPECT_EQ(GetObject(bitmap, sizeof(info), &info), static_cast<int>(sizeof(info)));
  EXPECT_EQ(info.bmWidth, 2);
  EXPECT_EQ(info.bmHeight, 2);
  EXPECT_EQ(info.bmPlanes, 1);
  EXPECT_EQ(info.bmBitsPixel, 24);
  EXPECT_EQ(ImageOfBitmap(bitmap).pixel(1, 1) & 0xffffffu, 0xffffffu);
  EXPECT_EQ(ImageOfBitmap(bitmap).pixel(1, 0) & 0xffffffu, 0x00ff00u);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(GetObject(nullptr, sizeof(info), &info), 0);
}

TEST(GdiBitmap, BlitsCopyAndStretchBetweenContexts) {
  HBITMAP source = BitmapFromImage(Gradient(8, 6));
  HBITMAP target = CreateBitmap(4, 4, 1, 32, nullptr);
  HDC from = CreateCompatibleDC(nullptr);
  HDC to = CreateCompatibleDC(nullptr);
  EXPECT_FALSE(BitBlt(to, 0, 0, 2, 2, from, 0, 0, SRCCOPY));  // nothing selected yet
  EXPECT_EQ(SelectObject(from, source), nullptr);
  SelectObject(to, target);
  EXPECT_FALSE(DeleteObject(source));  // still selected

  ASSERT_TRUE(BitBlt(to, 1, 1, 2, 2, from, 3, 2, SRCCOPY));
  QImage copied = ImageOfBitmap(target);
  EXPECT_EQ(copied.pixel(1, 1), qRgb(3, 2, 7));
  EXPECT_EQ(copied.pixel(2, 2), qRgb(4, 3, 7));
  EXPECT_EQ(copied.pixel(0, 0), qRgb(0, 0, 0));

  ASSERT_TRUE(StretchBlt(to, 0, 0, 4, 3, from, 0, 0, 8, 6, SRCCOPY));
  QImage halved = ImageOfBitmap(target);
  EXPECT_EQ(qBlue(halved.pixel(3, 2)), 7);
  EXPECT_GE(qRed(halved.pixel(3, 2)), 6);  // from the right half of the source
  EXPECT_GE(qGreen(halved.pixel(3, 2)), 4);

  DeleteDC(from);
  DeleteDC(to);
  EXPECT_TRUE(DeleteObject(source));
  EXPECT_TRUE(DeleteObject(target));
}

}  // namespace
