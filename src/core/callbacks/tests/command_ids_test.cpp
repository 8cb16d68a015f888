#include <gtest/gtest.h>

#include "core/callbacks/CommandIds.h"
#include "core/command/CommandServices.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramSettings.h"

namespace {

int g_answer = 6;
int g_asked = 0;
int g_automation = 0;

class CommandIdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_answer = 6;
    g_asked = 0;
    g_automation = 0;
    CommandServices().MessageBox = [](unsigned, const wchar_t*, unsigned) {
      ++g_asked;
      return g_answer;
    };
    CommandServices().AutomationActive = [] { return g_automation; };
    CProgramIdScheme& ids = ProgramSettings(&program).ids;
    for (CIdGroup& g : ids.feature) g = CIdGroup{L"F", 20, 0};
    ids.reload = 1;
  }
  void TearDown() override {
    CommandServices().MessageBox = nullptr;
    CommandServices().AutomationActive = nullptr;
    ReleaseProgramSettings(&program);
  }
  CVTXpart_program program;
};

}  // namespace

TEST(CommandIds, SplittingIds) {
  struct Case { const wchar_t* id; bool ok; const wchar_t* letters; int number; int width; };
  const Case cases[] = {
      {L"CIR007", true, L"CIR", 7, 6}, {L"CIR7", true, L"CIR", 7, 0},  {L"  pnt12", true, L"PNT", 12, 0},
      {L"123", false, L"", 0, 0},      {L"ABC", false, L"", 0, 0},    {L"CIR0", false, L"", 0, 0},
      {L"", false, L"", 0, 0},         {L"X99999999999", false, L"", 0, 0},
  };
  for (const auto& c : cases) {
    CString letters;
    int number = 0, width = 0;
    ASSERT_EQ(SplitId(c.id, &letters, &number, &width), c.ok) << c.id;
    if (!c.ok) continue;
    EXPECT_EQ(letters, CString(c.letters)) << c.id;
    EXPECT_EQ(number, c.number) << c.id;
    EXPECT_EQ(width, c.width) << c.id;
  }
}

TEST(CommandIds, TypesSelectTheirRecords) {
  CProgramIdScheme ids;
  struct Case { int type; int kind; int family; CIdGroup* group; };
  const Case cases[] = {
      {1, 0, ID_ALIGNMENT, &ids.alignment},    {32, 0, ID_FEATURE, &ids.feature[0]},
      {31, 0, ID_FEATURE, &ids.feature[6]},    {603, 0, ID_FEATURE, &ids.feature[6]},
      {530, 0, ID_FEATURE, &ids.feature[8]},   {299, 0, -1, nullptr},
      {1108, 0, ID_DIMENSION, &ids.dimension[0]}, {1999, 0, ID_DIMENSION, &ids.dimension[5]},
      {184, 26166, ID_FCF, &ids.fcf[14]},       {2002, 0, ID_COP, &ids.cop},
      {2001, 0, -1, nullptr},                   {752, 0, ID_GROUP_START, &ids.groupStart},
  };
  for (const auto& c : cases) {
    int family = -2;
    EXPECT_EQ(IdRecordOfType(ids, c.type, c.kind, nullptr, &family), c.group) << c.type;
    EXPECT_EQ(family, c.family) << c.type;
  }
  ids.genericDimensions = 1;
  EXPECT_EQ(IdRecordOfType(ids, 1108, 0, nullptr, nullptr), &ids.dimensionGeneric);
}

TEST_F(CommandIdsTest, TypedIdLowersCountersAndAdoptsLettersOnYes) {
  CProgramIdScheme& ids = ProgramSettings(&program).ids;
  EXPECT_EQ(reset_id_count(&program, 32, L"CIR007", L"", 0), 20);
  EXPECT_EQ(ids.nextFeature[0], 7);
  EXPECT_EQ(ids.feature[0].start, 7);
  EXPECT_EQ(ids.feature[0].letters, CString(L"CIR"));
  EXPECT_EQ(ids.feature[0].length, 6);
  EXPECT_EQ(g_asked, 1);

  EXPECT_EQ(reset_id_count(&program, 32, L"cir007", L"CIR007", 0), 0);  // only the case changed
  EXPECT_EQ(reset_id_count(&program, 32, L"123", L"", 0), -1);
  EXPECT_EQ(reset_id_count(&program, 2001, L"COP1", L"", 0), -1);
}

TEST_F(CommandIdsTest, NoAndAutomationKeepTheLetters) {
  CProgramIdScheme& ids = ProgramSettings(&program).ids;
  g_answer = 7;
  reset_id_count(&program, 32, L"XY3", L"", 0);
  EXPECT_EQ(ids.feature[0].letters, CString(L"F"));
  g_answer = 6;
  g_automation = 1;
  reset_id_count(&program, 32, L"XY2", L"", 0);
  EXPECT_EQ(ids.feature[0].letters, CString(L"F"));
  EXPECT_EQ(ids.nextFeature[0], 2);
  EXPECT_EQ(g_asked, 1);
}
