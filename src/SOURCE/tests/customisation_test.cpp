// The customisation files and custom identifiers: the files round-trip, damaged and
// older files, the identifier counter, use counts, remapping and the item list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "SOURCE/app/AppGlobals.h"
#include "SOURCE/app/VeltrixlApp.h"
#include "SOURCE/custom/CustomIds.h"
#include "SOURCE/custom/CustomMenuItem.h"
#include "SOURCE/custom/MessageBoxMap.h"
#include "SOURCE/custom/VTXAccelerator.h"
#include "core/files/ArchiveFileWrite.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProgramPaths.h"
#include "platform/registry/Registry.h"

namespace {

class CustomisationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("vtx-custom-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "user");
    ::setenv("VTX_REGISTRY_DIR", folder_.c_str(), 1);
    RegistryReset();
    SetNextCustomCommandId(kFirstCustomCommandId);
    global_operator_mode = 0;
  }
  void TearDown() override {
    RegistryReset();
    std::filesystem::remove_all(folder_);
    global_operator_mode = 0;
  }
  static CCustomMenuItem* Item(int kind, int id, const wchar_t* file) {
    CCustomMenuItem* item = kind == 1 ? new CCustomMacroItem : kind == 2 ? static_cast<CCustomMenuItem*>(new CCustomScriptItem)
                                                                          : new CCustomWizardItem;
    item->m_nCommandId = id;
    item->m_strCustom1 = file;
    item->m_strText1 = file;
    return item;
  }
  std::filesystem::path folder_;
};

TEST_F(CustomisationTest, UserFolderIsTheDataFolder) {
  EXPECT_EQ(GetUserPath(), CString((folder_ / "user").c_str()));
}

TEST_F(CustomisationTest, CustomItemsRoundTripAndSetTheNextId) {
  {
    CVeltrixlApp app;
    app.m_customMenuItems.Add(Item(1, 0xE005, L"a.mac"));
    app.m_customMenuItems.Add(Item(3, 0xE010, L"wizard"));
    EXPECT_EQ(app.SaveCustomMenuItems(), 2);
  }
  CVeltrixlApp app;
  EXPECT_EQ(app.LoadCustomMenuItems(), 2);
  EXPECT_EQ(app.m_customMenuItems.GetAt(0)->Kind(), 1);
  EXPECT_EQ(app.m_customMenuItems.GetAt(1)->Kind(), 3);
  EXPECT_EQ(app.m_customMenuItems.GetAt(1)->m_strCustom1, CString(L"wizard"));
  EXPECT_EQ(NextCustomCommandId(), 0xE011);
}

TEST_F(CustomisationTest, DamagedItemFileKeepsWhatWasReadAndOperatorModeWritesNothing) {
  const CString path = CString((folder_ / "user" / "CustomMenuItem.dat").c_str());
  WriteArchiveFile(path, [](CArchive& ar) {
    ar << 3 << 2;
    std::unique_ptr<CCustomMenuItem>(Item(2, 0xE004, L"s.bas"))->Serialize(ar);
    ar << 1;  // the second item's record ends here
  });
  CVeltrixlApp app;
  EXPECT_EQ(app.LoadCustomMenuItems(), 1);
  global_operator_mode = 1;
  EXPECT_EQ(app.SaveCustomMenuItems(), 0);
  EXPECT_EQ(app.LoadCustomMenuItems(), 0);
  std::filesystem::remove_all(folder_ / "user");
  global_operator_mode = 0;
  EXPECT_EQ(app.LoadCustomMenuItems(), -1);
}

TEST_F(CustomisationTest, IdCounterSkipsItsTwoReservedValues) {
  EXPECT_EQ(NextCustomCommandId(), 0xE000);
  EXPECT_EQ(NextCustomCommandId(), 0xE003);
}

