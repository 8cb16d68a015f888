#include <gtest/gtest.h>

#include <QMainWindow>

#include "core/settings/ShellServices.h"
#include "core/settings/shell/ViewBar.h"

#include <utility>
#include <vector>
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

TEST_F(ViewBarTest, TogglesReportHiddenAndMaximisedToTheFrame) {
  std::vector<std::pair<bool, bool>> reports;
  bar_.SetStateIndicator([&](bool hidden, bool maximised) { reports.emplace_back(hidden, maximised); });
  bar_.ToggleMaximise(true);
  bar_.ToggleHide();
  bar_.ToggleHide();
  const std::vector<std::pair<bool, bool>> expected = {{false, true}, {true, false}, {false, false}};
  EXPECT_EQ(reports, expected);
}

TEST(ViewBarHosting, AddedViewsAreShownOneAtATimeAndStrangersAreIgnored) {
  QMainWindow frame;
  CViewBar::RegisterViewClass(L"CTestView", [](QWidget* parent) { return new QWidget(parent); });
  CViewBar bar;
  ASSERT_TRUE(bar.Create(&frame, CString(L"CTestView"), CString(L"Views"), 1003));
  EXPECT_EQ(bar.AddView(L"CNoSuchView", L"None"), -1);
  ASSERT_EQ(bar.AddView(L"CTestView", L"First"), 0);
  QWidget* first = bar.ShownWindow();
  ASSERT_EQ(bar.AddView(L"CTestView", L"Second"), 0);
  QWidget* second = bar.ShownWindow();
  EXPECT_NE(first, second);
  EXPECT_EQ(bar.Window()->windowTitle(), QString("Second"));
  QWidget stranger;
  bar.ShowView(&stranger);
  bar.ShowView(nullptr);
  EXPECT_EQ(bar.ShownWindow(), second);
  std::vector<std::pair<CVTXpart_program*, bool>> editViews;
  static std::vector<std::pair<CVTXpart_program*, bool>>* calls;
  calls = &editViews;
  ShellServices().viewBar.ShowEditView = [](CVTXpart_program* p, bool show) { calls->emplace_back(p, show); };
  ShellServices().viewBar.ActiveProgramFileName = [] { return CString(L"PART1.PRG"); };
  auto* leaving = reinterpret_cast<CVTXpart_program*>(0x10);
  auto* arriving = reinterpret_cast<CVTXpart_program*>(0x20);
  bar.ShowView(first, leaving, arriving);
  EXPECT_EQ(bar.ShownWindow(), first);
  EXPECT_EQ(bar.HostedWindows().size(), 2u);
  const std::vector<std::pair<CVTXpart_program*, bool>> expected = {{leaving, false}, {arriving, true}};
  EXPECT_EQ(editViews, expected);
  EXPECT_TRUE(bar.Window()->windowTitle().endsWith(" - PART1.PRG"));
  EXPECT_EQ(bar.UpdateView(), 1);
  ShellServices().viewBar.ShowEditView = nullptr;
  ShellServices().viewBar.ActiveProgramFileName = nullptr;
  CViewBar::UnregisterViewClass(L"CTestView");
}

TEST(ViewBarCloseBox, ClosesTheProgramOnlyWhenItsLastVisibleViewIsTheEditWindow) {
  struct Case {
    const wchar_t* viewClass;
    bool otherVisible;
    bool closes;
  } cases[] = {
      {L"CEditWin", false, true},
      {L"CEditWin", true, false},
      {L"CStatusDisplayView", false, false},
  };
  for (const Case& c : cases) {
    QMainWindow frame;
    CViewBar bar;
    ASSERT_TRUE(bar.Create(&frame, CString(c.viewClass), CString(L"Edit"), 1004));
    std::vector<UINT> sent;
    bar.SetProgramWindows({[&] { return c.otherVisible; }, [&](UINT command) { sent.push_back(command); }});
    bar.Window()->close();
    EXPECT_EQ(sent, c.closes ? std::vector<UINT>{ID_FILE_CLOSE_COMMAND} : std::vector<UINT>{}) << c.otherVisible;
  }
}
