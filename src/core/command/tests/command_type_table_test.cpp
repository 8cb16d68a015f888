#include <gtest/gtest.h>

#include <set>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/CommandTypeTable.h"
#include "core/command/CommandWordLists.h"
#include "core/vocabulary/Vocabulary.h"

namespace {
// The vocabulary words the checks below look for; the string library fills them at
// start-up, here the test does.
struct TableFixture : ::testing::Test {
  static void SetUpTestSuite() {
    S_ES_CONTACT = L"CONTACT";
    S_ES_VISION = L"VISION";
    S_ES_LASER = L"LASER";
    S_ES_AUTO = L"AUTO";
    S_TV_DCC_ANGLE = L"Angle Point";
    S_TV_POINTCLOUD = L"Point Cloud";
    S_ES_CIRCLE = L"CIRCLE";
    S_ES_CYLINDER = L"CYLINDER";
    InitCommandTypes();
  }
};

int Count(const CString& s, wchar_t ch) {
  int n = 0;
  for (int i = 0; i < s.GetLength(); ++i) n += s.GetString()[i] == ch;
  return n;
}
}  // namespace

TEST_F(TableFixture, RegistersEveryRowAndKeepsTheLastRowPerType) {
  const auto& t = CommandTypeTables();
  EXPECT_EQ(t.m_CommandTypes.size(), 384u);
  EXPECT_EQ(t.m_CommandTypeMap.size(), 360u);
  struct Case { int type; const wchar_t* className; const wchar_t* typeName; int colour; int groupId; };
  const Case cases[] = {
      {643, L"CVTXauto_angle", L"AUTO_ANGLE_FEATURE", 10015, 20010},      // rows 5, 6: row 6 kept
      {60, L"CVTXset_active_tip", L"SET_ACTIVE_TIP", 10013, 20024},        // rows 336, 337
      {0, L"CVTXtp_location", L"", 10001, 20000},                          // registered without names
      {1002, L"CVTXx_location", L"DIMENSION_X_LOCATION", 1000, 1000},
      {123, L"CVTXBundleAlign", L"BUNDLE_ALIGN", 10002, 20002},
  };
  for (const auto& c : cases) {
    CConfiguration r;
    ASSERT_TRUE(LookupCommandType(c.type, r)) << c.type;
    EXPECT_EQ(r.ClassName, CString(c.className)) << c.type;
    EXPECT_EQ(r.TypeName, CString(c.typeName)) << c.type;
    EXPECT_EQ(r.ColourParent, c.colour) << c.type;
    EXPECT_EQ(r.GroupId, c.groupId) << c.type;
  }
  CConfiguration r;
  LookupCommandType(643, r);
  EXPECT_EQ(r.WQ735Requirement, Need);
  EXPECT_EQ(r.RiruFunction, CString(L"GetRIRUAutoAnglePoint"));
  LookupCommandType(60, r);
  EXPECT_TRUE(r.AtTopLevel && r.InFeature);
  for (int unknown : {-1, 20, 30, 12354, 1000000}) {
    EXPECT_FALSE(LookupCommandType(unknown, r)) << unknown;
    EXPECT_FALSE(IsCommandTypeRegistered(unknown)) << unknown;
  }
  EXPECT_TRUE(IsCommandTypeRegistered(0));
}

TEST_F(TableFixture, ProbeSettersAppendTheirSuffix) {
  const auto& list = CommandTypeTables().m_CommandTypes;
  EXPECT_EQ(list[3].SummaryText, CString(L"Angle Point (CONTACT)"));  // row 4
  EXPECT_EQ(list[4].SummaryText, CString(L"Angle Point (CONTACT)"));  // row 5
  EXPECT_TRUE(list[5].SummaryText.Right(8) == CString(L" (WQ735)"));  // row 6
  EXPECT_EQ(list[284].SummaryText, CString(L"Point Cloud (VISION)"));  // row 285 forbids vision
  EXPECT_EQ(list[284].VisionRequirement, Forbid);
  EXPECT_EQ(list[5].ContactRequirement, Either);
}

TEST_F(TableFixture, WordListsFromTheRegistry) {
  EXPECT_EQ(global_major_words.GetSize(), 206);
  EXPECT_EQ(global_major_word_types.GetSize(), 206);
  EXPECT_EQ(global_auto_feat_type_ids.GetSize(), 34);
  EXPECT_EQ(global_move_type_ids.GetSize(), 8);
  EXPECT_EQ(Count(ES_AUTO_FEAT_TYPES_TOGGLE, 1), 33);
  EXPECT_EQ(Count(ES_RIRU_AUTO_FEAT_TYPES, 1), 34);
  EXPECT_EQ(Count(S_ES_MOVE_TYPES_TOGGLE, 1), 7);
  EXPECT_EQ(global_auto_feat_type_ids[0], 656u);
  EXPECT_EQ(global_auto_feat_type_words[0], CString(L"CYLINDER"));
  EXPECT_EQ(global_auto_feat_type_values[22], 6);  // 645, high point
  EXPECT_EQ(global_move_type_ids[0], 155u);

  // Sorted by keyword; equal keywords in the reverse of the build order, so the auto
  // word resolves to group type 242.
  for (int i = 1; i < global_major_words.GetSize(); ++i)
    EXPECT_LE(global_major_words[i - 1].Compare(global_major_words[i].GetString()), 0) << i;
  int firstAuto = -1;
  for (int i = 0; i < global_major_words.GetSize() && firstAuto < 0; ++i)
    if (global_major_words[i] == L"AUTO") firstAuto = i;
  ASSERT_GE(firstAuto, 0);
  EXPECT_EQ(global_major_word_types[firstAuto], 242);
  EXPECT_EQ(global_major_word_types[firstAuto + 33], 605);
}
