#include <gtest/gtest.h>

#include <QMainWindow>
#include <QScrollBar>

#include "core/settings/ShellServices.h"
#include "core/settings/shell/StatusWindow.h"

namespace {

class StatusWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_.resize(800, 600);
    frame_.show();
    bar_ = CStatusWindow::CreateFor(&frame_);
    ASSERT_NE(bar_, nullptr);
  }
  QMainWindow frame_;
  std::unique_ptr<CStatusWindow> bar_;
};

}  // namespace

TEST_F(StatusWindowTest, StartsHiddenOnTheBottomDockBarWithItsDisplayView) {
  EXPECT_TRUE(bar_->IsHidden());
  EXPECT_FALSE(bar_->IsBarVisible());
  EXPECT_EQ(bar_->Window()->windowTitle(), QString("Status Window"));
  EXPECT_EQ(bar_->GetDlgCtrlID(), ID_STATUS_WINDOW_BAR);
  ASSERT_NE(bar_->DisplayView(), nullptr);
  EXPECT_EQ(bar_->DisplayView()->GetTotalSize().cx, 1000);
  bar_->ToggleHide();
  EXPECT_TRUE(bar_->IsBarVisible());
  EXPECT_EQ(bar_->GetDockBarId(), AFX_IDW_DOCKBAR_BOTTOM);
}

TEST_F(StatusWindowTest, ASmallViewLaysItselfOutAsAMinimumPage) {
  CStatusDisplayView* view = bar_->DisplayView();
  struct Case {
    int cx, cy;
    LONG wantCx, wantCy;
  } cases[] = {{50, 60, 101, 101}, {100, 100, 101, 101}, {50, 300, 50, 300}, {400, 80, 400, 80}};
  for (const Case& c : cases) {
    const SIZE got = view->OnSize(c.cx, c.cy);
    EXPECT_EQ(got.cx, c.wantCx) << c.cx << "x" << c.cy;
    EXPECT_EQ(got.cy, c.wantCy) << c.cx << "x" << c.cy;
  }
}

TEST_F(StatusWindowTest, ContentSizeKeepsTheEndOfALongReportInSight) {
  bar_->ToggleHide();
  CStatusDisplayView* view = bar_->DisplayView();
  view->resize(300, 200);
  bar_->SetContentSize(RECT{0, 0, 250, 150});
  EXPECT_EQ(view->GetTotalSize().cy, 150);
  EXPECT_EQ(view->GetScrollPosition().y(), 0);
  bar_->SetContentSize(RECT{0, 0, 250, 2000});
  EXPECT_EQ(view->GetTotalSize().cy, 2000);
  EXPECT_EQ(view->GetScrollPosition().y(), std::min(1980, view->verticalScrollBar()->maximum()));
  EXPECT_GT(view->GetScrollPosition().y(), 0);
}

TEST(StatusWindowFailure, TellsTheUserWhenTheBarCannotBeMade) {
  static CString shown;
  auto* old = ShellServices().statusWindow.ShowFailure;
  ShellServices().statusWindow.ShowFailure = [](const CString& text) {
    shown = text;
    return 1;
  };
  EXPECT_EQ(CStatusWindow::CreateFor(nullptr), nullptr);
  EXPECT_EQ(shown, CString(L"Failed to Create Docking Status View Bar"));
  ShellServices().statusWindow.ShowFailure = old;
}
