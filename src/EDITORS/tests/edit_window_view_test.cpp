// The edit window as a real window under the offscreen platform: it paints coloured
// command rows with aligned identifiers, margin marks and a caret, and takes keys.
#include <QApplication>
#include <QImage>
#include <QResizeEvent>
#include <QScrollBar>

#include "EDITORS/EditWinView.h"
#include "EDITORS/EditorTreeView.h"
#include "EDITORS/tests/EditWinFixture.h"
#include "core/command/CommandFlags.h"

namespace editwin_tests {
namespace {

class EditWinViewTest : public EditWinTest {};

TEST_F(EditWinViewTest, PaintsColouredRowsAndMarksAndTakesKeys) {
  Add<CGroup>(true);
  auto* first = Add<CPoint>(L"PNT1", 10.0, 20.0, 0.5);
  Add<CPoint>(L"PNT2", -4.25, 8.0, 1.0);
  Add<CUnits>();
  Add<CHungry>();
  Add<CGroup>(false);
  first->sbit(BREAKPOINT, 1);
  edit->Bookmarks().push_back(4);

  CEditWinView* view = edit->CreateView(nullptr);
  // Rendered without being shown: a shown window would leave the platform's input
  // devices to the application's exit, which the test process does not reach in order.
  view->resize(640, 240);
  view->ensurePolished();
  QResizeEvent resized(view->size(), QSize());
  QApplication::sendEvent(view, &resized);
  edit->SetCursorPosition(2, edit->Row(2)->text.Find(L"20.0"), true, true, false, true);

  // Keys reach the fields: Tab steps to the next field, typed digits go into it.
  EXPECT_TRUE(view->HandleKey(Qt::Key_Tab, Qt::NoModifier, QString()));
  const int zAt = edit->Row(2)->text.Find(L"0.5000");
  EXPECT_EQ(edit->CursorColumn(), zAt);
  EXPECT_TRUE(view->HandleKey(Qt::Key_1, Qt::NoModifier, QStringLiteral("1")));
  EXPECT_TRUE(view->HandleKey(Qt::Key_Return, Qt::NoModifier, QString()));
  EXPECT_DOUBLE_EQ(first->Z, 10.5);

  const QImage shot = view->grab().toImage();
  const QString path = QStringLiteral(VTX_TEST_OUTPUT_DIR "/edit_window.png");
  ASSERT_TRUE(shot.save(path)) << path.toStdString();

  // The margin is grey with a cyan bookmark and a dark red breakpoint; the text has
  // more colours than black and white.
  const int rowHeight = edit->Row(0)->height;
  EXPECT_EQ(shot.pixelColor(2, rowHeight * 4 + rowHeight / 2), QColor(0, 255, 255));
  EXPECT_EQ(shot.pixelColor(6, rowHeight + rowHeight / 2), QColor(164, 0, 0));
  int coloured = 0;
  for (int y = 0; y < rowHeight * 7; ++y)
    for (int x = 20; x < 400; ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (c.saturation() > 80 && c != QColor(0, 255, 255)) ++coloured;
    }
  EXPECT_GT(coloured, 50);
  delete view;
}

TEST_F(EditWinViewTest, TheSummaryTreeFollowsEditsInsertionsAndDeletions) {
  auto* first = Add<CPoint>(L"PNT1", 1.0, 2.0, 3.0);
  CEditorTreeView tree(edit.get());
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  QTreeWidgetItem* item = tree.ItemOf(first);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(0), QStringLiteral("PNT1      =FEAT/POINT,CARTESIAN"));
  // Identifier, kind and the three nominal values.
  ASSERT_EQ(item->childCount(), 5);
  EXPECT_EQ(item->child(3)->text(0), QStringLiteral("8 = 2.0000"));

  // An edit in the text view reaches the tree when the command writes its text again.
  edit->SetCursorPosition(1, edit->Row(1)->text.Find(L"2.0000"), false, false, false, true);
  ASSERT_TRUE(edit->TypeChar(L'9'));
  edit->ApplyPendingEdits(1);
  EXPECT_EQ(tree.ItemOf(first)->child(3)->text(0), QStringLiteral("8 = 92.0000"));

  auto* second = Add<CPoint>(L"PNT2");
  ASSERT_EQ(tree.topLevelItemCount(), 2);
  EXPECT_EQ(tree.indexOfTopLevelItem(tree.ItemOf(second)), 1);
  edit->DeleteCommand(first);
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  EXPECT_EQ(tree.CommandOf(tree.topLevelItem(0)), second);
}

}  // namespace
}  // namespace editwin_tests
