#include <gtest/gtest.h>

#include "core/callbacks/CommandIds.h"

#include <cwchar>
#include <string>

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/helpers/FeatureIds.h"
#include "core/helpers/HelperServices.h"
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
    CommandServices().MessageBox = [](CVTXpart_program*, unsigned, const wchar_t*, unsigned) {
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

namespace {

// A command of a type whose id, feature answer, axis kind and recomputations are seen.
class Renamed : public CVTXcommand {
 public:
  Renamed(CVTXpart_program* p, int type, int feature = 0, int axis = 0)
      : CVTXcommand(p), m_type(type), m_feature(feature), m_axis(axis) {}
  int type() override { return m_type; }
  int feature() override { return m_feature; }
  int is_dim_location_axis() override { return m_axis == 1; }
  int is_dim_tp_location_axis() override { return m_axis == 2; }
  CString get_id(int, int) override { return m_id; }
  void set_id(CString id) override { m_id = id; }
  void draw_element(short) override { ++drawn; }
  int do_math(int, int) override { return ++recomputed; }
  int m_type, m_feature, m_axis;
  CString m_id = L"OLD";
  int drawn = 0, recomputed = 0;
};

int g_pasting = 0;

class UpdateIdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pasting = 0;
    HelperServices().EditWindowPasting = [](CVTXpart_program*) { return g_pasting; };
  }
  void TearDown() override {
    HelperServices().EditWindowPasting = nullptr;
    ReleaseProgramSettings(&program);
  }
  Renamed* Add(int type, int feature = 0, int axis = 0) {
    auto* c = new Renamed(&program, type, feature, axis);
    c->InsertAtEnd(0, 0);
    return c;
  }
  CVTXpart_program program;
  CProgramIdScheme& tables = *GetIdTables(&program);
};

}  // namespace

TEST_F(UpdateIdsTest, FeaturesAlignmentsAndDimensionsGetNewIds) {
  Renamed* circle = Add(206, 1);       // a feature that is a circle
  Renamed* align = Add(1);
  Renamed* location = Add(1000);
  Renamed* axis = Add(1002, 0, 1);
  Renamed* flatness = Add(1102);
  Renamed* distance = Add(1106);
  Renamed* comment = Add(170);
  Renamed* after = Add(1102);
  CString circleId, alignId, locationId;
  {
    const CProgramIdScheme saved = tables;
    create_id(&program, 31, circleId, 0);
    create_id(&program, 1, alignId, 0);
    create_id(&program, 1000, locationId, 0);
    tables = saved;
  }
  update_ids(&program, circle, comment, 1);
  EXPECT_EQ(circle->m_id, circleId);
  EXPECT_EQ(circle->drawn, 1);
  EXPECT_EQ(align->m_id, alignId);
  EXPECT_EQ(location->m_id, locationId);
  EXPECT_EQ(axis->m_id, CString(L"OLD"));  // the axis keeps its id and is recomputed
  EXPECT_TRUE(axis->bit(RECALC_NOMS));
  EXPECT_EQ(axis->recomputed, 1);
  EXPECT_TRUE(flatness->bit(RECALC_NOMS));
  EXPECT_EQ(flatness->recomputed, 1);
  EXPECT_FALSE(distance->bit(RECALC_NOMS));  // distances and angles keep their nominals
  EXPECT_EQ(comment->m_id, CString(L"OLD"));
  EXPECT_EQ(after->m_id, CString(L"OLD"));  // beyond the last command
  // Without the recompute switch every dimension recomputes its nominals.
  update_ids(&program, distance, distance, 0);
  EXPECT_TRUE(distance->bit(RECALC_NOMS));
}

TEST_F(UpdateIdsTest, ARenamingPasteKeepsTheRecordLetters) {
  Renamed* pasted = Add(31, 1);
  pasted->m_id = L"HOLE12";
  ProgramSettings(&program).ids.renamingPaste = 1;
  g_pasting = 1;
  const CString lettersBefore = tables.feature[id_shape_index(31)].letters;
  update_ids(&program, pasted, nullptr, 1);
  EXPECT_EQ(pasted->m_id.Left(4), CString(L"HOLE"));
  EXPECT_EQ(tables.feature[id_shape_index(31)].letters, lettersBefore);
}

TEST_F(UpdateIdsTest, CreateIdIntoABufferKeepsAtMost255Characters) {
  tables.alignment.letters = CString(std::wstring(300, L'A').c_str());
  wchar_t buffer[300];
  for (wchar_t& ch : buffer) ch = L'#';
  create_id(&program, 1, buffer, 0);
  EXPECT_EQ(std::wcslen(buffer), 255u);
  EXPECT_EQ(buffer[0], L'A');
  tables.alignment.letters = L"A";
  create_id(&program, 1, buffer, 0);
  EXPECT_EQ(CString(buffer), CString(L"A2"));  // the counter moved on
}
