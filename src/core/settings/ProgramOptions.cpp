#include "core/settings/ProgramOptions.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

#include "core/Globals.h"
#include "core/callbacks/ProbeKinds.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/ProgramPaths.h"
#include "core/program/part_program.h"
#include "core/settings/IdLetterSettings.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/ProgramSettingsBlock.h"
#include "core/settings/SettingReads.h"
#include "core/vocabulary/AppGlobals.h"
#include "core/helpers/MachineKinds.h"

namespace {

int Int(UINT section, UINT key, int def) { return VTXGetProfileInt(AfxLoadString(section), AfxLoadString(key), def); }
int Int(LPCWSTR section, LPCWSTR key, int def) { return VTXGetProfileInt(section, key, def); }

void Bit(DWORD& word, DWORD bit, int value) { word = value ? (word | bit) : (word & ~bit); }

double LeadingNumber(const CString& text) { return std::wcstod(text.GetString(), nullptr); }

CString WithTrailingSeparator(CString folder) {
  if (!folder.IsEmpty() && folder.Right(1) != L"\\") folder += L"\\";
  return folder;
}

CString PerMachine(CVTXpart_program* program, LPCWSTR section) {
  CString s(section);
  if (ProgramOptionServices().MachineSuffix) s += ProgramOptionServices().MachineSuffix(program);
  return s;
}

double UnitsPerInch(CVTXpart_program* program) { return program && program->InchFactor > 0 ? program->InchFactor : 1.0; }

void ReadAutoTrigger(CVTXpart_program* program, CProgramSettings& p, LPCWSTR section) {
  const double d = LeadingNumber(VTXGetProfileString(section, L"AutoTriggerDist", L"2.54"));
  p.auto_trigger_distance = d == 0 ? UnitsPerInch(program) * 0.1 : d;
}

// Position keys: for each position 1..n the code of the first key that names it.
template <size_t N>
void OrderFromPositions(int (&order)[N], const int* positions, const int* codes, size_t count) {
  for (size_t pos = 1; pos <= N; ++pos) {
    order[pos - 1] = 0;
    for (size_t k = 0; k < count; ++k)
      if (positions[k] == static_cast<int>(pos)) {
        order[pos - 1] = codes[k];
        break;
      }
  }
}

void LoadAxisOrder(int* order, int n, LPCWSTR worst, LPCWSTR useDimAxes, const wchar_t* const* keys,
                   const int* codes, int count) {
  const int w = Int(L"Option", worst, 0);
  const int use = Int(L"Option", useDimAxes, 1);
  std::vector<int> positions(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) positions[static_cast<size_t>(k)] = Int(L"Option", keys[k], 0);
  for (int pos = 1; pos <= n; ++pos) {
    order[pos - 1] = 0;
    for (int k = 0; k < count; ++k)
      if (positions[static_cast<size_t>(k)] == pos) {
        order[pos - 1] = codes[k];
        break;
      }
  }
  // The first entry tells how the axes are chosen: the worst axis (-1) or the
  // dimension's own axes (-2).
  if (w) order[0] = -1;
  else if (use) order[0] = -2;
}

void DefaultDimColors(CProgramSettings& p) {
  p.dim_colors = {0x00FFFF, 0x646400, 0x64C800, 0x32FF32, 0x64FF64, 0x96FF96,
                  0xC8C896, 0xC89696, 0xC86496, 0xC83296, 0x0000FF, 0xFF0000};
}

DWORD WhiteForBlack(int c) { return (c == 0 || c == 1) ? 0xFFFFFF : static_cast<DWORD>(c); }

}  // namespace

CProgramOptionServices& ProgramOptionServices() {
  static CProgramOptionServices services;
  return services;
}

