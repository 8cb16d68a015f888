#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/settings/ResourceEnum.h"
#include "core/settings/shell/MenuFiles.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CFile.h"

namespace {

constexpr int kGerman = 8630;

// Menu record of the tests: state, item count, then command and text of each item.
void ReadRecord(CArchive& ar, CMenu& menu, int& state) {
  int count = 0;
  ar >> state >> count;
  for (int i = 0; i < count; ++i) {
    int command = 0;
    CString text;
    ar >> command >> text;
    menu.AppendMenu(static_cast<UINT>(command), text);
  }
}

struct SavedMenu {
  int state;
  std::vector<UINT> commands;
};

class MenuFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("menu_files_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_ / "hans");
    install_ = CString(folder_.wstring().c_str()) + L"/";
    SetMenuRecordReader(ReadRecord);
    SetMenuResourceLoader([](UINT id, CMenu& menu) {
      if (id == IDR_REPORTER_MENU) return FALSE;
      menu.AppendMenu(id, L"Resource item");
      return TRUE;
    });
    defaults_.AppendMenu(100, L"Open");
    defaults_.AppendMenu(200, L"Save");
  }
  void TearDown() override {
    SetMenuRecordReader(nullptr);
    SetMenuResourceLoader(nullptr);
    std::filesystem::remove_all(folder_);
  }
  // `savedTable` is the command table as the file's writer knew it.
  void WriteMenuFile(const CString& path, const std::vector<SavedMenu>& menus, const std::vector<UINT>& savedTable,
                     bool truncate = false) {
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&file, CArchive::store);
    ar << 45002;
    for (const SavedMenu& m : menus) {
      ar << 1 << m.state << static_cast<int>(m.commands.size());
      for (UINT c : m.commands) ar << static_cast<int>(c) << CString(L"Item");
    }
    if (!truncate) {
      ar << 0 << static_cast<int>(savedTable.size());
      for (UINT id : savedTable) ar << static_cast<int>(id) << 1;
    }
    ar.Close();
  }
  static std::vector<UINT> Commands(const CMenu& menu) {
    std::vector<UINT> out;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) out.push_back(static_cast<UINT>(menu.GetMenuItemID(i)));
    return out;
  }

  std::filesystem::path folder_;
  CString install_;
  CMenu defaults_;
  CMenu customised_;
  CMenu installation_;
  CResourceEnum table_;
};

}  // namespace

TEST_F(MenuFilesTest, MenuFilesAreNamedByFolderUserAndLanguage) {
  EXPECT_EQ(UserMenuFile(L"C:\\VTX\\", L"hans", kGerman), CString(L"C:\\VTX\\hans\\menu_grm.dat"));
  EXPECT_EQ(InstallationMenuFile(L"C:\\VTX\\", kGerman), CString(L"C:\\VTX\\menu_grm.dat"));
  EXPECT_TRUE(UserMenuFile(L"C:\\VTX\\", L"hans", 4242).IsEmpty());
}

TEST_F(MenuFilesTest, AGermanUserGetsTheCustomisationOfTheirOwnFolderOrElseTheDefaultMenu) {
  CMainMenus menus;
  menus.customised = &customised_;
  const CString userFile = UserMenuFile(install_, L"hans", kGerman);
  LoadUserCustomisation(menus, defaults_, userFile, table_);
  EXPECT_FALSE(menus.customisationLoaded);
  EXPECT_EQ(Commands(customised_), (std::vector<UINT>{100, 200}));

  // Only menus of state 2 are applied.
  WriteMenuFile(userFile, {{2, {300, 400}}, {1, {500}}}, {});
  LoadUserCustomisation(menus, defaults_, userFile, table_);
  EXPECT_TRUE(menus.customisationLoaded);
  EXPECT_EQ(Commands(customised_), (std::vector<UINT>{300, 400}));
}

TEST_F(MenuFilesTest, ACustomisationSavedBeforeACommandWasWithdrawnLosesIt) {
  constexpr UINT kGone = 987654;
  CMainMenus menus;
  menus.customised = &customised_;
  const CString userFile = UserMenuFile(install_, L"hans", kGerman);
  WriteMenuFile(userFile, {{2, {100, kGone}}}, {100, kGone});
  const std::vector<UINT> remove = LoadUserCustomisation(menus, defaults_, userFile, table_);
  EXPECT_NE(std::find(remove.begin(), remove.end(), kGone), remove.end());
}

TEST_F(MenuFilesTest, ADamagedFileChangesNothing) {
  const CString userFile = UserMenuFile(install_, L"hans", kGerman);
  WriteMenuFile(userFile, {{2, {300}}}, {}, /*truncate=*/true);
  customised_.AppendMenu(700, L"Kept");
  table_.m_loaded = {{42, 1}};
  EXPECT_FALSE(ReadMenuFile(userFile, customised_, table_));
  EXPECT_EQ(Commands(customised_), (std::vector<UINT>{700}));
  ASSERT_EQ(table_.m_loaded.size(), 1u);
  EXPECT_EQ(table_.m_loaded[0].id, 42u);
}

TEST_F(MenuFilesTest, InstallationMenuFallsBackToTheDefaultMenu) {
  CMainMenus menus;
  menus.installation = &installation_;
  installation_.AppendMenu(900, L"Stale");
  const CString file = InstallationMenuFile(install_, kGerman);
  LoadInstallationCustomisation(menus, defaults_, file, table_);
  EXPECT_EQ(Commands(installation_), (std::vector<UINT>{100, 200}));
  WriteMenuFile(file, {{2, {600}}}, {});
  LoadInstallationCustomisation(menus, defaults_, file, table_);
  EXPECT_EQ(Commands(installation_), (std::vector<UINT>{600}));
}

TEST_F(MenuFilesTest, ModeChoosesTheDefaultAndTheActiveMenu) {
  CMenu main, second, op, reporter;
  reporter.AppendMenu(1, L"Stale");
  CMainMenus menus{&main, &second, &customised_, &installation_, &op, &reporter};
  EXPECT_EQ(LoadMainMenus(menus, MenuMode::operatorMode, false), &second);
  EXPECT_EQ(Commands(main), (std::vector<UINT>{IDR_MAIN_MENU}));
  EXPECT_EQ(Commands(op), (std::vector<UINT>{IDR_OPERATOR_MENU}));
  EXPECT_EQ(reporter.GetMenuItemCount(), 0);  // its resource is missing
  EXPECT_EQ(LoadMainMenus(menus, MenuMode::normal, true), &main);
  EXPECT_EQ(ActiveMenu(menus, MenuMode::normal), &customised_);
  EXPECT_EQ(ActiveMenu(menus, MenuMode::operatorMode), &op);
  EXPECT_EQ(ActiveMenu(menus, MenuMode::reporter), &reporter);
}

TEST(MenuCopy, TakingOverAnotherMenuCopiesSubmenusAndGreyedItems) {
  CMenu source;
  source.AppendMenu(1, L"One");
  source.AppendSeparator();
  CMenu* popup = source.AppendPopup(L"More");
  popup->AppendMenu(2, L"Two");
  source.EnableCommand(2, FALSE);
  CMenu copy;
  copy.AppendMenu(9, L"Old");
  copy.CopyItemsFrom(source);
  EXPECT_EQ(copy.GetMenuItemCount(), 3);
  EXPECT_FALSE(copy.HasCommand(9));
  EXPECT_TRUE(copy.HasCommand(2));
  EXPECT_FALSE(copy.IsCommandEnabled(2));
  source.RemoveCommand(2);
  EXPECT_TRUE(copy.HasCommand(2));
}
