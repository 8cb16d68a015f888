#include <gtest/gtest.h>

#include <cstdlib>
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
