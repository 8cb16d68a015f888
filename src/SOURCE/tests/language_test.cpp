// Languages: which are offered, and the switch that takes effect at the next start by
// choosing the language's tables, never by touching the program's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "SOURCE/app/VeltrixlApp.h"
#include "core/helpers/MessageBox.h"
#include "platform/registry/Registry.h"
#include "suite/resources/LanguageSets.h"
#include "suite/resources/ResourceLibrary.h"

namespace {

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = std::filesystem::temp_directory_path() / ("vtx-lang-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base_);
    Table(base_, 8628);  // the working tables
    Table(base_ / "English", 8628);
    Table(base_ / "Deutsch", 8630);
    ::setenv("VTX_RESOURCE_DIR", base_.c_str(), 1);
    ::setenv("VTX_REGISTRY_DIR", base_.c_str(), 1);
    RegistryReset();
    saved_ = MessageBoxServices();
    MessageBoxServices().PresentPlain = [](LPCWSTR, LPCWSTR, UINT) { return 1; };
  }
  void TearDown() override {
    MessageBoxServices() = saved_;
    RegistryReset();
    std::filesystem::remove_all(base_);
  }
  static void Table(const std::filesystem::path& folder, int language) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "resource.txt") << "@language\t" << language << "\n1\tx\n";
  }
  std::filesystem::path base_;
  CMessageBoxServices saved_;
};

TEST_F(LanguageTest, OffersInstalledLanguagesAndTheChosenOne) {
  CVeltrixlApp app;
  EXPECT_TRUE(app.IsLanguageSetInstalled(8630));
  EXPECT_FALSE(app.IsLanguageSetInstalled(8629));
  EXPECT_TRUE(app.IsLanguageSetInstalled(23142));  // Russian uses the English set
  app.SetChosenLanguage(8629);
  EXPECT_TRUE(app.IsLanguageSetInstalled(8629));
  EXPECT_FALSE(app.IsLanguageSetInstalled(12345));
}

TEST_F(LanguageTest, SwitchChoosesTheTablesOfTheNextStart) {
  CVeltrixlApp app;
  const auto before = std::filesystem::last_write_time(base_ / "resource.txt");
  EXPECT_EQ(app.ApplyPendingLanguageSwitch(8628, 8630), 1);
  EXPECT_EQ(ChosenLanguageFolder(), "Deutsch");
  EXPECT_EQ(ResourceFolder(), (base_ / "Deutsch").string());
  HINSTANCE h = LoadResourceLibrary(L"RESOURCE.dll");
  EXPECT_EQ(ResourceLibraryLanguage(h), 8630);
  FreeResourceLibrary(h);
  EXPECT_EQ(std::filesystem::last_write_time(base_ / "resource.txt"), before);  // no file touched
}

struct RefusedCase {
  int outgoing, incoming, result;
};
const RefusedCase kRefused[] = {
    {8628, 23142, -1},  // Russian: the English set reports English
    {8629, 8630, -1},   // the running tables are not French
    {8628, 8629, 0},    // French is not installed
};

TEST_F(LanguageTest, RefusedSwitchesChangeNothing) {
  for (const RefusedCase& c : kRefused) {
    CVeltrixlApp app;
    EXPECT_EQ(app.ApplyPendingLanguageSwitch(c.outgoing, c.incoming), c.result) << c.incoming;
    EXPECT_EQ(ChosenLanguageFolder(), "") << c.incoming;
  }
}

}  // namespace