void LoadProgramOptions(CVTXpart_program* program) {
  if (!program) return;
  CProgramSettings& p = ProgramSettings(program);
  const CString option = AfxLoadString(3020);

  // 1. Folders.
  global_user_set_default_part_program_directory = VTXGetProfileString(option, L"DefaultPartProgram", L"");
  if (global_user_set_default_part_program_directory.IsEmpty()) {
    global_inst_path = WithTrailingSeparator(global_inst_path);
  } else {
    global_user_set_default_part_program_directory = WithTrailingSeparator(global_user_set_default_part_program_directory);
  }
  global_search_order = static_cast<DWORD>(Int(3020, 3161, 146));
  global_loadprobe_user_search_directory = VTXGetProfileString(option, AfxLoadString(3162), global_inst_path);
  global_recall_alignment_user_search_directory = VTXGetProfileString(option, AfxLoadString(3163), global_inst_path);
  global_subroutine_user_search_directory = VTXGetProfileString(option, AfxLoadString(3164), global_inst_path);

  // 2. Outside inspection link and slave calibration.
  p.probe_file_export = VTXGetProfileInt(PerMachine(program, L"Option"), L"InspectionLinkProbeFileExport", 0);
  p.calibrated_as_slave = VTXGetProfileInt(PerMachine(program, L"USER_Option"), L"CmmCalibratedAsSlave", 0);
  p.link_error_delay = VTXGetProfileInt(PerMachine(program, L"Option"), L"InspectionLinkErrorDelay", 0);

  // 3. Integers and decimals.
  p.option_r3149 = Int(3020, 3149, 0);
  int decimals = Int(3020, 3113, -1);
  if (decimals == -1) decimals = Int(option, L"Report5Places", 0) ? 5 : 4;
  p.decimals = p.default_decimals = decimals;

  // 4. Option bits.
  struct Key { UINT id; const wchar_t* name; int def; DWORD* word; DWORD bit; bool typed; };
  const int layoutDefault =
      (IsPortableMachine() != 0 ||
       IsVisionMachine(program, false, false))
          ? 1
          : 0;
  const Key keys[] = {
      {3035, nullptr, 0, &p.option_flags3, 0x8, false},     {3199, nullptr, 0, &p.option_flags3, 0x800, false},
      {3069, nullptr, 0, &p.option_flags3, 0x20000, false}, {0, L"AdjustMachineCorrdinates", 0, &p.option_flags3, 0x40000, true},
      {3099, nullptr, 0, &p.option_flags3, 0x40, false},    {3100, nullptr, 0, &p.option_flags3, 0x80, false},
      {3101, nullptr, 0, &p.option_flags3, 0x20, false},    {3037, nullptr, 0, &p.option_flags2, 0x1, false},
      {3038, nullptr, 0, &p.option_flags2, 0x2, false},     {0, L"SavePartOnExecute", 0, &p.option_flags2, 0x4, false},
      {0, L"PatchScnMaintainIncr", 0, &p.option_flags2, 0x10, false},
      {0, L"UseFindNomsOverrideForScans", 0, &p.option_flags2, 0x40, false},
      {0, L"UsePrioritySurfacesOnly", 0, &p.option_flags2, 0x80, false},
      {0, L"TreatTheoValuesAsIfStoredInPartCoordinates", 0, &p.option_flags2, 0x200, false},
      {0, L"UseRiruPolarConvention", 0, &p.option_flags2, 0x1000, false},
      {0, L"UseProgramLayoutForExecution", layoutDefault, &p.option_flags2, 0x2000, false},
      {0, L"KeepExistingDimensionAxes", 0, &p.option_flags2, 0x8000, false},
      {3039, nullptr, 0, &p.option_flags3, 0x4, false},     {0, L"DialogFixedPosition", 0, &p.option_flags3, 0x2000, false},
      {0, L"ShowStartupDialog", 1, &p.option_flags3, 0x80000, true},
      {3121, nullptr, 0, &p.option_flags3, 0x4000, false},  {3170, nullptr, 0, &p.option_flags3, 0x100000, false},
  };
  for (const Key& k : keys) {
    const CString name = k.name ? CString(k.name) : AfxLoadString(k.id);
    const int v = k.typed ? GetSettingInt(option, name, k.def) : VTXGetProfileInt(option, name, k.def);
    Bit(*k.word, k.bit, v);
  }
  p.auto_label_position = GetSettingInt(option, L"AutoLabelPosition", 0);

  // 5. Report folders.
  global_user_set_default_reporting_directory = WithTrailingSeparator(GetAppPath() + L"\\Reporting");
  global_user_set_default_report_template = VTXGetProfileString(AfxLoadString(3070), L"DefaultReportTemplate", L"");
  Bit(p.option_flags3, 0x2, Int(3070, 3045, 0));
  Bit(p.option_flags3, 0x1, Int(3070, 3046, 0));

  // 6. Section 3107, all read before any is stored.
  {
    const CString s = AfxLoadString(3107);
    const CString r3049 = VTXGetProfileString(s, AfxLoadString(3049), L"");
    const int v[7] = {Int(3107, 3050, 0), Int(3107, 3051, 0), Int(3107, 3052, 0), Int(3107, 3053, 0),
                      Int(3107, 3054, 0), Int(3107, 3055, 0), Int(3107, 3086, 0)};
    p.option_r3049 = r3049;
    p.option_r3050 = v[0];
    p.option_r3051 = v[1];
    p.option_r3052 = v[2];
    Bit(p.option_flags3, 0x100, v[3]);
    p.option_r3054 = v[4];
    Bit(p.option_flags3, 0x200, v[5]);
    p.option_r3055 = v[5];
    Bit(p.option_flags3, 0x1000, v[6]);
    p.option_r3086 = v[6];
    p.name_list.clear();
    for (int i = 0;; ++i) {
      CString key;
      key.Format(L"%s%d", AfxLoadString(3185).GetString(), i);
      CString name = VTXGetProfileString(s, key, L"");
      if (name.IsEmpty()) break;
      name.MakeUpper();
      p.name_list.push_back(name);
    }
  }

  // 7. Column order (section 3108, key pattern 3104).
  {
    const CString s = AfxLoadString(3108);
    int order[7];
    bool any = false;
    for (int i = 0; i < 7; ++i) {
      CString key;
      key.Format(AfxLoadString(3104), i);
      order[i] = VTXGetProfileInt(s, key, i == 6 ? -1 : 0);
      if (i < 6 && order[i] != 0) any = true;
    }
    if (any || order[6] >= 0)
      for (int i = 0; i < 7; ++i) p.column_order[i] = order[i];
    if (p.column_order[6] == -1) {
      for (int i = 5; i >= 0; --i) {
        if (p.column_order[i] != 5) continue;
        for (int k = 6; k > i + 1; --k) p.column_order[k] = p.column_order[k - 1];
        p.column_order[i + 1] = 7;
        break;
      }
      if (p.column_order[6] == -1) p.column_order[6] = 0;
    }
  }

  // 8. Dimension-info and point-info defaults.
  {
    const int autoDefault = Int(L"Option", L"DimInfoAutoDefault", 0);
    const wchar_t* const items[9] = {L"DimInfoMeasuredOrderDefault", L"DimInfoNominalOrderDefault",
                                     L"DimInfoTolerancesOrderDefault", L"DimInfoDeviationOrderDefault",
                                     L"DimInfoMaxminOrderDefault", L"DimInfoOuttolOrderDefault",
                                     L"DimInfoMeanOrderDefault", L"DimInfoStddevOrderDefault",
                                     L"DimInfoNumpointsOrderDefault"};
    int positions[9], codes[9];
    for (int i = 0; i < 9; ++i) {
      positions[i] = Int(L"Option", items[i], i == 0 ? 1 : 0);
      codes[i] = i + 1;
    }
    int order[9];
    OrderFromPositions(order, positions, codes, 9);
    if (autoDefault) {
      order[0] = -1;
      for (int i = 1; i < 9; ++i) order[i] = 0;
    }
    bool any = false;
    for (int v : order) any = any || v != 0;
    if (any)
      for (int i = 0; i < 9; ++i) p.dim_info_order[i] = order[i];

    const CString s = AfxLoadString(3108);
    int flags[4];
    bool anyFlag = false;
    for (int i = 0; i < 4; ++i) {
      CString key;
      key.Format(AfxLoadString(3158), i);
      flags[i] = VTXGetProfileInt(s, key, 0);
      anyFlag = anyFlag || flags[i];
    }
    if (anyFlag)
      for (int i = 0; i < 4; ++i) p.dim_info_flags[i] = flags[i];
    p.option_r3177 = Int(3108, 3177, 0);
    p.option_r3174 = Int(3108, 3174, 0);
    p.option_r3175 = Int(3108, 3175, 0);
    p.option_r3176 = Int(3108, 3176, 0);

    const struct { const wchar_t* key; int def; } pointInfo[7] = {
        {L"PointInfoShowHeadingsDefault", 1}, {L"PointInfoShowGraphDefault", 1}, {L"PointInfoFilterNoneDefault", 1},
        {L"PointInfoFilterIntervalDefault", 0}, {L"PointInfoFilterWorstDefault", 0}, {L"PointInfoFilterDevDefault", 0},
        {L"PointInfoFilterOutOfTolDefault", 0}};
    for (int i = 0; i < 7; ++i) p.point_info_defaults[i] = Int(L"Option", pointInfo[i].key, pointInfo[i].def);
    p.point_info_texts[0] = VTXGetProfileString(L"Option", L"PointInfoIntervalStrDefault", L"1");
    p.point_info_texts[1] = VTXGetProfileString(L"Option", L"PointInfoWorstStrDefault", L"1");
    p.point_info_texts[2] = VTXGetProfileString(L"Option", L"PointInfoDevAboveStrDefault", L"0.01");
    const struct { const wchar_t* key; int def; } dimInfo[10] = {
        {L"DimInfoShowDimIDDefault", 1}, {L"DimInfoShowFeatIDDefault", 1}, {L"DimInfoShowHeadingsIDDefault", 1},
        {L"DimInfoGraphOptionDefault", 2}, {L"DimInfoShowShadow", 0}, {L"DimInfoShowIcon", 1},
        {L"DimInfoShowHorizontalLines", 1}, {L"DimInfoShowVerticalLines", 1}, {L"DimInfoBackgroundColor", 0},
        {L"DimInfoLineColor", 0}};
    for (int i = 0; i < 10; ++i) p.dim_info_display[i] = Int(L"Option", dimInfo[i].key, dimInfo[i].def);
    p.dim_info_display[8] = static_cast<int>(WhiteForBlack(p.dim_info_display[8]));
    const struct { const wchar_t* key; int def; } pointDisplay[6] = {
        {L"PointInfoShowShadow", 0}, {L"PointInfoShowIcon", 1}, {L"PointInfoShowHorizontalLines", 1},
        {L"PointInfoShowVerticalLines", 1}, {L"PointInfoBackgroundColor", 0}, {L"PointInfoLineColor", 0}};
    for (int i = 0; i < 6; ++i) p.point_info_display[i] = Int(L"Option", pointDisplay[i].key, pointDisplay[i].def);
    p.point_info_display[4] = static_cast<int>(WhiteForBlack(p.point_info_display[4]));
    p.feat_label_display[0] = Int(L"Option", L"FeatLabelShowShadow", 0);
    p.feat_label_display[1] = static_cast<int>(WhiteForBlack(Int(L"Option", L"FeatLabelBackgroundColor", 0)));
    p.feat_label_display[2] = Int(L"Option", L"FeatLabelLineColor", 0);
  }

  // 9 and 10. Axis orders.
  {
    const wchar_t* const loc[17] = {L"DimInfoLocAOrderDefault",  L"DimInfoLocDOrderDefault",  L"DimInfoLocHOrderDefault",
                                    L"DimInfoLocLOrderDefault",  L"DimInfoLocPAOrderDefault", L"DimInfoLocPDOrderDefault",
                                    L"DimInfoLocPROrderDefault", L"DimInfoLocROrderDefault",  L"DimInfoLocRSOrderDefault",
                                    L"DimInfoLocRTOrderDefault", L"DimInfoLocSOrderDefault",  L"DimInfoLocTOrderDefault",
                                    L"DimInfoLocVOrderDefault",  L"DimInfoLocXOrderDefault",  L"DimInfoLocYOrderDefault",
                                    L"DimInfoLocZOrderDefault",  L"DimInfoLocFormOrderDefault"};
    const int locCodes[17] = {7, 4, 9, 8, 11, 16, 10, 5, 15, 13, 14, 12, 6, 1, 2, 3, 17};
    LoadAxisOrder(p.location_axis_order, 17, L"DimInfoLocWorstDefault", L"DimInfoLocUseDimAxesDefault", loc, locCodes, 17);
    const wchar_t* const tp[11] = {L"DimInfoTPD1OrderDefault", L"DimInfoTPD2OrderDefault", L"DimInfoTPD3OrderDefault",
                                   L"DimInfoTPDFOrderDefault", L"DimInfoTPPAOrderDefault", L"DimInfoTPPROrderDefault",
                                   L"DimInfoTPTPOrderDefault", L"DimInfoTPXOrderDefault",  L"DimInfoTPYOrderDefault",
                                   L"DimInfoTPZOrderDefault",  L"DimInfoTPFormOrderDefault"};
    const int tpCodes[11] = {13, 14, 15, 9, 5, 4, 12, 1, 2, 3, 16};
    LoadAxisOrder(p.true_position_axis_order, 16, L"DimInfoTPWorstDefault", L"DimInfoTPUseDimAxesDefault", tp, tpCodes, 11);
  }

  // 11. Dimension conventions.
  p.profile_out_tol_cumulative = Int(L"Option", L"ProfileOutTolCumulative", 1) ? 1 : 0;
  p.bilateral_alternate_color = Int(L"Option", L"BilateralAlternateColorDisplay", 0) ? 1 : 0;
  global_UseLegacyDimensions = GetSettingInt(L"Option", L"UseLegacyDimensions", 0) ? 1 : 0;
  global_UseISOCalculations = Int(L"Option", L"UseISOCalculations", 0) ? 1 : 0;
  global_DatumLevelToCircle = Int(L"Option", L"DatumLevelToCircle", 0) ? 1 : 0;
  p.axes_angle_cosine = std::cos(VTXGetProfileDouble(L"Option", L"DefaultAxesAngle", 5.0) * 0.017453292519943295);

  // 12. Dimension colours.
  {
    const CString s = AfxLoadString(3108);
    const int n = Int(3108, 3060, 0);
    p.dim_color_scale = VTXGetProfileFloat(s, AfxLoadString(3061), 1.0f);
    p.dim_color_flag = VTXGetProfileBool(s, AfxLoadString(3062), false) ? 1 : 0;
    if (n <= 0 || n > 1000) {
      DefaultDimColors(p);
    } else {
      p.dim_colors.assign(static_cast<size_t>(n + 3), 0);
      p.dim_colors[0] = static_cast<DWORD>(Int(3108, 3056, 0));
      for (int i = 1; i <= n; ++i) {
        CString key;
        key.Format(L"%s%d", AfxLoadString(3057).GetString(), i);
        p.dim_colors[static_cast<size_t>(i)] = static_cast<DWORD>(VTXGetProfileInt(s, key, 0));
      }
      p.dim_colors[static_cast<size_t>(n + 1)] = static_cast<DWORD>(Int(3108, 3058, 0));
      p.dim_colors[static_cast<size_t>(n + 2)] = static_cast<DWORD>(Int(3108, 3059, 0));
    }
  }

  // 13. Tessellation.
  if (ProgramOptionServices().CADSetDefaultTessellationFactor)
    ProgramOptionServices().CADSetDefaultTessellationFactor(
        LeadingNumber(VTXGetProfileString(L"OpenGL Options", L"TessellationMultiplyValue", L"1.0")));

  // 14. Rotary-table avoidance and trigger distance.
  {
    const CString s = PerMachine(program, L"Option");
    p.avoid_table = VTXGetProfileInt(s, L"AvoidTable", 0);
    std::swscanf(VTXGetProfileString(s, L"AvoidTableInfo", L"2 1").GetString(), L"%d %d", &p.avoid_table_info[0],
                 &p.avoid_table_info[1]);
    p.avoid_table_tol = LeadingNumber(VTXGetProfileString(s, L"AvoidTableTol", L"0.25"));
    std::swscanf(VTXGetProfileString(s, L"AvoidTableXYZ", L"0.0,0.0,0.0").GetString(), L"%lf, %lf, %lf",
                 &p.avoid_table_xyz[0], &p.avoid_table_xyz[1], &p.avoid_table_xyz[2]);
    ReadAutoTrigger(program, p, s);
  }

  // 15. View flags.
  p.option_r3117 = Int(3108, 3117, 0);
  p.option_r3118 = Int(3108, 3118, 0);
  p.option_r3119 = Int(3108, 3119, 0);
  {
    const DWORD v = static_cast<DWORD>(Int(3108, 3124, 252));
    for (DWORD bit : {0x1u, 0x2u, 0x4u, 0x8u, 0x10u, 0x20u, 0x40u, 0x100u}) Bit(p.view_flags, bit, (v & bit) != 0);
    if (p.view_flags & 0x1) p.view_flags &= ~0x6u;
    else if (p.view_flags & 0x2) p.view_flags &= ~0x5u;
    else if (p.view_flags & 0x4) p.view_flags &= ~0x3u;
  }

  // 16. ID letters.
  MigrateIDLetterSettings();
  LoadIDLetterSettings(program);
}

