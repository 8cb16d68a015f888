#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/vocabulary/Vocabulary.h"
#include "core/vocabulary/VocabularyLoader.h"
#include "core/vocabulary/VocabularyTable.h"
#include "platform/afx/StringHelpers.h"
#include "suite/resources/ResourceLibrary.h"

namespace {

std::vector<CString> g_failures;
std::vector<CString> g_missing;

class VocabularyFill : public ::testing::Test {
 protected:
  void SetUp() override {
    g_failures.clear();
    g_missing.clear();
    VocabularyReporter().ShowFillFailure = [](const CString& t) { g_failures.push_back(t); };
    VocabularyReporter().ShowLibraryMissing = [](const CString& t, const CString&) { g_missing.push_back(t); };
    ResetVocabularyFailureReport();
    StringsMapTree.RemoveAll(true);
    for (size_t i = 0; i < kStringLibraryRowsCount; ++i) kStringLibraryRows[i].object->Empty();
    for (size_t i = 0; i < kResourceLibraryRowsCount; ++i) kResourceLibraryRows[i].object->Empty();
  }
  void TearDown() override { StringsMapTree.RemoveAll(true); }

  // Points the resource folder at `dir` and makes its resource library current, as the
  // start-up does before the fill.
  void UseFolder(const std::string& dir) {
    setenv("VTX_RESOURCE_DIR", dir.c_str(), 1);
    global_Inst_ResDLL = LoadResourceLibrary(L"RESOURCE.dll");
    AfxSetResourceHandle(global_Inst_ResDLL);
  }

  // A folder with its own small tables; an empty text leaves the file out.
  std::string MakeFolder(const std::string& resource, const std::string& strings) {
    static int n = 0;
    std::string dir = ::testing::TempDir() + "vocab_" + std::to_string(getpid()) + "_" + std::to_string(++n);
    std::filesystem::create_directories(dir);
    if (!resource.empty()) std::ofstream(dir + "/resource.txt") << resource;
    if (!strings.empty()) std::ofstream(dir + "/strings.txt") << strings;
    return dir;
  }
};

}  // namespace

TEST_F(VocabularyFill, ShippedTablesFillEveryNumberedObject) {
  UseFolder(VTX_SHIPPED_TABLES);
  InitVocabulary();
  EXPECT_TRUE(g_failures.empty()) << (g_failures.empty() ? "" : AfxWideToUtf8(g_failures[0].GetString()));
  EXPECT_TRUE(g_missing.empty());
  for (size_t i = 0; i < kStringLibraryRowsCount; ++i)
    EXPECT_FALSE(kStringLibraryRows[i].object->IsEmpty()) << AfxWideToUtf8(kStringLibraryRows[i].resName);
  for (size_t i = 0; i < kResourceLibraryRowsCount; ++i)
    EXPECT_FALSE(kResourceLibraryRows[i].object->IsEmpty()) << AfxWideToUtf8(kResourceLibraryRows[i].resName);
  EXPECT_EQ(S_ES_CIRCLE, CString(L"CIRCLE"));
}

TEST_F(VocabularyFill, SharedNumbersRegisterTwoKeysAtMost) {
  UseFolder(VTX_SHIPPED_TABLES);
  InitVocabulary();
  // 5213 fills three objects: the third is not registered.
  EXPECT_EQ(StringsMapTree.Find(5213)->m_pString, &S_ES_EDGE);
  EXPECT_EQ(StringsMapTree.Find(-5213)->m_pString, &S_ES_EDGE_UPPERCASE);
  EXPECT_EQ(StringsMapTree.Find(1310)->m_pString, &S_TV_ANYORDER_EXECUTETOL);
  EXPECT_EQ(StringsMapTree.Find(-1310)->m_pString, &S_ES_ANYORDER_EXECUTETOL);
  // A single-object number has only key N after the first fill, and key -N naming the
  // same object after the second.
  EXPECT_EQ(StringsMapTree.Find(-114), nullptr);
  InitVocabulary();
  ASSERT_NE(StringsMapTree.Find(-114), nullptr);
  EXPECT_EQ(StringsMapTree.Find(-114)->m_pString, &S_ES_CIRCLE);
  EXPECT_EQ(StringsMapTree.Find(-5213)->m_pString, &S_ES_EDGE_UPPERCASE);
  EXPECT_EQ(FindVocabularyString(-114), &S_ES_CIRCLE);
}

