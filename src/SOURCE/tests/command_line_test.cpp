// The command line: known switches (compared case-sensitively), the map of every switch
// by its lower-cased name, files, and the switches of the automation start-up file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "SOURCE/app/CommandLineInfo.h"
#include "core/Globals.h"

namespace {

struct SwitchCase {
  std::vector<CString> arguments;
  const wchar_t* name;      // asked of the map
  bool has, hasValue;
  const wchar_t* value;
  int operatorMode;
};

const SwitchCase kSwitches[] = {
    {{L"/O"}, L"o", true, false, L"", 0},          // names are case-sensitive, the map's keys lower case
    {{L"/o:1"}, L"o", true, true, L"1", 0},        // a value is no plain "o"
    {{L"-o"}, L"o", true, false, L"", 1},
    {{L"/o"}, L"o", true, false, L"", 1},
    {{L"/Workspace:D:\\Parts\\Set 1"}, L"workspace", true, true, L"D:\\Parts\\Set 1", 0},  // the first colon splits
    {{L"/workspace:a", L"/workspace:on"}, L"workspace", false, false, L"", 0},
    {{L"/workspace:"}, L"workspace", true, false, L"", 0},
    {{L"/workspace:a", L"/workspace:b"}, L"workspace", true, true, L"b", 0},
    {{L"/name rest"}, L"name", true, false, L"", 0},
    {{L"/:x"}, L"", false, false, L"", 0},
    {{L"part.prg"}, L"part.prg", false, false, L"", 0},
    {{L"/home/op/part.prg"}, L"home", false, false, L"", 0},  // an absolute path is a file
};

TEST(CommandLine, SwitchesGoToTheMapByLowerCaseName) {
  for (const SwitchCase& c : kSwitches) {
    CVTXCommandLineInfo info;
    info.Parse(c.arguments);
    const std::string label = c.arguments.back().ToUtf8();
    EXPECT_EQ(info.HasSwitch(c.name), c.has) << label;
    EXPECT_EQ(info.HasSwitchValue(c.name), c.hasValue) << label;
    EXPECT_EQ(info.GetSwitchValue(c.name), CString(c.value)) << label;
    EXPECT_EQ(info.m_bOperatorMode, c.operatorMode) << label;
  }
}

TEST(CommandLine, KnownSwitchesSetTheirFieldsAndGlobals) {
  global_portable_mode = 0;
  global_skin_name.Empty();
  global_first_run = global_install_run = 0;
  CVTXCommandLineInfo info;
  info.Parse({L"/d", L"/r", L"/u", L"/VK", L"/s", L"/install", L"/portable:kalto", L"/skin:Night", L"/help:1033:1031",
              L"first.prg", L"/x", L"second.PRG"});
  EXPECT_EQ(info.m_bForceDebug, 1);
  EXPECT_EQ(info.m_bReverseAxes, 1);
  EXPECT_EQ(info.m_bNotAdministrator, 1);
  EXPECT_EQ(info.m_bKeyPad, 1);
  EXPECT_EQ(global_first_run, 1);
  EXPECT_EQ(global_install_run, 1);
  EXPECT_EQ(global_portable_mode, 166);
  EXPECT_EQ(global_skin_name, CString(L"Night"));
  EXPECT_EQ(info.m_nLanguageFirst, 1033);
  EXPECT_EQ(info.m_nLanguageSecond, 1031);
  ASSERT_EQ(global_CommandLineFiles.GetSize(), 2);
  EXPECT_EQ(global_CommandLineFiles[0], CString(L"first.prg"));
  EXPECT_EQ(global_CommandLineFiles[1], CString(L"second.PRG"));
  EXPECT_EQ(info.m_strFileName, CString(L"first.prg"));

  CVTXCommandLineInfo other;
  other.Parse({L"/portable:Nowhere", L"/help:1033", L"/skin"});
  EXPECT_EQ(global_portable_mode, 166);  // an unknown device keeps the kind
  EXPECT_EQ(other.m_nLanguageFirst, 0);
  EXPECT_EQ(other.m_nLanguageSecond, 0);
  EXPECT_EQ(global_skin_name, CString(L"skin"));
  global_portable_mode = 0;
  global_first_run = global_install_run = 0;
}

TEST(CommandLine, PrintToTakesFileAndPrinterNames) {
  CVTXCommandLineInfo info;
  info.Parse({L"/pt", L"part.prg", L"Office", L"driver", L"lp0"});
  EXPECT_EQ(info.m_nShellCommand, CVTXCommandLineInfo::FilePrintTo);
  EXPECT_EQ(info.m_strFileName, CString(L"part.prg"));
  EXPECT_EQ(info.m_strPrinterName, CString(L"Office"));
  EXPECT_EQ(info.m_strDriverName, CString(L"driver"));
  EXPECT_EQ(info.m_strPortName, CString(L"lp0"));
  EXPECT_EQ(global_CommandLineFiles.GetSize(), 0);
}

TEST(CommandLine, AutomationStartupFileReplacesTheSwitches) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vtx-automation-options.txt";
  struct Case {
    const char* line;
    int operatorMode, forceDebug;
  };
  const Case cases[] = {{"/o /d\n", 1, 1}, {"start here -o\n", 1, 0}, {"no switches at all\n", 0, 0}};
  for (const Case& c : cases) {
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(c.line, f);
    std::fputs("/r\n", f);  // only the first line counts
    std::fclose(f);
    CVTXCommandLineInfo info;
    info.Parse({L"/workspace:here", L"/r"});
    EXPECT_TRUE(info.ReadAutomationStartupOptions(CString(file.c_str())));
    EXPECT_EQ(info.m_bOperatorMode, c.operatorMode) << c.line;
    EXPECT_EQ(info.m_bForceDebug, c.forceDebug) << c.line;
    EXPECT_EQ(info.m_bReverseAxes, 0) << c.line;
    EXPECT_FALSE(info.HasSwitch(L"workspace")) << c.line;
  }
  std::filesystem::remove(file);
  CVTXCommandLineInfo info;
  info.Parse({L"/o"});
  EXPECT_FALSE(info.ReadAutomationStartupOptions(CString(file.c_str())));
  EXPECT_EQ(info.m_bOperatorMode, 1);
}

}  // namespace