void ApplyProgramOptionDefaults(CVTXpart_program* program) {
  if (!program) return;
  CProgramSettings& p = ProgramSettings(program);
  const CString option = AfxLoadString(3020);
  p.option_flags1 = 3;
  p.option_flags2 = 0;
  p.cleared_option = 0;
  if (ProgramOptionServices().LoadTempCompValues) ProgramOptionServices().LoadTempCompValues(program);
  p.temp_comp_state = 0;
  p.temp_comp_automatic = VTXGetProfileInt(L"TempComp", L"TempCompAutomatic", 0);
  p.temp_comp_celsius = VTXGetProfileInt(L"TempComp", L"TempCompCelsius", 1);
  p.option_r3021 = VTXGetProfileDouble(AfxLoadString(3108), AfxLoadString(3021), 2.54);
  p.option_r3023 = Int(3020, 3023, 4);
  p.option_r3024 = Int(3020, 3024, 2);
  global_cone_hits_vaded = Int(3020, 3189, 6);
  global_cylinder_hits_vaded = Int(3020, 3190, 6);
  global_sphere_hits_vaded = Int(3020, 3191, 4);
  global_round_slot_hits_vaded = Int(3020, 3201, 6);
  global_square_slot_hits_vaded = Int(3020, 3202, 5);
  global_line_hits_vaded = Int(3020, 3192, 2);
  global_circle_hits_vaded = Int(3020, 3193, 4);
  global_plane_hits_vaded = Int(3020, 3194, 3);
  Bit(p.option_flags1, 0x40, Int(3020, 3025, 1));

  int decimals = Int(3020, 3113, -1);
  if (decimals == -1) decimals = Int(option, L"Report5Places", 0) ? 5 : 4;
  p.decimals = decimals;
  global_report_decimals = decimals;

  const bool portable = ProgramOptionServices().PortableOrTracker && ProgramOptionServices().PortableOrTracker(program);
  for (int i = 0; i < 6; ++i) {
    CString key;
    key.Format(AfxLoadString(3183), i);
    p.distance_presets[i] = VTXGetProfileDouble(option, key, portable ? 0.1 : 0.01) * UnitsPerInch(program) *
                            0.03937007874015748;
  }
  if (SettingsBlockServices().ApplyDistancePreset) SettingsBlockServices().ApplyDistancePreset(program);

  const bool second = ProgramOptionServices().OtherInstanceRunning && ProgramOptionServices().OtherInstanceRunning();
  const int layoutDefault =
      (IsPortableMachine() != 0 ||
       IsVisionMachine(program, false, false))
          ? 1
          : 0;
  struct Key { UINT id; const wchar_t* name; int def; DWORD* word; DWORD bit; };
  const Key before[] = {
      {3026, nullptr, 0, &p.option_flags1, 0x4},
      {0, L"AutoAdjustPh9", 0, &p.option_flags1, 0x40000},
      {0, L"IgnoreCadToPart", 0, &p.option_flags1, 0x1000000},
      {0, L"ResetGlobalsWhenBranching", 1, &p.option_flags1, 0x20000},
      {0, L"MakeVariablesGloballyVisible", 0, &p.option_flags2, 0x400},
      {0, L"PassBackSettingsFromSubroutine", 0, &p.option_flags2, 0x800},
      {0, L"ForcePartAlignmentInCarBody", 0, &p.option_flags2, 0x4000},
      {3037, nullptr, 0, &p.option_flags2, 0x1},
      {3038, nullptr, 0, &p.option_flags2, 0x2},
      {0, L"SavePartOnExecute", 0, &p.option_flags2, 0x4},
      {0, L"PatchScnMaintainIncr", 0, &p.option_flags2, 0x10},
      {0, L"UseFindNomsOverrideForScans", 0, &p.option_flags2, 0x40},
      {0, L"UsePrioritySurfacesOnly", 0, &p.option_flags2, 0x80},
      {0, L"TreatTheoValuesAsIfStoredInPartCoordinates", 0, &p.option_flags2, 0x200},
      {0, L"UseRiruPolarConvention", 0, &p.option_flags2, 0x1000},
      {0, L"UseProgramLayoutForExecution", layoutDefault, &p.option_flags2, 0x2000},
      {0, L"KeepExistingDimensionAxes", 0, &p.option_flags2, 0x8000},
      {0, L"UseCadIdForFeatures", 0, &p.option_flags1, 0x8000000},
      {0, L"ExecutionFindNoms", 0, &p.option_flags1, 0x10000000},
      {0, L"FindHoleContinueExe", 0, &p.option_flags1, 0x20000000},
      {0, L"AnimateProbeProgram", 1, &p.option_flags1, 0x40000000},
      {0, L"UseSundelDeviationLetters", 0, &p.option_flags2, 0x8},
      {0, L"ShowExtendedSheetMetal", 0, &p.option_flags1, 0x80000},
      {0, L"UseCircularMoves", 0, &p.option_flags1, 0x2000000},
      {0, L"AutoProjRefPlane", 0, &p.option_flags1, 0x10000},
  };
  for (const Key& k : before) Bit(*k.word, k.bit, VTXGetProfileInt(option, k.name ? CString(k.name) : AfxLoadString(k.id), k.def));
  Bit(p.option_flags1, 0x4000, second ? 0 : Int(3020, 3027, 0));
  Bit(p.option_flags1, 0x100000, VTXGetProfileInt(option, L"AbsoluteSpeeds", 0));
  p.option_r3028 = Int(3020, 3028, 5);
  p.option_r3029 = VTXGetProfileDouble(option, AfxLoadString(3029), 15.0);
  p.distance_presets[6] = VTXGetProfileDouble(option, AfxLoadString(3123), 10.0);
  if (p.distance_presets[6] < 0.01) p.distance_presets[6] = 10.0;
  Bit(p.option_flags1, 0x2000, Int(3020, 3030, 1));

  for (int i = 0; i < 17; ++i) {
    CString key;
    key.Format(L"%s%d", AfxLoadString(3031).GetString(), i);
    p.option_r3031[i] = VTXGetProfileInt(option, key, 0);
  }

  auto number = [&](LPCWSTR key, double def) {
    CString d;
    d.Format(L"%f", def);
    return LeadingNumber(VTXGetProfileString(option, key, d));
  };
  p.point_only_thickness = number(L"PointOnlyThickness", 2.54);
  p.find_noms_tol = number(L"FindNomsTol", 10.0);
  p.execution_find_noms_val = number(L"ExecutionFindNomsVal", 0.25);
  p.show_hit_dev = VTXGetProfileInt(option, L"ShowHitDev", 0) ? 1 : 0;
  p.dev_arrow_mult = number(L"DevArrowMult", 1.0);
  p.dev_tol = number(L"DevTol", 0.005);
  p.lock_marked_sets = VTXGetProfileInt(option, L"LockMarkedSets", 0);

  if (std::fabs(p.temp_comp_scale - 1.0) > 1e-10) {
    if (p.defer_temp_comp_scale) {
      p.QueueTempCompScaleChange(nullptr, 1.0);
    } else {
      p.previous_temp_comp_scale = p.temp_comp_scale;
      p.temp_comp_scale_changed = 1;
      p.temp_comp_scale = 1.0;
    }
  }
  if (p.temp_comp_scale_changed) p.previous_temp_comp_scale = p.temp_comp_scale;

  p.reset_pair[0] = p.reset_pair[1] = 2;
  p.reset_zeros[0] = 0;
  if (SettingsBlockServices().CADSetRounding) SettingsBlockServices().CADSetRounding(0, -1);
  p.reset_zeros[1] = p.reset_zeros[2] = p.reset_zeros[3] = 0;
  for (int& t : p.type_codes) t = -5;

  Bit(p.option_flags1, 0x80, VTXGetProfileInt(L"Option", L"OptionPrintToFile", 0));
  p.print_to_file_op = static_cast<BYTE>(VTXGetProfileInt(L"Option", L"OptionPrintToFileOp", 85));
  p.print_to_pdf = static_cast<DWORD>(VTXGetProfileInt(L"Option", L"OptionPrintToPDFFile", 1));
  p.print_output_name = L".";
  Bit(p.option_flags1, 0x100, VTXGetProfileInt(L"Option", L"OptionPrintToPrinter", 0));
  p.print_to_printer_draft = VTXGetProfileInt(L"Option", L"OptionPrintToPrinterDraft", 0);

  p.riru_output_option = static_cast<DWORD>(VTXGetProfileInt(L"RIRU", L"RIRUOutputOption", 0));
  p.riru_output_theos = static_cast<DWORD>(VTXGetProfileInt(L"RIRU", L"RIRUOutputTheos", 0));
  p.riru_overwrite_output = static_cast<DWORD>(VTXGetProfileInt(L"RIRU", L"RIRUOverwriteOutputFile", 0));
  p.riru_output_directory = VTXGetProfileString(L"RIRU", L"RIRUOutputDirectory", L"");
  p.riru_output_file.Empty();
  p.riru_feat_out_w_dimens = static_cast<DWORD>(VTXGetProfileInt(L"EditWindow", L"RIRUFeatOutWDimens", 0));

  p.program_units = UnitsPerInch(program) > 1.0 ? 1 : 0;
  ReadAutoTrigger(program, p, L"Option");
  LoadIDLetterSettings(program);
}
