#include <gtest/gtest.h>

#include <QWidget>

#include "platform/ui/CDialog.h"
#include "platform/ui/CSubclassedEdit.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

CString TextOf(const CWnd& w) {
  CString text;
  w.GetWindowText(text);
  return text;
}

// Refuses digits.
class CNoDigits : public CSubclassedEdit {
 public:
  bool OnChar(wchar_t c) override { return !(c >= L'0' && c <= L'9'); }
};

TEST(Edit, TypedCharactersPassThroughOnChar) {
  AfxEnsureWidgetsApplication();
  QWidget parent;
  CNoDigits edit;
  ASSERT_TRUE(edit.Create(0, RECT{10, 20, 110, 40}, &parent, 77));
  for (wchar_t c : {L'a', L'1', L'b', L'2'}) edit.SendChar(c);
  EXPECT_EQ(TextOf(edit), CString(L"ab"));
  RECT r;
  edit.GetWindowRect(&r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 110);
  EXPECT_EQ(r.bottom, 40);
}

TEST(Edit, SelectionRoundTripsAndIsClampedToTheText) {
  AfxEnsureWidgetsApplication();
  CEdit edit;
  edit.Create(0, RECT{0, 0, 100, 20}, static_cast<CWnd*>(nullptr), 1);
  edit.SetWindowText(L"abcdef");
  int s = -1, e = -1;
  edit.SetSel(1, 4);
  edit.GetSel(s, e);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 4);
  edit.SetSel(3, 3);
  edit.GetSel(s, e);
  EXPECT_EQ(s, 3);
  EXPECT_EQ(e, 3);
  edit.SetSel(2, 99);
  edit.GetSel(s, e);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(e, 6);
}

TEST(Edit, AParentDeletingTheBoxFirstLeavesTheControlWithoutAWindow) {
  AfxEnsureWidgetsApplication();
  CEdit edit;
  {
    QWidget parent;
    edit.Create(0, RECT{0, 0, 50, 20}, &parent, 1);
    EXPECT_TRUE(edit.IsWindow());
  }
  EXPECT_FALSE(edit.IsWindow());
  edit.SetWindowText(L"x");  // harmless
  EXPECT_TRUE(TextOf(edit).IsEmpty());
}

}  // namespace
