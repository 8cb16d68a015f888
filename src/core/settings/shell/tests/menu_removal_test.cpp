#include <gtest/gtest.h>

#include "core/callbacks/MenuSetup.h"
#include "core/settings/ResourceEnum.h"
#include "core/settings/shell/MenuRemoval.h"

namespace {

// File | Measure (vision item, separator, tracker item) | Help
void Fill(CMenu& menu) {
  menu.AppendMenu(100, L"Open");
  CMenu* measure = menu.AppendPopup(L"Measure");
  measure->AppendMenu(200, L"Vision circle");
  measure->AppendSeparator();
  measure->AppendMenu(201, L"Tracker point");
  measure->AppendSeparator();
  measure->AppendMenu(202, L"Circle");
  menu.AppendSeparator();
  menu.AppendMenu(300, L"About");
}

}  // namespace

TEST(MenuRemoval, CommandsTheMachineCannotUseLeaveMenusAndToolbars) {
  CResourceEnum table;
  table.AddUnique(200, 0x1000);      // vision machines only
  table.AddUnique(201, 0x10000000);  // laser trackers only
  table.AddUnique(202, 0);
  table.AddUnique(300, 0x40000);     // never offered
  CMenuMachineFacts facts;           // a plain contact machine
  const std::vector<UINT> commands = MenuCommandsToRemove(table, facts);

  CMenu customised, installation, active, main;
  for (CMenu* m : {&customised, &installation, &active, &main}) Fill(*m);
  CToolBar bar;
  bar.InsertButton(0, 201, L"Tracker point");
  bar.InsertButton(1, 202, L"Circle");
  bar.InsertButton(2, 201, L"Tracker point again");
  CFrameMenus menus{&customised, &active, &installation, {&bar}};
  RemoveCommands(menus, commands, &main);

  for (CMenu* m : {&customised, &installation, &active}) {
    for (UINT gone : {200u, 201u, 300u}) EXPECT_FALSE(m->HasCommand(gone)) << gone;
    EXPECT_TRUE(m->HasCommand(202));
    EXPECT_TRUE(m->HasCommand(100));
  }
  EXPECT_TRUE(main.HasCommand(200));  // the main menu only loses its doubled separators
  ASSERT_EQ(bar.GetButtonCount(), 1);
  EXPECT_EQ(bar.GetItemID(0), 202u);
  // Open, Measure; the separator before the removed About went with it.
  EXPECT_EQ(customised.GetMenuItemCount(), 2);
}

TEST(MenuRemoval, GreyingOutKeepsTheItemsDisabled) {
  CMenu customised;
  Fill(customised);
  CToolBar bar;
  bar.InsertButton(0, 202, L"Circle");
  CFrameMenus menus{&customised, nullptr, nullptr, {&bar}};
  RemoveCommand(menus, 202, 1);
  EXPECT_TRUE(customised.HasCommand(202));
  EXPECT_FALSE(customised.IsCommandEnabled(202));
  EXPECT_EQ(bar.GetButtonCount(), 1);
}
