#include <gtest/gtest.h>

#include "core/command/CommandServices.h"
#include "core/command/display_metafile.h"
#include "core/command/tests/ArchiveBytes.h"
#include "core/program/CommandTextSink.h"
#include "core/program/GraphicsServices.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "platform/ui/Clipboard.h"

namespace {

class CNullSink : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override { return 1; }
  LONGLONG AddField(const wchar_t*, int, int, void*, int, int) override { return 1; }
  int NewLine() override { return 1; }
  int EndCommand() override { return 1; }
};

int g_endRequests = 0;
int g_statusMessages = 0;

// A program whose graphics view shows a red line across a black window of 640 x 480.
class PictureCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedProgram = ProgramServices();
    savedCommand = CommandServices();
    g_endRequests = g_statusMessages = 0;
    ProgramServices().QueueEndCallBack = [](CVTXpart_program*, CVTXcommand*, int) -> CMachineRequestBase* {
      ++g_endRequests;
      return nullptr;
    };
    CommandServices().ShowStatusMessage = [](const CString&) { ++g_statusMessages; };
    program.GraphicsView = &view;
    view.SetData(program.DisplayData.get());
    CGraphicsDrawRequest red;
    red.Color = 0x0000FF;
    red.List = 30;
    program.AddGraphicsLine(red, CPoint3(-100, 0, 0), CPoint3(100, 0, 0));
  }
  void TearDown() override {
    ProgramServices() = savedProgram;
    CommandServices() = savedCommand;
  }
  // Runs a marked capture command as execution does.
  void Run(CVTXdisplay_metafile& m) {
    m.markprivate(1);
    m.executeprivate(0, 0);
  }

  CProgramServices savedProgram;
  CCommandServices savedCommand;
  CVTXpart_program program;
  CGDispView view;
  CNullSink editWindow;
};

// Whether a 24-bit picture holds a pixel that is clearly red.
bool HasRedPixel(const CxImage& picture) {
  const auto& bits = picture.Bits();
  for (size_t i = 0; i + 2 < bits.size(); i += 3)
    if (bits[i + 2] > 200 && bits[i + 1] < 60 && bits[i] < 60) return true;
  return false;
}

struct SizeCase {
  bool editWindow;
  int scale, quality;
  long width, height;
  int bpp;
};
const SizeCase kSizeCases[] = {
    {false, 0, 2, 640, 480, 24},  // the window's own width, automatic scale 1
    {true, 0, 2, 608, 456, 24},   // the edit window's capture width
    {true, 2, 2, 304, 228, 24},   // 50 %
    {false, 1, 7, 160, 120, 24},  // 25 %, any other quality is 24 bits
    {false, 4, 0, 640, 480, 4},
    {false, 4, 1, 640, 480, 24},  // 8 bits keep their colours at 24
};

TEST_F(PictureCapture, PictureSizeFollowsCaptureWidthAndScale) {
  for (const SizeCase& c : kSizeCases) {
    SCOPED_TRACE(testing::Message() << c.editWindow << " scale " << c.scale << " quality " << c.quality);
    program.EditWindow = c.editWindow ? &editWindow : nullptr;
    CVTXdisplay_metafile m(&program, CBitVector(), 0, L"front", {}, nullptr, 0, 0, c.scale, c.quality);
    Run(m);
    ASSERT_TRUE(m.Picture.IsValid());
    EXPECT_EQ(m.Picture.GetWidth(), c.width);
    EXPECT_EQ(m.Picture.GetHeight(), c.height);
    EXPECT_EQ(m.Picture.GetBpp(), c.bpp);
    EXPECT_EQ(view.GetScreenCaptureWidth(), 0);  // put back after the capture
  }
  EXPECT_EQ(g_endRequests, 6);
}

TEST_F(PictureCapture, TheViewIsDrawnAndSurvivesSaveAndLoad) {
  CVTXdisplay_metafile m(&program, CBitVector(), 0, L"front", {}, nullptr, 0, 0, 4, 2);
  Run(m);
  ASSERT_TRUE(m.Picture.IsValid());
  EXPECT_TRUE(HasRedPixel(m.Picture));
  EXPECT_TRUE(m.Metafile.empty());

  CVTXdisplay_metafile back(&program, CBitVector(), 0, nullptr);
  command_tests::Load(back, command_tests::Store(m));
  EXPECT_EQ(back.Picture.GetWidth(), 640);
  EXPECT_EQ(back.Picture.GetHeight(), 480);
  EXPECT_EQ(back.Picture.Bits(), m.Picture.Bits());
  EXPECT_EQ(back.Comment, CString(L"front"));
}

