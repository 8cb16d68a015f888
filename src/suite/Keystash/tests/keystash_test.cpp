#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/registry/Registry.h"
#include "suite/Keystash/Keystash.h"

namespace {

class KeystashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx_keystash_XXXXXX";
    dir_ = mkdtemp(tmpl);
    setenv("VTX_REGISTRY_DIR", dir_.c_str(), 1);
    RegistryReset();
    ClearRegSettings();
  }
  void TearDown() override {
    ClearRegSettings();
    RegistryReset();
    std::system(("rm -rf " + dir_).c_str());
  }
  std::string dir_;
};

}  // namespace

TEST_F(KeystashTest, TextsRoundTripAndDefaults) {
  AddRegSetting(L"CTerminal History", L"Font", L"registered", 19, 0, TRUE, FALSE, FALSE);
  EXPECT_EQ(GetRegString(L"CTerminal History", L"Font", nullptr), CString(L"registered"));
  EXPECT_EQ(GetRegString(L"CTerminal History", L"Font", L"given"), CString(L"given"));
  EXPECT_FALSE(RegValueExists(L"CTerminal History", L"Font"));
  ASSERT_TRUE(WriteRegString(L"CTerminal History", L"Font", L"0 12 0"));
  EXPECT_TRUE(RegKeyExists(L"CTerminal History"));
  EXPECT_TRUE(RegValueExists(L"CTerminal History", L"Font"));
  EXPECT_EQ(GetRegString(L"CTerminal History", L"Font", L""), CString(L"0 12 0"));
  EXPECT_TRUE(DeleteRegValue(L"CTerminal History", L"Font"));
  EXPECT_FALSE(RegValueExists(L"CTerminal History", L"Font"));
  EXPECT_TRUE(DeleteRegValue(L"CTerminal History", L"Font"));
  EXPECT_FALSE(RegKeyExists(L"Nothing"));
}

TEST_F(KeystashTest, PerComputerValuesLiveUnderTheMachineRoot) {
  AddRegSetting(L"Shared", L"Folder", L"", 19, 0, TRUE, FALSE, TRUE);
  ASSERT_TRUE(WriteRegString(L"Shared", L"Folder", L"/data"));
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"Software\\ORX\\Veltrix\\Shared", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_NE(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\ORX\\Veltrix\\Shared", 0, KEY_READ, &key), ERROR_SUCCESS);
}

TEST_F(KeystashTest, ListingNamesEveryRegisteredValue) {
  AddRegSetting(L"A", L"One", L"1", 19, 0, TRUE, FALSE, FALSE);
  AddRegSetting(L"B", L"Two", L"2", 19, 0, TRUE, FALSE, FALSE);
  WriteRegString(L"B", L"Two", L"22");
  const std::string file = dir_ + "/list.txt";
  ASSERT_TRUE(WriteRegSettingsToDebugFile(CString(file.c_str())));
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "A\\One = 1\nB\\Two = 22\n");
}
