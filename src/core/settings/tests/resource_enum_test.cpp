#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "core/settings/ResourceEnum.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"

namespace {

std::vector<std::wstring> g_warnings;

CResourceEnum RoundTrip(const CResourceEnum& saved, std::initializer_list<std::pair<int, int>> extra) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << static_cast<int>(saved.Table().size() + extra.size());
    for (const auto& [id, word] : saved.Table()) ar << static_cast<int>(id) << static_cast<int>(word);
    for (const auto& [id, word] : extra) ar << id << word;
    ar.Close();
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  ar.SetObjectSchema(1);
  CResourceEnum loaded;
  loaded.Serialize(ar);
  return loaded;
}

}  // namespace

TEST(ResourceEnum, SameTableFindsNothingAndOldCommandsAreObsolete) {
  CResourceEnum table;
  EXPECT_EQ(table.Word(57387), CMD_NEEDS_TRACKER);
  CResourceEnum same = RoundTrip(table, {});
  same.FindObsolete();
  EXPECT_TRUE(same.m_obsolete.empty());
  EXPECT_TRUE(same.m_withdrawn.empty());
  CResourceEnum older = RoundTrip(table, {{4711, 1}});
  older.FindObsolete();
  EXPECT_EQ(older.m_obsolete, (std::vector<UINT>{4711}));
}

TEST(ResourceEnum, DuplicateKeepsTheFirstWord) {
  g_warnings.clear();
  CResourceEnum::Warning = [](const wchar_t* t) { g_warnings.push_back(t); };
  CResourceEnum table;
  table.AddUnique(57387, 1);
  EXPECT_EQ(table.Word(57387), CMD_NEEDS_TRACKER);
  EXPECT_EQ(g_warnings, (std::vector<std::wstring>{L"Duplicate Resource ID Entry=57387"}));
  CResourceEnum::Warning = nullptr;
}

TEST(ResourceEnum, TheTableHoldsEveryCommandTheFrameOffers) {
  CResourceEnum table;
  EXPECT_EQ(table.m_nBuiltIn, static_cast<int>(table.Table().size()));
  for (const auto& [id, word] : table.Table()) EXPECT_NE(word, 0u) << id;
  // A customisation of frame commands, a user toolbar and custom items loses nothing.
  const std::pair<int, int> customised[] = {{5407, 1},  {22920, 1}, {26000, 1}, {26150, 1}, {24058, 1},
                                            {8855, 1},  {1207, 1},  {1299, 1},  {57344, 1}, {57543, 1},
                                            {61367, 1}, {5958, 1},  {7463, 1},  {30001, 1}, {26212, 1}};
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << static_cast<int>(std::size(customised));
    for (const auto& [id, word] : customised) ar << id << word;
    ar.Close();
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  ar.SetObjectSchema(1);
  CResourceEnum loaded;
  loaded.Serialize(ar);
  loaded.FindObsolete();
  EXPECT_TRUE(loaded.m_obsolete.empty());
  EXPECT_TRUE(loaded.m_withdrawn.empty());
  // The machine-dependent words stay as they are.
  EXPECT_EQ(table.Word(57388), CMD_NEEDS_TRACKER);
  EXPECT_EQ(table.Word(26019), CMD_NEVER_B);
  EXPECT_EQ(table.Word(57390), 1u);
}