TEST_F(CustomisationTest, MessageBoxAnswersAreRepairedAndBadOnesDropped) {
  const CString path = CString((folder_ / "user" / "MessageBoxOptions.dat").c_str());
  WriteArchiveFile(path, [](CArchive& ar) {
    ar << static_cast<WORD>(4);
    ar << static_cast<DWORD>(100) << static_cast<DWORD>(6) << static_cast<DWORD>(0xCCCCCCCC);  // Yes, unset type
    ar << static_cast<DWORD>(101) << static_cast<DWORD>(0) << static_cast<DWORD>(1);           // no answer
    ar << static_cast<DWORD>(650) << static_cast<DWORD>(7) << static_cast<DWORD>(0xCCCCCCCC);  // may not be kept
    ar << static_cast<DWORD>(102) << static_cast<DWORD>(1) << static_cast<DWORD>(1);
  });
  CVeltrixlApp app;
  EXPECT_EQ(app.LoadMessageBoxOptions(), 2);
  ASSERT_NE(app.m_pMessageBoxChoices->Find(100), nullptr);
  EXPECT_EQ(app.m_pMessageBoxChoices->Find(100)->type, 4u);
  EXPECT_EQ(app.m_pMessageBoxChoices->Find(101), nullptr);
  // The message box finds the remembered answer.
  DWORD answer = 0, type = 0;
  ASSERT_TRUE(MessageBoxServices().LookupChoice);
  EXPECT_TRUE(MessageBoxServices().LookupChoice(102, &answer, &type));
  EXPECT_EQ(answer, 1u);
  EXPECT_EQ(app.SaveMessageBoxOptions(), 2);
}

TEST_F(CustomisationTest, AcceleratorsRoundTripAndOlderFormsLoadNothing) {
  {
    CVeltrixlApp app;
    app.m_pAccelerators[2] = new CVTXAccelerator(7);
    CAccelEntry e;
    e.fVirt = FVIRTKEY | FCONTROL;
    e.key = 'K';
    e.cmd = 4000;
    e.defCmd = 4000;
    app.m_pAccelerators[2]->m_entries.push_back(e);
    EXPECT_EQ(app.SaveAccelerators(CString()), 1);
  }
  CVeltrixlApp app;
  EXPECT_EQ(app.LoadAccelerators(CString()), 1);
  CString text;
  EXPECT_TRUE(app.FindAcceleratorText(4000, text));
  EXPECT_EQ(text, CString(L"Ctrl+K"));
  EXPECT_EQ(app.m_pAccelerators[2]->m_nCommandId, 7);

  const CString old = CString((folder_ / "old.dat").c_str());
  WriteArchiveFile(old, [](CArchive& ar) { ar << 5 << 1; });
  CVeltrixlApp other;
  EXPECT_EQ(other.LoadAccelerators(old), 1);
  EXPECT_FALSE(other.FindAcceleratorText(4000, text));
  EXPECT_EQ(other.LoadAccelerators(L"/no/such/file"), 0);
}

struct UseCase {
  int id;
  short delta;
  int result;
};

TEST_F(CustomisationTest, UseCountsStayInRangeAndFirstRecordCounts) {
  CVeltrixlApp app;
  app.m_remappedIds.Add(new CRemappedID{0xE004, 0xE000, 0});
  app.m_remappedIds.Add(new CRemappedID{0xE005, 0xE000, 0});
  const UseCase cases[] = {
      {57343, 1, 1}, {57544, 1, 1},      // outside the range: untouched
      {0xE000, -1, 0}, {0xE000, 1, 1}, {0xE000, 1, 2},
      {0xE0C7, 1, 0},                    // in the range, no record
  };
  for (const UseCase& c : cases) EXPECT_EQ(app.AddUseOfCommandId(c.id, c.delta), c.result) << c.id;
  EXPECT_EQ(app.m_remappedIds.GetAt(1)->m_nUseCount, 0);
  EXPECT_EQ(app.AddUseOfSavedId(0xE005, 1), 1);
}

