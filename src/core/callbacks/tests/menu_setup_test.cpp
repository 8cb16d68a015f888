#include <gtest/gtest.h>

#include <algorithm>

#include "core/callbacks/MenuSetup.h"
#include "core/settings/ResourceEnum.h"

namespace {

bool Removed(const std::vector<UINT>& ids, UINT id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

TEST(MenuSetup, MachineFactsDecideTheRemovedCommands) {
  CResourceEnum table;
  table.AddUnique(7001, CMD_NEEDS_VISION);
  table.AddUnique(7002, CMD_NOT_ON_MANUAL);
  CMenuMachineFacts plain;
  plain.uninstalledLanguages = {8630};
  const auto ids = MenuCommandsToRemove(table, plain);
  EXPECT_TRUE(Removed(ids, 7001));        // no vision machine
  EXPECT_FALSE(Removed(ids, 7002));       // not manual
  EXPECT_TRUE(Removed(ids, 57387));       // tracker commands without a tracker
  EXPECT_TRUE(Removed(ids, 26019));       // never offered
  EXPECT_TRUE(Removed(ids, 8630));        // language not installed
  EXPECT_TRUE(Removed(ids, 5510));

  CMenuMachineFacts tracker;
  tracker.trackerKind = 198;
  tracker.vision = true;
  tracker.manualOrLimited = 1;
  tracker.secondInterface = 1;
  const auto trackerIds = MenuCommandsToRemove(table, tracker);
  EXPECT_FALSE(Removed(trackerIds, 57387));
  EXPECT_FALSE(Removed(trackerIds, 61314));
  EXPECT_FALSE(Removed(trackerIds, 7001));
  EXPECT_TRUE(Removed(trackerIds, 7002));
  EXPECT_FALSE(Removed(trackerIds, 5510));
}

TEST(MenuSetup, MenuFilesByLanguage) {
  EXPECT_EQ(MenuFileName(8630), CString(L"\\menu_grm.dat"));
  EXPECT_EQ(MenuFileName(23221), CString(L"\\menu_twn.dat"));
  EXPECT_TRUE(MenuFileName(1).IsEmpty());
}
