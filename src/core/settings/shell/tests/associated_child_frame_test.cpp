#include <gtest/gtest.h>

#include <QMainWindow>

#include "core/settings/shell/AssociatedChildFrame.h"
#include "platform/ui/CMDIFrameWnd.h"

TEST(AssociatedChildFrame, SwitchingProgramsHidesOneAndRestoresTheOthersActiveMaximizedWindow) {
  CMDIFrameWnd main;
  main.Window()->show();
  InstallChildFrameHost(&main);
  CAssociatedWindowList first(nullptr), second(nullptr);
  {
    CAssociatedChildFrame edit(&main, &first, L"Edit");
    CAssociatedChildFrame graphics(&main, &first, L"Graphics");
    EXPECT_EQ(first.Add(&edit), 0);  // frames list themselves once
    graphics.MDIActivate();
    graphics.MDIMaximize();

    first.HideAll(0);
    EXPECT_FALSE(edit.IsVisible());
    EXPECT_FALSE(graphics.IsVisible());
    CAssociatedChildFrame report(&main, &second, L"Report");
    report.MDIActivate();
    second.HideAll(0);
    EXPECT_FALSE(report.IsVisible());

    first.ShowAll();
    EXPECT_TRUE(edit.IsVisible());
    EXPECT_TRUE(graphics.IsVisible());
    bool maximized = false;
    EXPECT_EQ(main.MDIGetActive(&maximized), &graphics);
    EXPECT_TRUE(maximized);
    EXPECT_EQ(first.Item(&graphics)->GetActive(), 1);
    EXPECT_EQ(first.Item(&edit)->GetActive(), 0);
  }
  // Destroyed frames leave their lists.
  EXPECT_EQ(first.First(), nullptr);
  EXPECT_EQ(second.First(), nullptr);
  InstallChildFrameHost(nullptr);
}
