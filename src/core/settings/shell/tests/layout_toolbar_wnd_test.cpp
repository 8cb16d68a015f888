#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QAction>
#include <QToolBar>

#include "core/settings/ShellServices.h"
#include "core/settings/shell/LayoutToolbarWnd.h"

namespace {

class LayoutToolbarWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx_layoutbar_XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
  void Touch(int n) { std::ofstream(dir_ + "/layout" + std::to_string(n) + ".dat") << "layout"; }
  CString Folder() const { return CString(dir_.c_str()); }
  std::string dir_;
};

}  // namespace

TEST_F(LayoutToolbarWndTest, SavedLayoutsBecomeButtonsAndReloadInOrder) {
  for (int n : {1, 2}) Touch(n);
  {
    CLayoutToolbar state(Folder());
    CLayoutToolbarWnd bar(state);
    EXPECT_EQ(bar.GetButtonCount(), 4);
    state.AddLayout(1, L"Report");
    state.AddLayout(0, L"Edit");
    ASSERT_EQ(bar.GetButtonCount(), 6);
    EXPECT_EQ(bar.GetItemID(4), 5959u);
    EXPECT_EQ(bar.GetItemData(4), 2u);
    EXPECT_EQ(bar.GetButtonTooltip(4), CString(L"Report"));
    EXPECT_EQ(bar.GetItemID(5), 5958u);
  }
  CLayoutToolbar state(Folder());
  CLayoutToolbarWnd bar(state);
  ASSERT_EQ(bar.GetButtonCount(), 6);
  EXPECT_EQ(bar.GetButtonTooltip(4), CString(L"Report"));
  EXPECT_EQ(bar.GetButtonTooltip(5), CString(L"Edit"));
}

TEST_F(LayoutToolbarWndTest, DeletingALayoutButtonDeletesTheLayoutButNotTheFixedButtons) {
  Touch(1);
  CLayoutToolbar state(Folder());
  CLayoutToolbarWnd bar(state);
  state.AddLayout(0, L"Edit");
  UINT pressed = 0;
  bar.SetCommandHandler([&](UINT command) { pressed = command; });
  for (int fixed = 0; fixed < 4; ++fixed) EXPECT_FALSE(bar.CustomizeDelete(fixed)) << fixed;
  EXPECT_EQ(bar.GetButtonCount(), 5);
  EXPECT_TRUE(bar.CustomizeDelete(4));
  EXPECT_EQ(bar.GetButtonCount(), 4);
  EXPECT_EQ(state.m_used[0], 0);
  EXPECT_EQ(state.FreeSlot(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/layout1.dat"));
  state.AddLayout(0, L"Again");  // the freed slot is used again, at the same place
  EXPECT_EQ(bar.GetItemID(4), 5958u);
  bar.Window()->actions()[4]->trigger();
  EXPECT_EQ(pressed, 5958u);
}

TEST_F(LayoutToolbarWndTest, FixedButtonsRememberTheirFormUnlessTheEditWindowIsDocked) {
  CLayoutToolbar state(Folder());
  CLayoutToolbarWnd bar(state);
  EXPECT_EQ(bar.GetItemID(0), 23053u);
  EXPECT_EQ(bar.GetItemID(1), 23054u);
  EXPECT_EQ(bar.FixedButtonState(1), 1);
  EXPECT_EQ(bar.GetButtonImage(1), 1);

  bar.SetFixedButtonState(1, true);
  EXPECT_EQ(bar.FixedButtonState(1), 0);
  EXPECT_EQ(bar.GetButtonImage(1), CLayoutToolbarWnd::kImageBase);
  EXPECT_EQ(bar.GetItemID(1), 23054u);
  EXPECT_EQ(bar.FixedButtonState(0), 1);

  auto* old = ShellServices().layoutToolbar.EditWindowDocked;
  ShellServices().layoutToolbar.EditWindowDocked = [] { return true; };
  bar.SetFixedButtonState(1, false);
  EXPECT_EQ(bar.GetButtonImage(1), 1);
  EXPECT_EQ(bar.FixedButtonState(1), 0);  // not remembered while docked
  ShellServices().layoutToolbar.EditWindowDocked = old;
}
