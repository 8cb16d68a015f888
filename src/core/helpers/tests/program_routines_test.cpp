#include "core/Globals.h"
#include "core/command/command.h"
#include "core/helpers/LegacyCommandTypes.h"
#include "core/helpers/ListSearch.h"
#include "core/helpers/ProgramRoutines.h"
#include "core/helpers/RiruOutputRules.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"

#include <gtest/gtest.h>

namespace {

TEST(LegacyCommandTypes, AutoCommandsMapToContactFeatures) {
  const int table[][2] = {{640, 602}, {641, 603}, {642, 604}, {643, 605}, {644, 606}, {645, 607},
                          {646, 614}, {647, 617}, {648, 612}, {649, 621}, {650, 618}, {651, 619},
                          {652, 622}, {654, 627}, {655, 615}, {656, 616}, {657, 613}};
  for (const auto& row : table) {
    EXPECT_EQ(MapLegacyAutoFeatureType(row[0]), row[1]) << row[0];
    EXPECT_TRUE(IsLegacyAutoFeatureType(row[0])) << row[0];
  }
  for (int other : {653, 639, 658, 602, 0, -1}) {
    EXPECT_EQ(MapLegacyAutoFeatureType(other), other);
    EXPECT_FALSE(IsLegacyAutoFeatureType(other));
  }
}

TEST(LegacyCommandTypes, OnlyColumn132IsObsolete) {
  CString name(L"unchanged");
  EXPECT_FALSE(IsObsoleteCommandType(180, name));
  EXPECT_EQ(name, CString(L"unchanged"));
  EXPECT_TRUE(IsObsoleteCommandType(181, name));
  EXPECT_EQ(name, S_TV_COL132);
}

TEST(RiruOutputRules, DecisionsFollowPassMarksAndOptions) {
  CVTXpart_program program;
  struct Case {
    int theos, fromRiru, sundel, pass, marks;
    bool outNominal, outActual, dimNominal, dimActual;
  } cases[] = {
      {0, 0, 0, 1, 0, true, false, false, true},    // pass 1 writes nominals only
      {0, 1, 1, 2, 0, false, true, false, false},   // pass 2 writes actuals only
      {1, 1, 1, 0, 0, true, false, true, false},    // theos always; actuals need a mark
      {2, 1, 1, 0, 1, true, false, true, false},    // theos by mark 0x1
      {2, 2, 1, 0, 2, false, true, false, true},    // actual by mark 0x2
      {2, 7, 1, 0, 0, false, true, false, true},    // an unknown flag value reads as 0
      {0, 1, 0, 0, 0, false, true, false, true},    // unmarked without the convention
      {0, 1, 0, 0, 1, false, false, false, false},  // marked for nominal only
  };
  for (const Case& c : cases) {
    program.Options[L"RIRUOutputTheos"].number = c.theos;
    program.Options[L"RIRUSetFromRIRUFlag"].number = c.fromRiru;
    program.Options[L"RIRUUseSundelConvention"].number = c.sundel;
    SCOPED_TRACE(testing::Message() << c.theos << c.fromRiru << c.sundel << c.pass << c.marks);
    EXPECT_EQ(riru_out_write_nominal(&program, c.pass, c.marks), c.outNominal);
    EXPECT_EQ(riru_out_write_actual(&program, c.pass, c.marks), c.outActual);
    EXPECT_EQ(riru_dim_write_nominal(&program, c.marks), c.dimNominal);
    EXPECT_EQ(riru_dim_write_actual(&program, c.marks), c.dimActual);
  }
}

TEST(ListSearch, SeparatedItemsCompareWithoutCase) {
  const wchar_t list[] = L"alpha\x01" L"Beta\x01" L"gamma";
  int index = -5;
  EXPECT_TRUE(find_list_item_index(list, L"BETA", &index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(find_list_item(list, L"Gamma"), 2);  // the last item has no separator after it
  EXPECT_EQ(find_list_item(list, L"alpha"), 0);
  EXPECT_EQ(find_list_item(list, L"alp"), -1);
  EXPECT_EQ(find_list_item(list, L"alpha\x01" L"beta"), -1);
  EXPECT_EQ(find_list_item(L"", L"x"), -1);
  EXPECT_EQ(find_list_item(nullptr, L"x"), -1);
}

TEST(ListSearch, ArraysAndListsWithRanges) {
  CStringArray array;
  array.Add(L"T1");
  array.Add(L"t2");
  array.Add(L"T2");
  EXPECT_EQ(FindStringInArray(L"T2", array), 2);  // case counts
  EXPECT_EQ(FindStringInArray(L"T3", array), -1);

  CStringList list;
  const POSITION a = list.AddTail(L"Plane");
  const POSITION b = list.AddTail(L"CIRCLE");
  const POSITION c = list.AddTail(L"circle");
  EXPECT_EQ(FindStringInList(list, L"circle", false, nullptr, nullptr), b);
  EXPECT_EQ(FindStringInList(list, L"circle", true, nullptr, nullptr), c);
  EXPECT_EQ(FindStringInList(list, L"circle", true, nullptr, b), nullptr);  // end is included, c is past it
  EXPECT_EQ(FindStringInList(list, L"CIRCLE", true, a, b), b);
  EXPECT_EQ(FindStringInList(list, L"plane", false, b, nullptr), nullptr);
}

// A hit of an older kind whose feature form is a new command.
class OldHit : public CVTXcommand {
 public:
  using CVTXcommand::CVTXcommand;
  CVTXcommand* ConvertToNewFeature() override { return hasForm ? new CVTXcommand(GetOwner()) : this; }
  bool hasForm = true;
};

TEST(ProgramRoutines, HitBecomesFeatureUnderItsUid) {
  CVTXpart_program program;
  auto* hit = new OldHit(&program);
  hit->SetUID(4242);
  CVTXcommand* feature = ConvertHitToFeature(hit);  // the hit is gone now
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(feature->get_UID(), 4242u);
  delete feature;

  auto* plain = new OldHit(&program);
  plain->hasForm = false;
  EXPECT_EQ(ConvertHitToFeature(plain), plain);
  delete plain;
  EXPECT_EQ(ConvertHitToFeature(nullptr), nullptr);
}

TEST(ProgramRoutines, AlignmentPathsExpandTheirPlaceholder) {
  AfxSetStringLoader([](UINT id, CString& text) {
    if (id == 5899) text = L"$PRG$";
    else if (id == 5247) text = L"$USER$";
    else return FALSE;
    return TRUE;
  });
  CVTXpart_program program;
  program.Path = L"/parts/";
  const CString savedUserFolder = global_recall_alignment_user_search_directory;
  global_recall_alignment_user_search_directory = L"/home/me/align/";
  CString path;
  EXPECT_EQ(ExpandAlignmentPath(path, &program, L"$prg$\\base.aln"), CString(L"/parts/base.aln"));
  EXPECT_EQ(ExpandAlignmentPath(path, &program, L"$USER$/x.aln"), CString(L"/home/me/align/x.aln"));
  EXPECT_EQ(ExpandAlignmentPath(path, &program, L"/abs/y.aln"), CString(L"/abs/y.aln"));
  EXPECT_EQ(ExpandAlignmentPath(path, &program, L"$PRG"), CString(L"$PRG"));
  EXPECT_EQ(ExpandAlignmentPath(path, &program, L"$PRG$"), CString(L"/parts/"));

  AfxSetStringLoader(nullptr);  // no placeholder texts: names stay as they are
  EXPECT_EQ(ExpandAlignmentPath(path, &program, L"$PRG$/z.aln"), CString(L"$PRG$/z.aln"));
  global_recall_alignment_user_search_directory = savedUserFolder;
}

}  // namespace
