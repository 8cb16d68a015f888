#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include "dimensions/editor/FormulaInPlaceEdit.h"
#include "platform/ui/CDialog.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

CString TextOf(const CWnd& w) {
  CString text;
  w.GetWindowText(text);
  return text;
}

RECT Rect(const CEdit& e) {
  RECT r;
  e.GetWindowRect(&r);
  return r;
}

TEST(FormulaInPlaceEdit, LiesOverTheCellWidenedByItsMargins) {
  AfxEnsureWidgetsApplication();
  QWidget editor;
  editor.resize(400, 200);
  CFormulaInPlaceEdit box(&editor, RECT{50, 30, 90, 45}, 1, 8, nullptr, L"X", 0);
  EXPECT_EQ(Rect(box).left, 40);
  EXPECT_EQ(Rect(box).top, 28);
  EXPECT_EQ(Rect(box).right, 100);
  EXPECT_EQ(Rect(box).bottom, 47);
  EXPECT_EQ(TextOf(box), CString(L"X"));

  struct Case {
    RECT cell;
    RECT box;
  };
  const Case cases[] = {
      {{100, 60, 160, 80}, {90, 58, 170, 82}},
      {{20, 20, 20, 20}, {10, 18, 30, 22}},  // an empty cell: 20 wide, 4 high
  };
  for (const Case& c : cases) {
    box.MoveToCell(c.cell);
    RECT r = Rect(box);
    EXPECT_EQ(r.left, c.box.left);
    EXPECT_EQ(r.top, c.box.top);
    EXPECT_EQ(r.right, c.box.right);
    EXPECT_EQ(r.bottom, c.box.bottom);
  }
}

TEST(FormulaInPlaceEdit, MovingKeepsTheSelectionOrTheCaret) {
  AfxEnsureWidgetsApplication();
  QWidget editor;
  CFormulaInPlaceEdit box(&editor, RECT{0, 0, 60, 20}, 0, 8, nullptr, L"DIA + 2 * (LEN - 1)", 0);
  struct Case {
    int start, end;
  };
  for (Case c : {Case{3, 9}, Case{5, 5}, Case{0, 0}, Case{19, 19}}) {
    box.SetSel(c.start, c.end);
    box.MoveToCell(RECT{10, 10, 50, 25});
    int s = -1, e = -1;
    box.GetSel(s, e);
    EXPECT_EQ(s, c.start);
    EXPECT_EQ(e, c.end);
  }
}

}  // namespace
