#include <gtest/gtest.h>

#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/DTypeNames.h"
#include "core/command/NamedColors.h"
#include "core/command/DTypeSamples.h"
#include "core/command/DTypes.h"
#include "core/command/FlagWordArray.h"
#include "core/command/GenArray.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include <cmath>

namespace {

struct FlagCase {
  const CBitVector* flag;
  int number;
  const wchar_t* name;
};

// Every named flag sits at its fixed number: flag n is bit n-1 of the 128-bit set.
TEST(CommandFlagTable, EveryFlagHoldsExactlyItsOwnBit) {
  const FlagCase kFlags[] = {
      {&MARKED, 1, L"MARKED"},
      {&EXECUTING, 2, L"EXECUTING"},
      {&INTERNALCMD, 3, L"INTERNALCMD"},
      {&POLARBIT, 4, L"POLARBIT"},
      {&AUTODELETE, 5, L"AUTODELETE"},
      {&RIRU_MODE, 6, L"RIRU_MODE"},
      {&MARK_CALLED_ALREADY, 7, L"MARK_CALLED_ALREADY"},
      {&TEMPDELETE, 8, L"TEMPDELETE"},
      {&BREAKPOINT, 9, L"BREAKPOINT"},
      {&SBL_OWNED, 10, L"SBL_OWNED"},
      {&BADMATHOPN, 11, L"BADMATHOPN"},
      {&SBL_CATCH_ERROR, 12, L"SBL_CATCH_ERROR"},
      {&COPY_MEAS_TO_NOM, 13, L"COPY_MEAS_TO_NOM"},
      {&SKIPPED_DURING_EXECUTION, 14, L"SKIPPED_DURING_EXECUTION"},
      {&DCC_AUTO_MANUAL_PREPOSITION, 15, L"DCC_AUTO_MANUAL_PREPOSITION"},
      {&BOUND, 16, L"BOUND"},
      {&EXTERNAL, 17, L"EXTERNAL"},
      {&SLOT_MIN_MAX, 18, L"SLOT_MIN_MAX"},
      {&FILTERSET_POLAR, 19, L"FILTERSET_POLAR"},
      {&ALIGNMENT_LIST, 20, L"ALIGNMENT_LIST"},
      {&INOUT, 21, L"INOUT"},
      {&ANG_LEN, 22, L"ANG_LEN"},
      {&DCC_USE_PIN, 23, L"DCC_USE_PIN"},
      {&LINE_3D, 24, L"LINE_3D"},
      {&AUTO_MASTER, 25, L"AUTO_MASTER"},
      {&AUTO_FIND_NOMS, 26, L"AUTO_FIND_NOMS"},
      {&CHANGE_NOMS, 27, L"CHANGE_NOMS"},
      {&SHOWID, 28, L"SHOWID"},
      {&MOVEUPDATED, 29, L"MOVEUPDATED"},
      {&CHANGE_MEAS_POPUP, 30, L"CHANGE_MEAS_POPUP"},
      {&HIT_INTERIOR, 31, L"HIT_INTERIOR"},
      {&BESTFITCHANGEINPUT, 32, L"BESTFITCHANGEINPUT"},
      {&DCC_AUTO_MOVE, 33, L"DCC_AUTO_MOVE"},
      {&DCC_AUTO_PH9, 34, L"DCC_AUTO_PH9"},
      {&DCC_AUTO_CLEARANCE_PLANE, 35, L"DCC_AUTO_CLEARANCE_PLANE"},
      {&TURN_ON_TOOLC_DATUM_MODE, 36, L"TURN_ON_TOOLC_DATUM_MODE"},
      {&TURN_OFF_TOOLC_DATUM_MODE, 37, L"TURN_OFF_TOOLC_DATUM_MODE"},
      {&DCC_AUTO_READ_POS, 38, L"DCC_AUTO_READ_POS"},
      {&DCC_SINGLE_HIT_MODE, 39, L"DCC_SINGLE_HIT_MODE"},
      {&ADD_RAD, 40, L"ADD_RAD"},
      {&SUB_RAD, 41, L"SUB_RAD"},
      {&CHANGE_TARG_POPUP, 42, L"CHANGE_TARG_POPUP"},
      {&GRAPHICAL_ANALYSIS, 43, L"GRAPHICAL_ANALYSIS"},
      {&DCC_AUTO_FIND_HOLE, 44, L"DCC_AUTO_FIND_HOLE"},
      {&TEXTUAL_ANALYSIS, 45, L"TEXTUAL_ANALYSIS"},
      {&CONST_USERCHANGESIZE, 46, L"CONST_USERCHANGESIZE"},
      {&SHOWDIMID, 47, L"SHOWDIMID"},
      {&CADEQUALSPART, 48, L"CADEQUALSPART"},
      {&RECALC_NOMS, 49, L"RECALC_NOMS"},
      {&DIMENSION_UNITS, 50, L"DIMENSION_UNITS"},
      {&CIRCULAR_STRAIGHT, 51, L"CIRCULAR_STRAIGHT"},
      {&SNAP, 52, L"SNAP"},
      {&HASINTERNALPOINTS, 53, L"HASINTERNALPOINTS"},
      {&ISSEARCHID, 54, L"ISSEARCHID"},
      {&HITNOTDISPLAYED, 55, L"HITNOTDISPLAYED"},
      {&GETINTERNALPOINTS, 56, L"GETINTERNALPOINTS"},
      {&IAM_INSIDE_BASICSCAN, 57, L"IAM_INSIDE_BASICSCAN"},
      {&THICK_TYPE, 58, L"THICK_TYPE"},
      {&THICK_TYPE2, 59, L"THICK_TYPE2"},
      {&REMEASURE, 60, L"REMEASURE"},
      {&BASICSCAN_IS_INSIDE_FEATURE, 61, L"BASICSCAN_IS_INSIDE_FEATURE"},
      {&THICK_TYPE_NONE, 62, L"THICK_TYPE_NONE"},
      {&THEOVALUESFORBESTFIT, 63, L"THEOVALUESFORBESTFIT"},
      {&CONECIRCLE_HEIGHTTYPE, 64, L"CONECIRCLE_HEIGHTTYPE"},
      {&OBJECT_BEING_DUPLICATED, 65, L"OBJECT_BEING_DUPLICATED"},
      {&SHOW_AUTO_HITS, 66, L"SHOW_AUTO_HITS"},
      {&SHOW_AUTO_DETAILS, 67, L"SHOW_AUTO_DETAILS"},
      {&GATHERPRBDATA, 68, L"GATHERPRBDATA"},
      {&NOCONCENTRICCHECK, 69, L"NOCONCENTRICCHECK"},
      {&EXECUTE_BLOCK_SAVE, 70, L"EXECUTE_BLOCK_SAVE"},
      {&IS_COPY_OF_COMMAND, 71, L"IS_COPY_OF_COMMAND"},
      {&COMMAND_DUPLICATED_ELSEWHERE, 72, L"COMMAND_DUPLICATED_ELSEWHERE"},
      {&LOADCOLUMN_MOVE_COMMAND, 73, L"LOADCOLUMN_MOVE_COMMAND"},
      {&AUTO_ON_ERROR, 74, L"AUTO_ON_ERROR"},
      {&VOID_DETECTION, 75, L"VOID_DETECTION"},
      {&IAM_INSIDE_AUTOFEATURE, 76, L"IAM_INSIDE_AUTOFEATURE"},
      {&TAKEHIT_USING_CENTERING, 77, L"TAKEHIT_USING_CENTERING"},
      {&CONECONVEX, 78, L"CONECONVEX"},
      {&REGENHITS_AFTEREXEC, 79, L"REGENHITS_AFTEREXEC"},
      {&HALFWAYUNDONECOMMAND, 80, L"HALFWAYUNDONECOMMAND"},
      {&COMPUTEDEVIATIONPERPENTOCENTERLINE, 81, L"COMPUTEDEVIATIONPERPENTOCENTERLINE"},
      {&RECALCULATE_INOUT, 82, L"RECALCULATE_INOUT"},
      {&GATHERPRBDATAFAST, 83, L"GATHERPRBDATAFAST"},
      {&FEATURE_NOT_MODELED_IN_SURFACE, 84, L"FEATURE_NOT_MODELED_IN_SURFACE"},
      {&FINDNOMS_OVERRIDE_PIERCE_OP, 85, L"FINDNOMS_OVERRIDE_PIERCE_OP"},
      {&PLANEDISPLAY, 86, L"PLANEDISPLAY"},
      {&FILTERSET_SPLINE, 87, L"FILTERSET_SPLINE"},
      {&FEATURE_IS_KNOWN_QUALTOOL, 88, L"FEATURE_IS_KNOWN_QUALTOOL"},
      {&SHOW_PATH, 89, L"SHOW_PATH"},
      {&EXECUTED_OUT_OF_ORDER, 90, L"EXECUTED_OUT_OF_ORDER"},
      {&SKIPPED_DURING_EXECUTION_BECAUSE_INPUT_SKIPPED, 91, L"SKIPPED_DURING_EXECUTION_BECAUSE_INPUT_SKIPPED"},
      {&USE_ALTERNATE_NC_INTERFACE_LIST, 92, L"USE_ALTERNATE_NC_INTERFACE_LIST"},
      {&WAIT_UNTIL_EXECUTED, 93, L"WAIT_UNTIL_EXECUTED"},
      {&BASICSCAN_PROBECOMPOFF, 94, L"BASICSCAN_PROBECOMPOFF"},
      {&BASICSCAN_PROBECOMPOFFWITHFINDNOMS, 95, L"BASICSCAN_PROBECOMPOFFWITHFINDNOMS"},
      {&PROBEQUAL_USING_NATIVE_TIPQUAL, 96, L"PROBEQUAL_USING_NATIVE_TIPQUAL"},
      {&PROBEQUAL_USING_RENISHAW_ALGORITHM, 97, L"PROBEQUAL_USING_RENISHAW_ALGORITHM"},
      {&ROUND_OR_SQUARE_SLOT, 98, L"ROUND_OR_SQUARE_SLOT"},
      {&TAKE_SAMPLE_HIT_USING_DCC, 99, L"TAKE_SAMPLE_HIT_USING_DCC"},
      {&HIDE_IF_BASIC_OWNED, 100, L"HIDE_IF_BASIC_OWNED"},
      {&HIDE_IF_GROUP_OWNED, 101, L"HIDE_IF_GROUP_OWNED"},
      {&PATH_OPTIMIZER_VECTOR_FLIP, 102, L"PATH_OPTIMIZER_VECTOR_FLIP"},
      {&QS_SELECTED, 103, L"QS_SELECTED"},
      {&COMMAND_TRACKS_ERRORS, 104, L"COMMAND_TRACKS_ERRORS"},
      {&COMMAND_MISSED_HIT, 105, L"COMMAND_MISSED_HIT"},
      {&COMMAND_UNEXPECTED_HIT, 106, L"COMMAND_UNEXPECTED_HIT"},
      {&COMMAND_EXPECTS_MISS, 107, L"COMMAND_EXPECTS_MISS"},
      {&THICK_TYPE_NONE2, 108, L"THICK_TYPE_NONE2"},
      {&PIN_NEST_POSITION_IS_FROM_CAD, 109, L"PIN_NEST_POSITION_IS_FROM_CAD"},
      {&THICK_TYPE3, 110, L"THICK_TYPE3"},
      {&GROUP_OWNED, 111, L"GROUP_OWNED"},
      {&PROBE_TOOLBOX, 112, L"PROBE_TOOLBOX"},
      {&NO_APPROACH_VECTOR_FLIP, 113, L"NO_APPROACH_VECTOR_FLIP"},
      {&RECALC_PART_PROGRAM, 114, L"RECALC_PART_PROGRAM"},
      {&BUNDLE_BEEN_EXECUTED, 115, L"BUNDLE_BEEN_EXECUTED"},
      {&SUBROUTINE_OWNED, 116, L"SUBROUTINE_OWNED"},
      {&PIN_NEST_ADJUSTMENT_NEEDED, 117, L"PIN_NEST_ADJUSTMENT_NEEDED"},
      {&SHOW_COMMAND_IN_MACHINE_COORDINATES, 118, L"SHOW_COMMAND_IN_MACHINE_COORDINATES"}};
  static_assert(sizeof(kFlags) / sizeof(kFlags[0]) == 118);
  for (const FlagCase& c : kFlags) {
    EXPECT_EQ(*c.flag, CBitVector(c.number)) << c.number;
    EXPECT_EQ(c.flag->FlagNumber(), c.number);
    int bits = 0;
    for (int n = 1; n <= 128; ++n) bits += c.flag->Intersects(CBitVector(n)) ? 1 : 0;
    EXPECT_EQ(bits, 1) << c.number;
  }
  EXPECT_EQ(NO_FLAGS, CBitVector());
}

TEST(DTypeNames, NamesAndNumbersFollowTheTable) {
  struct Case {
    const wchar_t* name;
    int code;
  };
  const Case kNames[] = {
      {L"ID", 2},          {L"REF_ID", 3},           {L"RMEASFEATID", 69}, {L"AXIS", 132},
      {L"PRECISION", 175}, {L"GAP_ONLY_TYPE", 183},  {L"COMMENT_FIELD", 189},
      {L"SCREEN_CAPTURE_SCALE", 502}, {L"RMEASFEATIDZ", 526}, {L"SCREEN_CAPTURE_TYPE", 535},
      {L"FIXTURE_TOL", 465}, {L"EMBEDDED_REPORT", 826},
  };
  for (const Case& c : kNames) {
    EXPECT_EQ(DTypeNameToNumber(c.name), c.code) << c.code;
    EXPECT_EQ(DTypeNumberToName(c.code), c.name) << c.code;
  }
  // Case matters; codes without a name, 0, 1 and codes past the list have none.
  EXPECT_EQ(DTypeNameToNumber(L"precision"), 0);
  EXPECT_EQ(DTypeNameToNumber(L"NINGUNO_TIPO"), 0);
  EXPECT_EQ(DTypeNameToNumber(L"STATIC_TOGGLE"), 0);
  EXPECT_EQ(DTypeNameToNumber(L"323"), 0);
  for (int code : {0, 1, 323, 325, 326, 327, 495, 827, -1}) EXPECT_TRUE(DTypeNumberToName(code).IsEmpty()) << code;
}

TEST(NamedColors, ColoursAndTheirNames) {
  struct Case {
    int r, g, b;
    const wchar_t* text;
  };
  const Case kCases[] = {
      {0, 255, 255, L"cyan"},        {255, 0, 255, L"magenta"},     {240, 248, 255, L"aliceblue"},
      {1, 2, 3, L"#010203"},         {100, 149, 237, L"cornflower"}, {211, 211, 211, L"lightgrey"},
      {128, 128, 128, L"gray"},      {255, 254, 253, L"#FFFEFD"},
  };
  for (const Case& c : kCases) EXPECT_EQ(ColorToText(RGB(c.r, c.g, c.b)), c.text) << c.text;
  EXPECT_EQ(GetNamedColorName(0), L"aliceblue");
  EXPECT_EQ(GetNamedColorName(139), L"yellowgreen");
  EXPECT_EQ(GetNamedColorValue(139), static_cast<DWORD>(RGB(154, 205, 50)));
  EXPECT_TRUE(GetNamedColorName(140).IsEmpty());
  for (int i = 1; i < NAMED_COLOR_COUNT; ++i)
    EXPECT_LT(CString(global_NamedColors[i - 1].name), CString(global_NamedColors[i].name)) << i;
}

TEST(DTypeSamples, FixedSamplesAndTheirForms) {
  struct Case {
    int code;
    const wchar_t* sample;
    bool evaluated;
  };
  const Case kCases[] = {{0, L"ERROR", false},        {1, L"Feature Type", false}, {2, L"F1", false},
                         {39, L"TOGGLESTR(-379, 0)", true}, {88, L"Unused", false}, {131, L"LOADSTR(-95)", true},
                         {474, L"<--", false},        {825, L"-", false},           {826, L"1", false}};
  for (const Case& c : kCases) {
    EXPECT_EQ(GetDTypeSample(c.code), c.sample) << c.code;
    EXPECT_EQ(IsEvaluatedDTypeSample(GetDTypeSample(c.code)), c.evaluated) << c.code;
  }
  EXPECT_EQ(GetDTypeSample(827), L"ERROR");
  EXPECT_EQ(GetDTypeSample(-1), L"ERROR");
  EXPECT_FALSE(IsEvaluatedDTypeSample(L"togglestr(1,2)"));  // letter case matters
  for (int code = 0; code < DTYPE_SAMPLE_COUNT; ++code) EXPECT_FALSE(GetDTypeSample(code).IsEmpty()) << code;
}

TEST(FlagWordArray, FlagsAcrossWords) {
  const CFlagWordArray f33 = CFlagWordArray::InitFlagArray(33);
  ASSERT_EQ(f33.Words.size(), 2u);
  EXPECT_EQ(f33.Words[1], 1u);
  EXPECT_TRUE(CFlagWordArray::InitFlagArray(0).IsEmpty());
  EXPECT_TRUE(CFlagWordArray::InitFlagArray(119).IsEmpty());
  CFlagWordArray a = CFlagWordArray::InitFlagArray(1), b = a;
  b.Words.push_back(0);  // a longer array with a zero word compares equal
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  a |= f33;
  EXPECT_TRUE(a.Intersects(f33));
  a.SetFlags(f33, false);
  EXPECT_FALSE(a.Intersects(f33));
  EXPECT_EQ(a.Words.size(), 2u);
  a &= CFlagWordArray::InitFlagArray(2);
  EXPECT_TRUE(a.IsEmpty());
}

TEST(GenArray, SizesItemsAndRecords) {
  CVTXGenArray g(sizeof(double), 4);  // a grow-by below 16 is raised
  ASSERT_EQ(g.SetSize(20), 1);
  EXPECT_EQ(g.GetAllocSize(), 32);
  for (int i = 0; i < 20; ++i) {
    const double v = i;
    g.SetItem(i, &v);
  }
  g.SetSize(5);
  g.SetSize(10);
  EXPECT_EQ(*static_cast<double*>(g.GetItemPtr(7)), 7.0);  // kept from before
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    g.Serialize(ar);
    ar.Close();
  }
  mem.SeekToBegin();
  CVTXGenArray back;
  CArchive ar(&mem, CArchive::load);
  back.Serialize(ar);
  EXPECT_EQ(back.GetSize(), 10);
  EXPECT_EQ(back.GetElementSize(), static_cast<int>(sizeof(double)));
  EXPECT_EQ(*static_cast<double*>(back.GetItemPtr(9)), 9.0);
  EXPECT_EQ(back.GetItemPtr(10), nullptr);
}

