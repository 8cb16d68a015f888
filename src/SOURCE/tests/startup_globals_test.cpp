#include <gtest/gtest.h>

#include <set>
#include <span>
#include <vector>

#include "AUTOFEAT/NoPoint.h"
#include "EDITORS/FindReplaceMessages.h"
#include "ENABLE/EnableMessages.h"
#include "MENU/KeypadFonts.h"
#include "SOURCE/MenuBarGlobals.h"
#include "ZELOS/PdfOutputGlobals.h"
#include "ZELOS/TemplatePickerGlobals.h"
#include "controls/ControlTexts.h"
#include "core/files/FileFormatNames.h"
#include "core/helpers/ProgramPaths.h"
#include "core/settings/IdSettingKeys.h"
#include "fixtures/FixtureColumnKinds.h"
#include "laser/LaserTexts.h"
#include "platform/win/RegisterWindowMessage.h"
#include "probes/QualificationFeatureNames.h"
#include "probes/VisionQualificationKeys.h"
#include "riru/RiruSensorForms.h"
#include "vision/FovCalibrationTexts.h"

namespace {

struct MessageCase {
  UINT number;
  const wchar_t* name;
};

TEST(StartupMessages, EveryGlobalHoldsTheNumberOfItsName) {
  const MessageCase cases[] = {
      {global_TreeFindReplaceMessage, L"commdlg_FindReplace"},
      {global_EditWinFindReplaceMessage, L"commdlg_FindReplace"},
      {global_MenuBarGetMenu, L"CMenuBar::WM_GETMENU"},
      {global_MenuBarSetMenuNull, L"CMenuBar::MB_SET_MENU_NULL"},
      {EnableOpenMessage, L"EnableOpenMessage"},
      {EnablePrinterChanged, L"EnablePrinterChanged"},
  };
  std::set<UINT> numbers;
  for (const auto& c : cases) {
    EXPECT_GE(c.number, 0xC000u) << c.name;
    EXPECT_EQ(RegisterWindowMessage(c.name), c.number) << c.name;
    numbers.insert(c.number);
  }
  // The two find-and-replace globals share one number; the other names have their own.
  EXPECT_EQ(global_TreeFindReplaceMessage, global_EditWinFindReplaceMessage);
  EXPECT_EQ(numbers.size(), 5u);
}

struct TextCase {
  const CString& global;
  const wchar_t* value;
};

TEST(StartupGlobals, TextsHoldTheirStartValues) {
  const TextCase cases[] = {
      {FLtrsKey, L"FLtrs"},
      {FStartKey, L"FStart"},
      {FLengthKey, L"FLength"},
      {DLtrsKey, L"DLtrs"},
      {DStartKey, L"DStart"},
      {DLengthKey, L"DLength"},
      {FetIDGenericKey, L"FetIDGeneric"},
      {FLtrs0Key, L"FLtrs0"},
      {FStart0Key, L"FStart0"},
      {FLength0Key, L"FLength0"},
      {DimIDGenericKey, L"DimIDGeneric"},
      {DLtrs0Key, L"DLtrs0"},
      {DStart0Key, L"DStart0"},
      {DLength0Key, L"DLength0"},
      {ALtrs0Key, L"ALtrs0"},
      {AStart0Key, L"AStart0"},
      {ALength0Key, L"ALength0"},
      {global_KeypadTextFont, L"Microsoft Sans Serif"},
      {global_KeypadSymbolFont, L"WingDings"},
      {global_KeypadSkinFile, L"Mac.skn"},
      {global_ReportListIndent, L"  "},
      {global_ParfocalUnavailable,
       L"Parfocal/Parcentric calibration unavailable because selected lamp is not calibrated"},
      {ProbeQualVisionAngleStartKey, L"ProbeQualVisionAngleStart"},
      {ProbeQualVisionAngleEndKey, L"ProbeQualVisionAngleEnd"},
      {ProbeQualVisionZonesKey, L"ProbeQualVisionZones"},
      {ProbeQualVisionZonesCoveragePercentKey, L"ProbeQualVisionZonesCoveragePercent"},
      {ProbeQualVisionZSamplesKey, L"ProbeQualVisionZSamples"},
      {ProbeQualVisionXYIllumKey, L"ProbeQualVisionXYIllum"},
      {ProbeQualVisionZIllumKey, L"ProbeQualVisionZIllum"},
      {ProbeQualVisionXYIllumPercentKey, L"ProbeQualVisionXYIllumPercent"},
      {ProbeQualVisionZIllumPercentKey, L"ProbeQualVisionZIllumPercent"},
      {ProbeToolOnTableKey, L"ProbeToolOnTable"},
      {global_NameLetters, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {global_CloudOperatorListFormat, L"%-18s %d"},
      {global_CloudSourceListFormat, L"%-18s %d"},
      {global_TemplatePickerListFile, L"TemplRepPickerList.dat"},
      {global_EmptyRuleText, L""},
      {global_MeasuredFromHitsRule, L"ID = STATIC_TOGGLE LOADSTR(IDS_AFET_MEAS_FROM_HITS, N_HITS)"},
      {global_BuiltFromFeaturesRule, L"ID = STATIC_TOGGLE LOADSTR(IDS_ES_BUILT_FROM_FEATURES, N_HITS)"},
      {global_PdfPrinterName, L"Veltrix 250 Converter"},
      {global_PdfOutputText, L""},
      {global_RingCircleName, L"CIRDATA_"},
      {global_VisionZName, L"VP_Z_"},
      {global_VisionToolMovedName, L"_VISIONTOOLMOVED"},
      {global_MeasSurfPointName, L"MEASSURFPNT"},
      {global_RingCircleMovedName, L"CIRDATA_MOVED_"},
      {global_RingCircleUnmovedName, L"CIRDATA_UNMOVED_"},
      {global_FileNumberFormat, L"%d"},
      {global_FileTimeScanFormat, L"%d"},
      {global_FileMorningDesignator, L"AM"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.global, CString(c.value)) << c.value;
  EXPECT_EQ(global_TemplatePickerFolder, GetUserPath() + L"/");
}

// Word tables indexed by number: the words at their places, empty places empty.
struct WordTableCase {
  const char* name;
  std::span<const CString> table;
  std::vector<const wchar_t*> words;
};

TEST(StartupGlobals, WordTablesHoldTheirWordsInOrder) {
  const WordTableCase cases[] = {
      {"pixel locators",
       std::span<const CString>(global_PixelLocatorPrefixes),
       {L"Default_", L"Circle_", L"Plane_", L"EdgePoint_", L"FlushAndGap_", L"Line_", L"SquareSlot_", L"RoundSlot_",
        L"Sphere_", L"SurfacePoint_", L""}},
      {"fixture columns",
       std::span<const CString>(global_FixtureColumnKinds),
       {L"EMPTY", L"QX1", L"QX2", L"QX3", L"QX5", L"QX6", L"QX7", L"QX8", L"QY1", L"QY2", L"QY3", L"QY4", L"QY5",
        L"QY6", L"QX9", L"QX4"}},
      {"export formats",
       std::span<const CString>(global_ExportFormatNames),
       {L"RIRU", L"IGES", L"STEP AP203", L"STEP AP214", L"VDAFS", L"DXF/DWG", L"STL", L"BASIC", L"GENERIC", L"DES",
        L"DATAVIEW", L"", L""}},
      {"riru sensor forms",
       std::span<const CString>(&global_RiruSensorForms[0][0], RIRU_SENSOR_FORMS * RIRU_SENSOR_WORDS),
       {L"PROBE", L"INDEX", L"CART", L"",    L"",  L"",    L"",    L"",    L"",   L"DIAM", L"",      //
        L"PROBE", L"INDEX", L"POL",  L"A",   L"B", L"",    L"",    L"",    L"",   L"DIAM", L"",      //
        L"PROBE", L"INDEX", L"VEC",  L"",    L"",  L"",    L"",    L"",    L"",   L"",     L"DIAM",  //
        L"PROBE", L"INDEX", L"S",    L"VEC", L"",  L"",    L"",    L"",    L"DIAM", L"",   L"",      //
        L"PROBE", L"INDEX", L"S",    L"CART", L"", L"",    L"",    L"DIAM", L"",  L"",     L""}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.table.size(), c.words.size()) << c.name;
    for (size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(c.table[i], CString(c.words[i])) << c.name << " " << i;
  }
}

TEST(StartupGlobals, ImportFormatNamesSitAtTheirFormatNumbers) {
  struct Case {
    int number;
    const wchar_t* name;
  };
  const Case named[] = {
      {0, L"IGES"},         {1, L"IGES (Alternate)"}, {2, L"DXF/DWG"},  {3, L"STEP"},
      {4, L"VDAFS"},        {5, L"CAD"},              {6, L"XYZ"},      {8, L"STL"},
      {9, L"XYZCOP"},       {15, L"DES"},             {16, L"RIRU"},    {17, L"Varsen RIRU"},
      {18, L"OSTEN"},       {19, L"KDRX"},            {30, L"BRAKO"},   {31, L"Inspection Plan"},
      {32, L"QUORVEL"},     {34, L"METROLOG"},        {35, L"ALL"},
  };
  std::set<int> numbers;
  for (const auto& c : named) {
    EXPECT_EQ(global_ImportFormatNames[c.number], CString(c.name)) << c.number;
    numbers.insert(c.number);
  }
  for (int n = 0; n < IMPORT_FORMATS; ++n)
    if (!numbers.count(n)) EXPECT_TRUE(global_ImportFormatNames[n].IsEmpty()) << n;
}

TEST(StartupGlobals, NumbersHoldTheirStartValues) {
  EXPECT_EQ(global_AFNoPoint.x, 100000000.0);
  EXPECT_EQ(global_AFNoPoint.y, 100000000.0);
  EXPECT_EQ(global_AFNoPoint.z, 100000000.0);
  EXPECT_EQ(global_MenuBarBorderCX, 2);
  EXPECT_EQ(global_MenuBarBorderCY, 2);
}

}  // namespace
