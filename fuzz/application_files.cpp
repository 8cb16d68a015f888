// The application's own files, read as start-up reads them: custom menu items,
// accelerators, remembered message-box answers, custom report tables, local fixture
// definitions, the settings text file and the controller's network configuration. The
// first byte chooses the file; the rest is its content.
#include <cstdlib>
#include <filesystem>

#include "SOURCE/app/VeltrixlApp.h"
#include "SOURCE/settings/NetworkConfigImport.h"
#include "SOURCE/settings/SettingsRegistration.h"
#include "core/helpers/ProgramPaths.h"
#include "dimensions/ReportTables.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ProgramGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::UseFuzzFolders();
  if (size == 0) return 0;
  static const char* const kFiles[] = {"CustomMenuItem.dat", "Accelerator.dat",      "MessageBoxOptions.dat",
                                       "CustomTables.dat",   "localfixturedefs.dat", "RegistrySettings.txt",
                                       "NETCONFIG.dat"};
  const size_t which = data[0] % (sizeof kFiles / sizeof kFiles[0]);
  const std::string folder = GetUserPath().ToUtf8();
  std::filesystem::create_directories(folder);
  const std::string name = std::string("registry/user/") + kFiles[which];
  fuzz::WriteFile(name, data + 1, size - 1);
  {
    CVeltrixlApp app;
    switch (which) {
      case 0: app.LoadCustomMenuItems(); app.SaveCustomMenuItems(); break;
      case 1: app.LoadAccelerators(CString()); app.SaveAccelerators(CString()); break;
      case 2: app.LoadMessageBoxOptions(); app.SaveMessageBoxOptions(); break;
      case 3:
        LoadCustomTables();
        SaveCustomTables(false);
        ReportTableIndex().delete_tree_nodes(&ReportTableIndex());
        break;
      case 4: app.m_localFixtureDefs.LoadLocalFixtureDefs(); app.m_localFixtureDefs.SaveLocalFixtureDefs(); break;
      case 5: ImportRegistrySettings(fuzz::WPathOf(name)); break;
      case 6:
        setenv("VARSEN_DATA", folder.c_str(), 1);
        ImportVarsenNetworkConfig();
        unsetenv("VARSEN_DATA");
        break;
    }
  }
  std::filesystem::remove_all(folder);
  return 0;
}