TEST_F(PictureCapture, KeptPictureAndMissingViewCaptureNothing) {
  CxImage kept;
  kept.Create(3, 2, 24);
  CVTXdisplay_metafile m(&program, CBitVector(), 0, L"c", {}, &kept, 0, 0, 4, 2);
  m.KeepPicture = 1;
  Run(m);
  EXPECT_EQ(m.Picture.GetWidth(), 3);

  program.GraphicsView = nullptr;
  CVTXdisplay_metafile n(&program, CBitVector(), 0, L"c", {}, &kept, 0, 0, 4, 2);
  Run(n);
  EXPECT_EQ(n.Picture.GetWidth(), 3);
  EXPECT_EQ(g_endRequests, 2);
}

TEST_F(PictureCapture, ABusyClipboardLeavesNoPictureAndNoEndRequest) {
  // A bitmap is there, but another window holds the clipboard open.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardBitmap(CreateBitmap(2, 2, 1, 32, nullptr));
  CloseClipboard();
  HWND other = reinterpret_cast<HWND>(0x1234);
  ASSERT_TRUE(OpenClipboard(other));
  CxImage old;
  old.Create(3, 2, 24);
  CVTXdisplay_metafile m(&program, CBitVector(), 0, L"c", {}, &old, 0, 0, 4, 2);
  Run(m);
  CloseClipboard();
  EXPECT_FALSE(m.Picture.IsValid());  // emptied before the clipboard was read
  EXPECT_EQ(g_endRequests, 0);
  EXPECT_EQ(g_statusMessages, 1);
}

TEST_F(PictureCapture, AMetafileOnTheClipboardIsKeptWhenNoBitmapIs) {
  // The camera's copy puts only a metafile there.
  GraphicsServices().CopyLiveImageToClipboard = [](CVTXpart_program*) {
    OpenClipboard(nullptr);
    EmptyClipboard();
    SetClipboardEnhMetafile({1, 2, 3});
    CloseClipboard();
  };
  CVTXdisplay_metafile m(&program, CBitVector(), 0, L"c", {}, nullptr, 0, 1, 4, 2);
  Run(m);
  GraphicsServices().CopyLiveImageToClipboard = nullptr;
  EXPECT_EQ(m.Metafile, (std::vector<BYTE>{1, 2, 3}));
  EXPECT_FALSE(m.Picture.IsValid());
  EXPECT_EQ(g_endRequests, 1);
}

TEST(CapturedPicture, BitmapInfoAndDibRoundTrip) {
  HBITMAP bitmap = CreateBitmap(5, 3, 1, 8, nullptr);
  const std::vector<BYTE> info = BitmapInfoForBitmap(bitmap);
  ASSERT_EQ(info.size(), 40u + 4 * 256);
  EXPECT_EQ(info[14], 8);
  EXPECT_EQ(info[20] | info[21] << 8, 8 * 3);  // ((8 x 5 + 31) / 32) x 4 x 3
  EXPECT_TRUE(BitmapInfoForBitmap(nullptr).empty());
  DeleteObject(bitmap);

  CxImage picture;
  const DWORD white[6] = {0xFFFFFF, 0xFF0000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};
  HBITMAP source = CreateBitmap(3, 2, 1, 32, white);
  ASSERT_TRUE(PictureFromBitmap(picture, source, 24));
  DeleteObject(source);
  std::unique_ptr<CxImage> copy = PictureFromDib(nullptr, picture.Info(), picture.Bits(), 2);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Bits(), picture.Bits());
  std::unique_ptr<CxImage> four = PictureFromDib(nullptr, picture.Info(), picture.Bits(), 0);
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(four->GetBpp(), 4);
  // Pure colours map to themselves in the sixteen: back at 24 bits nothing changed.
  std::unique_ptr<CxImage> back = PictureFromDib(nullptr, four->Info(), four->Bits(), 2);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Bits(), picture.Bits());
  EXPECT_EQ(PictureFromDib(nullptr, {}, picture.Bits(), 2), nullptr);
}

}  // namespace
