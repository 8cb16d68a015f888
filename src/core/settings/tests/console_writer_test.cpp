#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/settings/ConsoleWriter.h"

TEST(ConsoleWriter, WritesToTheFileByTheFlagWord) {
  char tmpl[] = "/tmp/vtx_console_XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string path = dir + "/console.txt";
  {
    CConsoleWriter w;
    ASSERT_TRUE(w.OpenFile(CString(path.c_str())));
    EXPECT_EQ(w.Write(CConsoleWriter::TO_FILE, false, L"a=%d\n", 1), 4);
    EXPECT_EQ(w.Write(CConsoleWriter::TO_CONSOLE, false, L"console only\n"), 13);
    EXPECT_EQ(w.Write(CConsoleWriter::TO_FILE | CConsoleWriter::TO_CONSOLE, true, L"%s\n", L"both"), 5);
    EXPECT_EQ(w.Write(CConsoleWriter::TO_FILE, false, nullptr), -1);
  }
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "a=1\nboth\n");
  std::system(("rm -rf " + dir).c_str());
}
