#include "core/helpers/BitmapScaling.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

struct OwnedBitmap {
  HBITMAP handle;
  explicit OwnedBitmap(HBITMAP h) : handle(h) {}
  ~OwnedBitmap() {
    if (handle) DeleteObject(handle);
  }
};

QImage Gradient(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x, y, 9));
  return image;
}

LONG Width(HBITMAP b) {
  BITMAP info{};
  GetObject(b, sizeof(info), &info);
  return info.bmWidth;
}
LONG Height(HBITMAP b) {
  BITMAP info{};
  GetObject(b, sizeof(info), &info);
  return info.bmHeight;
}

TEST(BitmapScaling, ScaledSizesTruncate) {
  OwnedBitmap source(BitmapFromImage(Gradient(101, 40)));
  struct Case {
    double scale;
    LONG width, height;
  } cases[] = {{0.5, 50, 20}, {1.0, 101, 40}, {2.0, 202, 80}, {0.333, 33, 13}};
  for (const Case& c : cases) {
    OwnedBitmap scaled(ScaleBitmap(source.handle, c.scale));
    ASSERT_NE(scaled.handle, nullptr) << c.scale;
    EXPECT_EQ(Width(scaled.handle), c.width) << c.scale;
    EXPECT_EQ(Height(scaled.handle), c.height) << c.scale;
  }
}

TEST(BitmapScaling, CopiesTheRectangleWithTheSourceFormat) {
  const unsigned int bits[4 * 3] = {};
  OwnedBitmap shallow(CreateBitmap(4, 3, 1, 16, bits));
  OwnedBitmap copy16(ScaleBitmap(shallow.handle, 1.0));
  BITMAP info{};
  ASSERT_EQ(GetObject(copy16.handle, sizeof(info), &info), static_cast<int>(sizeof(info)));
  EXPECT_EQ(info.bmBitsPixel, 16);

  OwnedBitmap source(BitmapFromImage(Gradient(20, 10)));
  OwnedBitmap part(CopyBitmapRect(source.handle, RECT{5, 2, 9, 6}, 1.0));
  ASSERT_NE(part.handle, nullptr);
  EXPECT_EQ(Width(part.handle), 4);
  EXPECT_EQ(Height(part.handle), 4);
  const QImage image = ImageOfBitmap(part.handle);
  EXPECT_EQ(image.pixel(0, 0), qRgb(5, 2, 9));
  EXPECT_EQ(image.pixel(3, 3), qRgb(8, 5, 9));
  // The source is free again afterwards.
  EXPECT_TRUE(DeleteObject(source.handle));
  source.handle = nullptr;
}

TEST(BitmapScaling, NullWhenNothingCanBeMade) {
  EXPECT_EQ(ScaleBitmap(nullptr, 0.5), nullptr);
  EXPECT_EQ(CopyBitmapRect(nullptr, RECT{0, 0, 2, 2}, 1.0), nullptr);
  OwnedBitmap source(BitmapFromImage(Gradient(3, 3)));
  EXPECT_EQ(ScaleBitmap(source.handle, 0.1), nullptr);  // scales to 0 x 0
  EXPECT_EQ(ScaleBitmap(source.handle, -1.0), nullptr);
  EXPECT_EQ(CopyBitmapRect(source.handle, RECT{2, 2, 1, 1}, 1.0), nullptr);
}

}  // namespace
