#include "core/helpers/CncMachines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/helpers/HelperServices.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/ProgramPaths.h"
#include "core/program/part_program.h"
#include "core/settings/Setting.h"
#include "platform/registry/Registry.h"

namespace {

struct Box {
  std::vector<CString> names;
  int selected = -1;
};
Box* g_box = nullptr;
int g_cncMode = 1;

// Settings of three machines A, (empty), C in an empty test registry.
class CncMachinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx_cnc_XXXXXX";
    dir_ = mkdtemp(tmpl);
    setenv("VTX_REGISTRY_DIR", dir_.c_str(), 1);
    RegistryReset();
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    AddInt(L"CNCServer", L"NumberMachines", 3);
    AddText(L"MachineName_1", L"A");
    AddText(L"MachineName_2", L"");
    AddText(L"MachineName_3", L"C");
    current_ = AddInt(L"CNCSettings", L"CurrentMachine", 2);
    saved_ = HelperServices();
    g_box = &box_;
    g_cncMode = 1;
    auto& s = HelperServices();
    s.CncMachineToolMode = [] { return g_cncMode; };
    s.CncListReset = [] { g_box->names.clear(); };
    s.CncListAdd = [](LPCWSTR n) { g_box->names.push_back(n); };
    s.CncListSelect = [](int p) { g_box->selected = p; };
    savedInst_ = global_inst_path;
    global_inst_path = CString(dir_.c_str()) + L"/";
  }
  void TearDown() override {
    HelperServices() = saved_;
    global_inst_path = savedInst_;
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    RegistryReset();
    std::system(("rm -rf " + dir_).c_str());
  }
  CSetting* AddInt(LPCWSTR section, LPCWSTR entry, int value) {
    auto* s = new CSetting(section, entry, 0, SETTING_INT, TRUE, FALSE);
    s->m_nValue[0] = value;
    s->m_bStored[0] = true;
    GetSettingsTree().insert(s);
    return s;
  }
  void AddText(LPCWSTR entry, LPCWSTR value) {
    auto* s = new CSetting(L"CNCServer", entry, L"", SETTING_STRING, TRUE, FALSE);
    s->m_strValue[0] = value;
    s->m_bStored[0] = true;
    GetSettingsTree().insert(s);
  }
  std::string dir_;
  CSetting* current_ = nullptr;
  CHelperServices saved_;
  CString savedInst_;
  Box box_;
};

TEST_F(CncMachinesTest, ListSkipsUnnamedMachines) {
  struct Case { int current; int mode; std::vector<CString> names; int selected; };
  const Case cases[] = {
      {2, 1, {L"A", L"C"}, 1},
      {-3, 1, {L"A", L"C"}, 0},
      {1, 1, {L"A", L"C"}, 0},   // the unnamed machine has no entry
      {2, 0, {}, -1},            // outside CNC mode the box is left alone
  };
  for (const auto& c : cases) {
    box_ = Box();
    current_->m_nValue[0] = c.current;
    g_cncMode = c.mode;
    load_CncMachines();
    EXPECT_EQ(global_CurrentCncMachine, c.current < 0 ? 0 : c.current);
    EXPECT_EQ(box_.names, c.names);
    EXPECT_EQ(box_.selected, c.selected);
  }
}

TEST_F(CncMachinesTest, MachineFolders) {
  CVTXpart_program program;
  CString folder, data;
  global_CurrentCncMachine = 2;
  GetCncMachineDir(&program, folder, data, 1);
  EXPECT_EQ(folder, CString(dir_.c_str()) + L"/CncMachineData/C");
  EXPECT_EQ(data, CString(L"CncMachineData/C/"));
  struct stat st {};
  EXPECT_EQ(stat(folder.ToUtf8().c_str(), &st), 0);
  global_CurrentCncMachine = 3;  // equal to the machine count
  GetCncMachineDir(&program, folder, data, 0);
  EXPECT_TRUE(folder.IsEmpty());
  EXPECT_TRUE(data.IsEmpty());
  global_CurrentCncMachine = 0;
  GetCncMachineDir(nullptr, folder, data, 0);
  EXPECT_TRUE(folder.IsEmpty());
}

}  // namespace
