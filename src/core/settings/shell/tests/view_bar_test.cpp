#include <gtest/gtest.h>

#include <QMainWindow>

#include "core/settings/shell/ViewBar.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"

namespace {

class ViewBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_.resize(800, 600);
    frame_.show();
    ASSERT_TRUE(bar_.Create(&frame_, L"Edit", 1001));
    bar_.DockTo(AFX_IDW_DOCKBAR_LEFT);
  }
  QMainWindow frame_;
  CViewBar bar_;
};

}  // namespace

TEST_F(ViewBarTest, HidingADockedBarAndShowingItReturnsItToItsDockBar) {
  bar_.ToggleHide();
  EXPECT_TRUE(bar_.IsHidden());
  EXPECT_FALSE(bar_.IsBarVisible());
  bar_.ToggleHide();
  EXPECT_FALSE(bar_.IsHidden());
  EXPECT_TRUE(bar_.IsBarVisible());
  EXPECT_FALSE(bar_.IsFloating());
  EXPECT_EQ(bar_.GetDockBarId(), AFX_IDW_DOCKBAR_LEFT);
}

TEST_F(ViewBarTest, MaximisedFloatingBarHiddenThenShownReturnsToItsFloatingRectangle) {
  const RECT floating = {40, 50, 340, 250};
  bar_.Float(floating);
  bar_.ToggleMaximise(true);
  EXPECT_TRUE(bar_.IsMaximised());
  bar_.ToggleHide();
  EXPECT_TRUE(bar_.IsHidden());
  EXPECT_FALSE(bar_.IsMaximised());
  bar_.ToggleHide();
  EXPECT_TRUE(bar_.IsFloating());
  EXPECT_EQ(bar_.State().saved.left, floating.left);
  EXPECT_EQ(bar_.State().saved.right, floating.right);
  EXPECT_EQ(bar_.State().floating.cx, 300);
}

TEST_F(ViewBarTest, StateRecordRestoresAHiddenBar) {
  bar_.ToggleHide();
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    bar_.Serialize(ar);
  }
  file.SeekToBegin();
  CViewBar other;
  ASSERT_TRUE(other.Create(&frame_, L"Other", 1002));
  {
    CArchive ar(&file, CArchive::load);
    other.Serialize(ar);
  }
  other.RestoreState(true);
  EXPECT_TRUE(other.IsHidden());
  EXPECT_FALSE(other.IsBarVisible());
  EXPECT_EQ(other.State().dockBarId, AFX_IDW_DOCKBAR_LEFT);
  other.ToggleHide();
  EXPECT_EQ(other.GetDockBarId(), AFX_IDW_DOCKBAR_LEFT);
}
