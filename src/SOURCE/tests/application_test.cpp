// The application object: exit order, restart switches, the command line, the
// operator-mode filter and the recent-file list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "SOURCE/app/AppGlobals.h"
#include "SOURCE/app/ApplicationServices.h"
#include "SOURCE/app/CommandLineInfo.h"
#include "SOURCE/app/RestartScript.h"
#include "SOURCE/app/VeltrixlApp.h"
#include "core/program/part_program.h"
#include "platform/registry/Registry.h"

namespace {

std::vector<std::string> g_events;

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("vtx-app-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    ::setenv("VTX_REGISTRY_DIR", folder_.c_str(), 1);
    RegistryReset();
    g_events.clear();
    saved_ = ApplicationServices();
    global_operator_mode = 0;
    global_reverse_axes = 0;
  }
  void TearDown() override {
    RegistryReset();
    std::filesystem::remove_all(folder_);
    ApplicationServices() = saved_;
    global_operator_mode = 0;
    global_reverse_axes = 0;
  }
  CApplicationServices saved_;
  std::filesystem::path folder_;
};

TEST_F(ApplicationTest, ExitClosesProgramsBeforeMachineInterfaces) {
  auto& s = ApplicationServices();
  s.CloseProgramDocument = [](CVTXpart_program*) {
    g_events.push_back("program");
    return true;
  };
  s.DeleteMachineInterfaces = [] { g_events.push_back("machines"); };
  s.DeleteTools = [] { g_events.push_back("tools"); };
  {
    CVeltrixlApp app;
    app.SetChosenLanguage(0);  // no locale change, no restart
    app.SetMainWindowClassRegistered(true);
    new CVTXpart_program(L"one.prg");
    ASSERT_NE(global_part_program_active, nullptr);
    app.ExitInstance();
    EXPECT_EQ(global_part_program_active, nullptr);
    EXPECT_FALSE(app.m_bRestartMarked);
  }
  ASSERT_GE(g_events.size(), 3u);
  EXPECT_EQ(g_events.front(), "program");
  EXPECT_EQ(g_events.back(), "machines");
}

TEST_F(ApplicationTest, ExitBeforeStartUpFinishedTouchesNothing) {
  ApplicationServices().DeleteMachineInterfaces = [] { g_events.push_back("machines"); };
  CVeltrixlApp app;
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_TRUE(g_events.empty());
}

TEST_F(ApplicationTest, LanguageChangeMarksRestartWithBothLanguages) {
  CVeltrixlApp app;
  app.SetMainWindowClassRegistered(true);
  app.SetResourceLanguage(ID_LANGUAGE_ENGLISH);
  app.SetChosenLanguage(ID_LANGUAGE_GERMAN);
  app.m_bRestartStarted = true;  // the test starts no second program
  app.ExitInstance();
  EXPECT_TRUE(app.m_bRestartMarked);
  EXPECT_EQ(app.RestartSwitches(false), CString(L" /help:8628:8630"));
}

struct SwitchCase {
  bool offline;
  int operatorMode, reverse, oldId, newId;
  const wchar_t* workspace;
  const wchar_t* expected;
};
const SwitchCase kSwitchCases[] = {
    {true, 1, 1, 0, 0, L"", L" /f /o /r"},
    {false, 0, 0, 8628, 8630, L"", L" /help:8628:8630"},
    {false, 0, 0, 8628, 8628, L"", L""},  // equal languages: no switch
    {false, 0, 0, 0, 8630, L"", L""},
    {false, 0, 0, 0, 0, L"/home/a b/w.zip", L" /workspace:\"/home/a b/w.zip\""},
};

TEST_F(ApplicationTest, RestartSwitchesInTheirOrder) {
  for (const SwitchCase& c : kSwitchCases) {
    CVeltrixlApp app;
    global_operator_mode = c.operatorMode;
    global_reverse_axes = c.reverse;
    app.m_pCmdInfo->m_nLanguageFirst = c.oldId;
    app.m_pCmdInfo->m_nLanguageSecond = c.newId;
    app.m_strPendingWorkspace = c.workspace;
    EXPECT_EQ(app.RestartSwitches(c.offline), CString(c.expected)) << c.expected;
  }
}

TEST_F(ApplicationTest, CommandLineSplitKeepsQuotedBlanks) {
  const auto args = SplitCommandLine("run /workspace:\"/a b/c.zip\" x");
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[1], "/workspace:/a b/c.zip");
}

struct LanguageSwitchCase {
  const wchar_t* word;
  int oldId, newId;
};
const LanguageSwitchCase kLanguageSwitch[] = {
    {L"/help:8628:8630", 8628, 8630},
    {L"/HELP:8628:8630", 0, 0},  // switch names are compared case-sensitively
    {L"/help:8628", 0, 0},
    {L"/help:abc:8630", 0, 0},
};

