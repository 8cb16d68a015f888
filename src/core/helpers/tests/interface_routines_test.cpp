#include "core/helpers/InterfaceRoutines.h"

#include "core/program/CommandTextSink.h"
#include "core/program/part_program.h"

#include <QImage>
#include <chrono>
#include <gtest/gtest.h>

namespace {

class NullSink : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override { return 0; }
  LONGLONG AddField(const wchar_t*, int, int, void*, int, int) override { return -1; }
  int NewLine() override { return 0; }
  int EndCommand() override { return 0; }
};

struct Capture {
  HBITMAP handle;
  explicit Capture(int width) : handle(CreateBitmap(width, 10, 1, 32, nullptr)) {}
  ~Capture() { DeleteObject(handle); }
};

TEST(InterfaceRoutines, BitmapSizeAndEditWindowRatio) {
  CVTXpart_program program;
  NullSink editWindow;
  Capture wide(1216), narrow(300), exact(608);

  const SIZE none = GetBitmapSize(&program, nullptr);
  EXPECT_EQ(none.cx, 100);
  EXPECT_EQ(none.cy, 100);
  const SIZE size = GetBitmapSize(&program, wide.handle);
  EXPECT_EQ(size.cx, 1216);
  EXPECT_EQ(size.cy, 10);

  EXPECT_EQ(GetBitmapSizeRatio(nullptr, wide.handle), 1.0);
  EXPECT_EQ(GetBitmapSizeRatio(&program, nullptr), 1.0);
  EXPECT_EQ(GetBitmapSizeRatio(&program, wide.handle), 1.0);  // no edit window: own width
  program.EditWindow = &editWindow;
  EXPECT_DOUBLE_EQ(GetBitmapSizeRatio(&program, wide.handle), 0.5);
  EXPECT_DOUBLE_EQ(GetBitmapSizeRatio(&program, narrow.handle), 1.0);
  EXPECT_DOUBLE_EQ(GetBitmapSizeRatio(&program, exact.handle), 1.0);
  program.EditWindow = nullptr;
}

TEST(InterfaceRoutines, ByteBitsEndInTheWantedState) {
  struct Case {
    BYTE before, mask;
    int on;
    BYTE after;
  } cases[] = {
      {0x00, 0x06, 1, 0x06}, {0x02, 0x06, 1, 0x06},  // a partly set mask ends wholly set
      {0x06, 0x06, 1, 0x06}, {0x86, 0x06, 0, 0x80}, {0x80, 0x06, 0, 0x80},
  };
  for (const Case& c : cases) {
    BYTE b = c.before;
    EXPECT_EQ(set_byte_bits(&b, c.mask, c.on), c.after) << int(c.before) << " " << int(c.mask);
    EXPECT_EQ(b, c.after);
  }
  EXPECT_EQ(set_byte_bits(nullptr, 0x01, 1), 0);
}

TEST(InterfaceRoutines, NapWaitsAtLeastTheTime) {
  const auto start = std::chrono::steady_clock::now();
  nap(20);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(19));
  nap(0);
}

}  // namespace
