#include "suite/resources/ResourceLibrary.h"
#include "suite/resources/StringTable.h"

#include "platform/afx/CString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A resource folder of its own for each test.
class ResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vtx-resources-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    m_dir = tmpl;
    ::setenv("VTX_RESOURCE_DIR", tmpl, 1);
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    fs::remove_all(m_dir);
    ::unsetenv("VTX_RESOURCE_DIR");
  }
  void Write(const char* name, const std::string& text) { std::ofstream(fs::path(m_dir) / name) << text; }

  std::string m_dir;
};

std::wstring Load(HINSTANCE h, UINT id, int max = 256) {
  wchar_t buf[256];
  const int n = LoadString(h, id, buf, max);
  EXPECT_EQ(static_cast<size_t>(n), std::wcslen(buf)) << id;
  return buf;
}

}  // namespace

TEST_F(ResourceTest, TablesReadTextsWithTheirEscapes) {
  struct Case {
    const char* line;
    UINT id;
    const wchar_t* text;
  };
  const Case kCases[] = {
      {"1\tPLANE", 1, L"PLANE"},
      {"2\tOFF\\1ON\\1AUTO", 2, L"OFF\x01ON\x01" L"AUTO"},
      {"3\tFirst line\\nsecond\\tcolumn\\r", 3, L"First line\nsecond\tcolumn\r"},
      {"4\tC:\\\\Probes\\\\", 4, L"C:\\Probes\\"},
      {"5\t  spaces kept  ", 5, L"  spaces kept  "},
      {"6\tCaf\xc3\xa9 \\u00e9\\u4E2D # not a comment", 6, L"Caf\u00e9 \u00e9\u4e2d # not a comment"},
      {"65535\tlast number", 65535, L"last number"},
      {"7\tends in CR\r", 7, L"ends in CR"},  // a file with Windows line ends
  };
  std::string text = "# comment\n\n@language\t8630\n";
  for (const auto& c : kCases) text += std::string(c.line) + "\n";
  Write("resource.txt", text);

  HINSTANCE h = LoadResourceLibrary(L"RESOURCE.dll");
  ASSERT_NE(h, nullptr);
  for (const auto& c : kCases) EXPECT_EQ(Load(h, c.id), c.text) << c.line;
  EXPECT_EQ(ResourceLibraryLanguage(h), 8630);
  FreeResourceLibrary(h);
}

TEST_F(ResourceTest, MalformedLinesAreReportedAndSkipped) {
  Write("strings.txt",
        "10\tfirst\n"
        "no tab here\n"
        "x1\tnot a number\n"
        "70000\ttoo large\n"
        "11\tbad \\q escape\n"
        "12\tcut \\u12\n"
        "10\tsecond text for 10\n"
        "@language\tEnglish\n"
        "13\tgood\n");
  ::testing::internal::CaptureStderr();
  HINSTANCE h = LoadResourceLibrary(L"strings.dll");
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(h, nullptr);
  for (int line : {2, 3, 4, 5, 6, 7, 8})
    EXPECT_NE(err.find("strings.txt:" + std::to_string(line) + ":"), std::string::npos) << line << "\n" << err;
  EXPECT_EQ(Load(h, 10), L"first");
  EXPECT_EQ(Load(h, 13), L"good");
  EXPECT_EQ(Load(h, 11), L"");
  EXPECT_EQ(ResourceLibraryLanguage(h), 0);
  FreeResourceLibrary(h);
}

TEST_F(ResourceTest, LoadStringCutsToTheBufferAndRefusesUnknownNumbers) {
  Write("resource.txt", "1\tABCDEF\n2\t\n");
  HINSTANCE h = LoadResourceLibrary(L"RESOURCE");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Load(h, 1, 4), L"ABC");
  EXPECT_EQ(Load(h, 1, 1), L"");
  EXPECT_EQ(Load(h, 2), L"") << "an empty text counts as missing";
  EXPECT_EQ(Load(h, 99), L"");
  wchar_t buf[8] = L"junk";
  EXPECT_EQ(LoadString(h, 1, buf, 0), 0);
  EXPECT_EQ(LoadString(nullptr, 1, buf, 8), 0);
  EXPECT_EQ(buf[0], 0);
  FreeResourceLibrary(h);
  EXPECT_EQ(LoadString(h, 1, buf, 8), 0) << "a freed library has no texts";
}

TEST_F(ResourceTest, LibrariesAreFoundByNameAndCountedLikeModules) {
  Write("resource.txt", "1\tfrom the resource library\n");
  EXPECT_EQ(LoadResourceLibrary(L"Missing.dll"), nullptr);
  EXPECT_EQ(LoadResourceLibrary(L""), nullptr);
  HINSTANCE a = LoadResourceLibrary(L"RESOURCE.dll");
  HINSTANCE b = LoadResourceLibrary(L"resource");
  HINSTANCE c = LoadResourceLibrary((std::wstring(m_dir.begin(), m_dir.end()) + L"/resource.txt").c_str());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  EXPECT_TRUE(FreeResourceLibrary(a));
  EXPECT_TRUE(FreeResourceLibrary(a));
  EXPECT_EQ(Load(a, 1), L"from the resource library") << "one reference is left";
  EXPECT_TRUE(FreeResourceLibrary(a));
  EXPECT_FALSE(FreeResourceLibrary(a));
}

TEST_F(ResourceTest, CStringLoadsFromTheCurrentModule) {
  Write("resource.txt", "1\tfrom RESOURCE\n2\tonly in RESOURCE\n");
  Write("strings.txt", "1\tfrom strings\n");
  HINSTANCE resource = LoadResourceLibrary(L"RESOURCE.dll");
  HINSTANCE strings = LoadResourceLibrary(L"strings.dll");
  ASSERT_TRUE(resource && strings);

  CString text;
  EXPECT_FALSE(text.LoadString(1)) << "no current module yet";
  AfxSetResourceHandle(resource);
  EXPECT_EQ(AfxGetResourceHandle(), resource);
  EXPECT_TRUE(text.LoadString(1));
  EXPECT_STREQ(text.GetString(), L"from RESOURCE");
  AfxSetResourceHandle(strings);
  EXPECT_TRUE(text.LoadString(1));
  EXPECT_STREQ(text.GetString(), L"from strings");
  EXPECT_FALSE(text.LoadString(2));
  AfxSetResourceHandle(resource);
  EXPECT_TRUE(text.LoadString(2));
  EXPECT_STREQ(text.GetString(), L"only in RESOURCE");
  FreeResourceLibrary(strings);
  FreeResourceLibrary(resource);
}

TEST_F(ResourceTest, TheShippedTablesLoadCleanly) {
  ::setenv("VTX_RESOURCE_DIR", VTX_SHIPPED_TABLES, 1);
  ::testing::internal::CaptureStderr();
  HINSTANCE resource = LoadResourceLibrary(L"RESOURCE.dll");
  HINSTANCE strings = LoadResourceLibrary(L"strings.dll");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(resource && strings);
  EXPECT_EQ(ResourceLibraryLanguage(resource), 8628);
  EXPECT_EQ(ResourceLibraryLanguage(strings), 8628);
  EXPECT_EQ(Load(resource, 3020), L"Option");
  EXPECT_EQ(Load(strings, 114), L"CIRCLE");
  EXPECT_EQ(Load(strings, 386), L"OFF\x01ON");
  FreeResourceLibrary(strings);
  FreeResourceLibrary(resource);
}
