#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/settings/Terminal.h"
#include "platform/afx/StringHelpers.h"
#include "platform/registry/Registry.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx_terminal_XXXXXX";
    dir_ = mkdtemp(tmpl);
    setenv("VTX_REGISTRY_DIR", dir_.c_str(), 1);
    RegistryReset();
  }
  void TearDown() override {
    RegistryReset();
    std::system(("rm -rf " + dir_).c_str());
  }
  std::string dir_;
};

}  // namespace

TEST(TerminalFormat, OnlyAStrayPercentIsDoubled) {
  struct Case { const wchar_t* format; const wchar_t* fixed; };
  const Case cases[] = {
      {L"50% done %d", L"50%% done %d"},      // a blank after the first "%"
      {L"%.3f mm", L"%.3f mm"},               // precision
      {L"%5d|%-8s", L"%5d|%-8s"},             // width and flags
      {L"%I64d hits", L"%I64d hits"},         // 64-bit size
      {L"%lld %lf", L"%lld %lf"},
      {L"%#x", L"%#x"},
      {L"100%", L"100%%"},
      {L"a % b % c", L"a %% b % c"},          // a later stray "%" stays
      {L"no percent", L"no percent"},
  };
  for (const auto& c : cases) EXPECT_EQ(CTerminal::FixFormat(c.format), std::wstring(c.fixed)) << c.format;
}

TEST_F(TerminalTest, WritesGoNowhereWithoutFileOrWindow) {
  CTerminal t;
  EXPECT_EQ(t.PrintMessage(L"x %d\n", 1), -1);
  EXPECT_EQ(t.Printf(L"x\n"), -1);
  EXPECT_EQ(t.PutString(L"x"), -1);
  EXPECT_EQ(t.PrintMessage(nullptr), -1);
}

TEST_F(TerminalTest, FileGetsTheTracesAlsoWhilePaused) {
  CTerminal t;
  const std::string path = dir_ + "/trace.txt";
  ASSERT_EQ(t.OpenFile(CString(path.c_str())), 1);
  EXPECT_EQ(t.PrintMessage(L"SHOWERROR: %.2f %I64d 50%\n", 2.5, 1234567890123LL), 34);
  t.Show(L"Terminal Window");
  t.SetPaused(true);
  EXPECT_EQ(t.PrintMessage(L"%s\n", L"paused"), 7);
  t.CloseFile();
  const std::string text = ReadFile(path);
  const size_t firstLine = text.find('\n') + 1;  // the time stamp
  EXPECT_EQ(text.substr(firstLine), "SHOWERROR: 2.50 1234567890123 50%\npaused\n");
}

TEST_F(TerminalTest, BareNameGetsTxtInTheProgramFolderAndIsRemembered) {
  CTerminal t;
  ASSERT_EQ(t.OpenFile(L"vtx_terminal_test_log", 0, L"Option"), 1);
  EXPECT_TRUE(t.FilePath().Right(26) == L"/vtx_terminal_test_log.txt");
  t.CloseFile();
  std::remove(AfxWideToUtf8(t.FilePath().GetString()).c_str());
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\ORX\\Veltrix\\Option", 0, KEY_READ, &key), ERROR_SUCCESS);
  wchar_t value[64] = {};
  DWORD size = sizeof value, type = 0;
  ASSERT_EQ(RegQueryValueEx(key, L"DebugFile", nullptr, &type, reinterpret_cast<LPBYTE>(value), &size), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_STREQ(value, L"vtx_terminal_test_log.txt");
}

TEST_F(TerminalTest, HistoryWrapsTabsAndDropsTheOldestLine) {
  CTerminal t(300, 80);
  t.Show(L"Terminal Window");
  t.PutString(L"abcde\tX\n");
  EXPECT_EQ(t.History()[0], L"abcde   X");
  t.PutString(std::wstring(170, L'y').c_str());
  EXPECT_EQ(t.History()[1].size(), 80u);
  EXPECT_EQ(t.History()[2].size(), 80u);
  EXPECT_EQ(t.History()[3].size(), 10u);
  for (int i = 0; i < 400; ++i) t.Printf(L"line %d\n", i);
  EXPECT_EQ(t.History().size(), 300u);
  EXPECT_EQ(t.History()[298], L"line 399");
  t.Hide();
  EXPECT_EQ(t.IsShown(), 1);
  EXPECT_EQ(t.History().size(), 1u);
}

TEST_F(TerminalTest, FilterHidesUnlessTheShowTextMatches) {
  CTerminal t;
  t.Show(L"Terminal Window");
  t.SetHideText(L"SENDHIT");
  t.PutString(L"SENDHIT: a\n");
  t.PutString(L"SHOWERROR: b\n");
  t.HideAll();
  t.SetShowText(L"EXECLIST");
  t.PutString(L"OTHER\n");
  t.PutString(L"EXECLIST: c\n");
  ASSERT_EQ(t.History().size(), 3u);
  EXPECT_EQ(t.History()[0], L"SHOWERROR: b");
  EXPECT_EQ(t.History()[1], L"EXECLIST: c");
}

TEST_F(TerminalTest, PointersAreReportedOnce) {
  CTerminalPtrMap t;
  int a = 0;
  t.Show(L"Terminal Window");
  EXPECT_EQ(t.ReportPointerOnce(&a, L"cmd"), 0);
  EXPECT_EQ(t.ReportPointerOnce(&a, L"cmd"), 1);
}

TEST_F(TerminalTest, DebugFlushMakesEveryLineReachTheFile) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, L"SOFTWARE\\ORX\\Veltrix\\Option", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                           nullptr),
            ERROR_SUCCESS);
  const DWORD one = 1;
  RegSetValueEx(key, L"DebugFlush", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
  RegCloseKey(key);
  CTerminal t;
  const std::string path = dir_ + "/flushed.txt";
  ASSERT_EQ(t.OpenFile(CString(path.c_str())), 1);
  t.Printf(L"EXECLIST: line\n");
  EXPECT_NE(ReadFile(path).find("EXECLIST: line\n"), std::string::npos);  // before the file is closed
}