TEST(DTypeValues, WholeNumbersPrintAtTheirWidth) {
  struct Case { int value, width; const wchar_t* text; };
  const Case cases[] = {{5, 3, L"  5"}, {5, 0, L"5"}, {-12, 5, L"  -12"}, {1234, 2, L"1234"}};
  for (const Case& c : cases) {
    D_TYPES::D_TYPELong v(c.value, c.width);
    CString text;
    v.GetText(text);
    EXPECT_EQ(text, c.text) << c.value << "," << c.width;
  }
  D_TYPES::D_TYPELong v(1, 0);
  v.SetValue(42);
  EXPECT_EQ(v.GetValue(), 42);
}

TEST(GenArray, RemoveRangeClosesTheGap) {
  struct Case { int from, n, result; std::vector<int> left; };
  const Case cases[] = {
      {1, 3, 1, {0, 4}},
      {1, -1, 1, {0}},
      {3, 9, 1, {0, 1, 2}},   // a range past the end stops there
      {0, 5, 1, {}},
      {5, 1, 0, {0, 1, 2, 3, 4}},  // start not below the count
      {-1, 1, 0, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    CVTXGenArray g(sizeof(int), 16);
    for (int i = 0; i < 5; ++i) g.Add(&i);
    EXPECT_EQ(g.RemoveRange(c.from, c.n), c.result) << c.from << "," << c.n;
    ASSERT_EQ(g.GetSize(), static_cast<int>(c.left.size())) << c.from << "," << c.n;
    for (size_t i = 0; i < c.left.size(); ++i) EXPECT_EQ(*static_cast<int*>(g.GetItemPtr(int(i))), c.left[i]);
  }
}

TEST(Arcs, AnglesAndRectangles) {
  const double deg = M_PI / 180.0;
  EXPECT_TRUE(AngleInArc(350 * deg, 10 * deg, 5 * deg));
  EXPECT_FALSE(AngleInArc(350 * deg, 10 * deg, 20 * deg));
  EXPECT_TRUE(AngleInArc(0, 0, 3.0));
  CDoubleRect r{1, 3, 2, 6, 9};
  EXPECT_EQ(RectCentre(r).x, 2.0);
  EXPECT_EQ(RectCentre(r).y, 4.0);
  EXPECT_EQ(RectCentre(r).z, 9.0);
  EXPECT_FALSE(RectIsZero(r));
  RectClear(r);
  EXPECT_TRUE(RectIsZero(r));
}

}  // namespace
