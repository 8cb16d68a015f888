#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "core/settings/ShellServices.h"
#include "core/settings/ResourceEnum.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"

namespace {

std::vector<std::wstring> g_warnings;

// The table section of a customisation file holding these (id, word) pairs, read back.
CResourceEnum Loaded(const std::vector<std::pair<int, int>>& entries) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << static_cast<int>(entries.size());
    for (const auto& [id, word] : entries) ar << id << word;
    ar.Close();
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  ar.SetObjectSchema(1);
  CResourceEnum loaded;
  loaded.Serialize(ar);
  return loaded;
}

CResourceEnum RoundTrip(const CResourceEnum& saved, std::initializer_list<std::pair<int, int>> extra) {
  std::vector<std::pair<int, int>> entries;
  for (const auto& [id, word] : saved.Table()) entries.push_back({static_cast<int>(id), static_cast<int>(word)});
  entries.insert(entries.end(), extra.begin(), extra.end());
  return Loaded(entries);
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
  ShellServices().resourceEnum.Warning = [](const wchar_t* t) { g_warnings.push_back(t); };
  CResourceEnum table;
  table.AddUnique(57387, 1);
  EXPECT_EQ(table.Word(57387), CMD_NEEDS_TRACKER);
  EXPECT_EQ(g_warnings, (std::vector<std::wstring>{L"Duplicate Resource ID Entry=57387"}));
  ShellServices().resourceEnum.Warning = nullptr;
}

TEST(ResourceEnum, TheTableHoldsEveryCommandTheFrameOffers) {
  CResourceEnum table;
  EXPECT_EQ(table.m_nBuiltIn, static_cast<int>(table.Table().size()));
  for (const auto& [id, word] : table.Table()) EXPECT_NE(word, 0u) << id;
  // A customisation of frame commands, a user toolbar and custom items loses nothing.
  CResourceEnum loaded = Loaded({{5407, 1}, {22920, 1}, {26000, 1}, {26150, 1}, {24058, 1}, {8855, 1}, {1207, 1},
                                  {1299, 1}, {57344, 1}, {57543, 1}, {61367, 1}, {5958, 1}, {7463, 1}, {30001, 1},
                                  {26212, 1}});
  loaded.FindObsolete();
  EXPECT_TRUE(loaded.m_obsolete.empty());
  EXPECT_TRUE(loaded.m_withdrawn.empty());
  // The machine-dependent words stay as they are.
  EXPECT_EQ(table.Word(57388), CMD_NEEDS_TRACKER);
  EXPECT_EQ(table.Word(26019), CMD_NEVER_B);
  EXPECT_EQ(table.Word(57390), 1u);
}