TEST_F(CustomisationTest, ItemListAddsGuidsRemovesAndRemaps) {
  CVeltrixlApp app;
  app.m_remappedIds.Add(new CRemappedID{0xE003, 0xE003, 0});
  CCustomMenuItem* a = Item(2, 0xE003, L"Scripts/A.bas");
  app.AddCustomMenuItem(a);
  EXPECT_NE(a->m_guid, GUID_NULL);
  EXPECT_EQ(app.FindCustomMenuItemByGuid(a->m_guid), 0xE003);
  CString text;
  EXPECT_FALSE(app.FindAcceleratorText(0xE003, text));  // a keyless entry
  EXPECT_EQ(app.RunCustomMenuItem(0xE099), -1);

  CCustomMenuItem probe;
  probe.m_strCustom1 = L"scripts/a.BAS";
  EXPECT_EQ(app.FindCustomMenuItemByFile(&probe), 0);
  EXPECT_EQ(probe.m_nCommandId, 0xE003);

  // Read from a saved menu: another item with the same id gets a new one.
  SetNextCustomCommandId(0xE020);
  CCustomMenuItem* other = Item(1, 0xE003, L"other.mac");
  EXPECT_EQ(app.RemapCustomCommandId(other), 0xE020);
  EXPECT_TRUE(app.m_bCustomIdsRenumbered);
  EXPECT_EQ(app.MakeCustomIdUnique(other), 0xE021);
  delete other;
  CCustomMenuItem outside;
  outside.m_nCommandId = 57343;
  EXPECT_EQ(app.RemapCustomCommandId(&outside), 57343);

  app.AddCustomMenuItem(Item(2, 0xE003, L"B.bas"));
  app.m_customMenuItems.GetAt(1)->m_strText1 = L"B.bas";
  CCustomMenuItem* first = app.m_customMenuItems.GetAt(0);
  CCustomMenuItem* second = app.m_customMenuItems.GetAt(1);
  EXPECT_EQ(app.RemoveCustomMenuItems(0xE003, false), 1);
  EXPECT_EQ(app.m_customMenuItems.GetSize(), 0);
  delete first;
  delete second;
  EXPECT_EQ(app.RemoveCustomMenuItems(0xE003, false), 0);
}

}  // namespace

#include <fstream>
#include "SOURCE/app/LocalFixtureDefs.h"

namespace {

TEST_F(CustomisationTest, LocalFixtureDefinitionsKeepOneTransformPerName) {
  CLocalFixtureDefs defs;
  double a[12] = {12.3456789, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  double b[12] = {4, 5, 6, 0, 1, 0, -1, 0, 0, 0, 0, 1};
  defs.SetLocalFixtureDef(L"Fixture1", CTransform(a));
  defs.SetLocalFixtureDef(L"FIXTURE1", CTransform(b));
  defs.SetLocalFixtureDef(L"", CTransform(a));  // an empty name is a name
  ASSERT_EQ(defs.m_names.size(), 2u);
  EXPECT_EQ(defs.m_names[0], CString(L"Fixture1"));
  std::ifstream in(CLocalFixtureDefs::FilePath().ToUtf8());
  int lines = 0;
  for (std::string l; std::getline(in, l);) ++lines;
  EXPECT_EQ(lines, 27);

  CLocalFixtureDefs read;
  read.LoadLocalFixtureDefs();
  ASSERT_EQ(read.m_names.size(), 2u);
  CTransform t;
  EXPECT_TRUE(read.GetLocalFixtureDef(L"fixture1", t));
  EXPECT_EQ(t.m_origin[0], 4.0);
  EXPECT_TRUE(read.GetLocalFixtureDef(L"", t));
  EXPECT_DOUBLE_EQ(t.m_origin[0], 12.345679);
  read.RenameLocalFixtureDef(L"FIXTURE1", L"Base");
  read.RemoveLocalFixtureDef(L"");
  read.RemoveLocalFixtureDef(L"absent");
  CLocalFixtureDefs again;
  again.LoadLocalFixtureDefs();
  ASSERT_EQ(again.m_names.size(), 1u);
  EXPECT_EQ(again.m_names[0], CString(L"Base"));
}

}  // namespace
