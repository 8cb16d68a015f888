#include "core/files/WorkspaceFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/program/tests/TempDir.h"
#include "suite/VTXUTILITIES/VTXUTILITIES.h"

namespace {

TEST(WorkspaceFiles, ArchiveHoldsTheSettingsAndTheDataFilesOnly) {
  TempDir dir;
  namespace fs = std::filesystem;
  fs::create_directories(dir.Path("data/probes"));
  for (const char* name : {"data/a.ALN", "data/b.bas", "data/probes/p1.prb", "data/part.prg", "data/notes.txt",
                           "settings.txt", "outside.dat"})
    dir.Write(name, {'x'});
  fs::create_symlink(dir.Path("outside.dat"), dir.Path("data/link.dat"));  // not followed out of the folder

  ASSERT_TRUE(CreateWorkspaceArchive(dir.WPath("w.workspace"), dir.WPath("settings.txt"), dir.WPath("data")));
  HZIP zip = OpenZipU(dir.WPath("w.workspace").GetString());
  ASSERT_NE(zip, nullptr);
  ZIPENTRYW all;
  GetZipItemW(zip, -1, &all);
  std::set<std::wstring> names;
  for (int i = 0; i < all.index; ++i) {
    ZIPENTRYW item;
    ASSERT_EQ(GetZipItemW(zip, i, &item), ZR_OK);
    names.insert(item.name);
  }
  CloseZipZ(zip);
  EXPECT_EQ(names, (std::set<std::wstring>{L"RegistrySettings.txt", L".\\a.ALN", L".\\b.bas", L".\\probes\\p1.prb"}));

  EXPECT_FALSE(CreateWorkspaceArchive(dir.WPath("missing/w.workspace"), dir.WPath("settings.txt"), dir.WPath("data")));
}

}  // namespace