TEST_F(ApplicationTest, CommandLineReadsLanguageSwitchAndFlags) {
  for (const auto& c : kLanguageSwitch) {
    CVTXCommandLineInfo info;
    info.Parse({c.word});
    EXPECT_EQ(info.m_nLanguageFirst, c.oldId) << c.word;
    EXPECT_EQ(info.m_nLanguageSecond, c.newId) << c.word;
  }
  CVTXCommandLineInfo info;
  info.Parse({L"/o", L"/RemotePanel", L"/workspace:\"/w s.zip\"", L"part.prg"});
  EXPECT_TRUE(info.m_bOperatorMode);
  EXPECT_TRUE(info.HasSwitch(L"remotepanel"));
  EXPECT_EQ(info.GetSwitchValue(L"workspace"), CString(L"/w s.zip"));
  ASSERT_EQ(global_CommandLineFiles.GetSize(), 1);
  EXPECT_EQ(info.m_nShellCommand, CVTXCommandLineInfo::FileOpen);
}

TEST_F(ApplicationTest, OperatorModeRefusesItsKeyboardCommands) {
  EXPECT_TRUE(CVeltrixlApp::IsCommandAllowedInOperatorMode(57600));
  global_operator_mode = 1;
  EXPECT_FALSE(CVeltrixlApp::IsCommandAllowedInOperatorMode(57600));
  EXPECT_TRUE(CVeltrixlApp::IsCommandAllowedInOperatorMode(57601));
}

TEST_F(ApplicationTest, LanguageCommandNeedsTheOperatorsYes) {
  CVeltrixlApp app;
  app.OnLanguage(ID_LANGUAGE_GERMAN);  // nobody to ask: no change
  EXPECT_EQ(app.ChosenLanguage(), ID_LANGUAGE_ENGLISH);
  ApplicationServices().AskOperator = [](UINT, UINT) { return 7; };  // No
  app.OnLanguage(ID_LANGUAGE_GERMAN);
  EXPECT_EQ(app.ChosenLanguage(), ID_LANGUAGE_ENGLISH);
  ApplicationServices().AskOperator = [](UINT, UINT) { return 6; };  // Yes
  app.OnLanguage(ID_LANGUAGE_GERMAN);
  EXPECT_EQ(app.ChosenLanguage(), ID_LANGUAGE_GERMAN);
}

TEST_F(ApplicationTest, RecentFilesHoldOnlyPartPrograms) {
  CVeltrixlApp app;
  app.AddToRecentFileList(L"/d/part.cad");
  app.AddToRecentFileList(L"/d/notes.txt");
  ASSERT_EQ(app.RecentFiles().GetSize(), 1);
  EXPECT_EQ(app.RecentFiles()[0], CString(L"/d/part.PRG"));
}

}  // namespace

#include "SOURCE/app/AppCommands.h"

namespace {

TEST_F(ApplicationTest, PrinterFromTheCommandLineAsDeviceNames) {
  CVTXCommandLineInfo info;
  info.Parse({L"/pt", L"part.prg", L"P", L"D", L"O"});
  const std::vector<BYTE> block = CreatePrinterDevNames(info);
  ASSERT_EQ(block.size(), 20u);
  EXPECT_EQ(block[0], 4);
  EXPECT_EQ(block[2], 6);
  EXPECT_EQ(block[4], 8);
  EXPECT_EQ(block[6], 0);
  EXPECT_EQ(block[8], 'D');   // the driver first
  EXPECT_EQ(block[12], 'P');  // then the printer
  CVTXCommandLineInfo none;
  EXPECT_TRUE(CreatePrinterDevNames(none).empty());
}

TEST_F(ApplicationTest, JoiningAMeetingOpensThePageOnlyAfterTheDialog) {
  CVeltrixlApp app;
  static std::vector<CString> opened;
  opened.clear();
  ApplicationServices().OpenAddress = [](const CString& address) { opened.push_back(address); };
  app.OnJoinWebMeeting();  // no dialog: nothing
  ApplicationServices().AskMeetingDetails = [](CMeetingRequest*) { return false; };
  app.OnJoinWebMeeting();  // cancelled
  EXPECT_TRUE(opened.empty());
  ApplicationServices().AskMeetingDetails = [](CMeetingRequest* r) {
    r->meeting = 1234;
    r->firstName = L"A&B";
    return true;
  };
  app.OnJoinWebMeeting();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_GE(opened[0].Find(L"?AT=JS&SN=1234&FN=A%26B&LN=&EM="), 0);
}

}  // namespace

namespace {

TEST_F(ApplicationTest, VersionTextsSplitIntoNameBuildAndKind) {
  CString name, build, kind;
  SplitVersionText(L"vtxapp.exe Dec 18 2026 release 4.2", name, build, kind);
  EXPECT_EQ(name, CString(L"vtxapp.exe"));
  EXPECT_EQ(build, CString(L"Dec 18 2026 "));
  EXPECT_EQ(kind, CString(L"release 4.2"));
  CString n2, b2 = L"kept", k2 = L"kept";
  SplitVersionText(L"driver 1.0", n2, b2, k2);
  EXPECT_EQ(n2, CString(L"driver"));
  EXPECT_EQ(b2, CString(L"kept"));
}

}  // namespace
