#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "core/Globals.h"
#include "core/command/CommandServices.h"
#include "core/settings/SearchPaths.h"
#include "core/vocabulary/AppGlobals.h"

TEST(SearchPaths, SwitchesFollowTheSearchOrderAndOneStaysSet) {
  global_search_order = 146;
  CSearchPathsState dialog;
  dialog.ShowSelectedKind(61);
  EXPECT_EQ(dialog.search_option1, 0);
  EXPECT_EQ(dialog.search_user_folder, 1);
  EXPECT_EQ(dialog.search_option3, 0);
  dialog.OnUserFolderClicked(0);
  EXPECT_EQ(dialog.search_option1, 1);
  dialog.OnOption1Clicked(0);
  EXPECT_EQ(dialog.search_user_folder, 1);
}

TEST(SearchPaths, ApplyStoresTheFolderWithASeparatorOrRefusesAnEmptyOne) {
  char tmpl[] = "/tmp/vtx_paths_XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  static int messages = 0;
  messages = 0;
  CommandServices().MessageBox = [](CVTXpart_program*, unsigned, const wchar_t*, unsigned) { return ++messages; };
  global_search_order = 146;
  CSearchPathsState dialog;
  dialog.ShowSelectedKind(61);
  dialog.folder = CString(dir.c_str());
  EXPECT_FALSE(dialog.ApplySearchPath());  // empty folder with the user-folder switch
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(dialog.folder_valid, 0);
  std::ofstream(dir + "/probe.prb") << "x";
  dialog.search_option3 = 1;
  EXPECT_TRUE(dialog.ApplySearchPath());
  EXPECT_EQ(global_loadprobe_user_search_directory, CString((dir + "\\").c_str()));
  EXPECT_EQ(global_search_order, 146u | (4u << 3));
  dialog.ShowSelectedKind(2301);
  dialog.folder = L"/parts/";
  dialog.search_user_folder = 0;
  EXPECT_TRUE(dialog.ApplySearchPath());
  EXPECT_EQ(global_user_set_default_part_program_directory, CString(L"/parts/"));
  CommandServices().MessageBox = nullptr;
  std::system(("rm -rf " + dir).c_str());
}
