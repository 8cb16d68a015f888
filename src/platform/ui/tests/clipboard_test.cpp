#include <gtest/gtest.h>

#include "platform/ui/Clipboard.h"

namespace {

// Without a GUI application the clipboard is the process's own.
TEST(Clipboard, OneOwnerAtATimeAndFormatsOnlyWhileOpen) {
  HWND first = reinterpret_cast<HWND>(0x10), second = reinterpret_cast<HWND>(0x20);
  EXPECT_FALSE(EmptyClipboard());  // not open
  HBITMAP refused = CreateBitmap(1, 1, 1, 32, nullptr);
  EXPECT_FALSE(SetClipboardBitmap(refused));  // not open: still the caller's
  DeleteObject(refused);
  ASSERT_TRUE(OpenClipboard(first));
  EXPECT_TRUE(OpenClipboard(first));    // the same owner again
  EXPECT_FALSE(OpenClipboard(second));  // another owner waits
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_FALSE(SetClipboardBitmap(nullptr));
  HBITMAP bitmap = CreateBitmap(4, 3, 1, 32, nullptr);
  ASSERT_TRUE(SetClipboardBitmap(bitmap));  // the clipboard's now
  ASSERT_TRUE(SetClipboardEnhMetafile({7, 8}));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());

  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_EQ(GetClipboardBitmap(), nullptr);  // not open
  ASSERT_TRUE(OpenClipboard(second));
  EXPECT_EQ(GetClipboardBitmap(), bitmap);
  EXPECT_EQ(GetClipboardEnhMetafile(), (std::vector<BYTE>{7, 8}));
  EmptyClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  EXPECT_EQ(GetClipboardBitmap(), nullptr);
  CloseClipboard();
}

}  // namespace