TEST_F(VocabularyFill, WordTablesAndKeywordArraysCopyTheFilledWords) {
  UseFolder(VTX_SHIPPED_TABLES);
  InitVocabulary();
  EXPECT_STREQ(global_feature_types[2], S_ES_CIRCLE.GetString());
  EXPECT_STREQ(global_feature_types[14], S_ES_SLOT.GetString());
  EXPECT_STREQ(global_feature_types[13], L"");
  EXPECT_STREQ(global_feature_types[18], L"");
  EXPECT_STREQ(global_axis_str[0], S_ES_ZPLUS.GetString());
  EXPECT_STREQ(global_UnitDisplay[1], S_ES_MM.GetString());
  EXPECT_STREQ(global_feature_toggle, S_ES_GLOBAL_FEAT_TYPES_TOGGLE.GetString());
  EXPECT_EQ(global_hit_type_words[5], ES_EDGE);
  EXPECT_EQ(global_dimension_words[15], S_ES_SYMMETRY);
  EXPECT_TRUE(global_dimension_words[16].IsEmpty());
  EXPECT_TRUE(global_measured_feature_words[8].IsEmpty());
  EXPECT_EQ(global_dimension_axis_words[5], ES_D1);
  // Upper-case rows.
  EXPECT_EQ(ES_EDGE, CString(S_ES_EDGE).MakeUpper());
}

TEST_F(VocabularyFill, StatisticsToggleKeepsItemsZeroFiveTwoThree) {
  struct Case { const char* stored; const wchar_t* rebuilt; };
  const Case cases[] = {
      {"a\\1b\\1c\\1d\\1e\\1f", L"a\x01" L"f\x01" L"c\x01" L"d"},
      {"a", L"a\x01\x01\x01"},  // items the list lacks are empty
  };
  for (const auto& c : cases) {
    SetUp();
    UseFolder(MakeFolder("10795\tAT\n", std::string("413\t") + c.stored + "\n"));
    InitVocabulary();
    EXPECT_EQ(S_ES_STATS_OPTION_TOGGLE, CString(c.rebuilt)) << c.stored;
  }
}

TEST_F(VocabularyFill, FirstMissingStringIsShownOnceWithItsResourceName) {
  UseFolder(MakeFolder("10795\tAT\n", "114\tCIRCLE\n"));
  InitVocabulary();
  ASSERT_EQ(g_failures.size(), 1u);
  // The resource block is filled first; its first row is missing from this table.
  EXPECT_EQ(g_failures[0], CString(L"InitString: Unable to load string: SCAN_SINGLEPOINT (other failures will be ignored)"));
  EXPECT_EQ(S_ES_CIRCLE, CString(L"CIRCLE"));
  EXPECT_EQ(ES_AT, CString(L"AT"));
  // A missing upper-case row stays empty and is registered all the same.
  EXPECT_TRUE(S_ES_EDGE_UPPERCASE.IsEmpty());
  EXPECT_NE(StringsMapTree.Find(5230), nullptr);
  InitVocabulary();
  EXPECT_EQ(g_failures.size(), 1u);
}

TEST_F(VocabularyFill, MissingStringLibraryIsReportedAndTheBlockStillFilled) {
  UseFolder(MakeFolder("10795\tAT\n", ""));
  InitVocabulary();
  ASSERT_EQ(g_missing.size(), 1u);
  EXPECT_EQ(g_missing[0], CString(L"Could not load the strings dll.  Make sure that it is built and named strings.dll"));
  EXPECT_EQ(ES_AT, CString(L"AT"));
  EXPECT_TRUE(S_ES_CIRCLE.IsEmpty());
  InitVocabulary();
  EXPECT_EQ(g_missing.size(), 2u);  // reported once per fill
}
