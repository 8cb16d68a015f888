#include "core/settings/DefaultSettings.h"

#include "core/callbacks/ProfileWrites.h"
#include "core/helpers/ProgramPaths.h"
#include "core/settings/ProgramSettings.h"

namespace {

void Int(UINT section, UINT key, int v) { VTXWriteProfileInt(AfxLoadString(section), AfxLoadString(key), v); }
void Int(UINT section, const wchar_t* key, int v) { VTXWriteProfileInt(AfxLoadString(section), key, v); }
void Text(UINT section, UINT key, const wchar_t* v) { VTXWriteProfileString(AfxLoadString(section), AfxLoadString(key), v); }

}  // namespace

CDefaultSettingsServices& DefaultSettingsServices() {
  static CDefaultSettingsServices services;
  return services;
}

void WriteDefaultSettings(CVTXpart_program* program) {
  // 1.
  Int(3020, L"RenishawWrist", 0);
  Int(3020, L"RenishawKinematicMount", 0);
  Int(3020, L"ZeissWrist", 0);
  for (UINT k : {3035u, 3036u, 3099u, 3100u, 3037u, 3038u, 3121u, 3170u, 3039u, 3027u}) Int(3020, k, 0);
  Int(3020, 3028, 5);
  // 2.
  Text(3108, 3021, L"2.54");
  // 3.
  Int(3020, 3023, 4);
  Int(3020, 3024, 2);
  Int(3020, 3025, 1);
  Int(3020, 3029, 5);
  Int(3020, 3113, 4);
  Int(3020, 3147, 0);
  Int(3020, 3148, 1);
  Int(3020, 3161, 146);
  for (UINT k : {3162u, 3163u, 3164u}) Text(3020, k, global_inst_path);
  Int(3020, L"AlternateIgesImport", 0);
  Int(3020, L"AlternateTessellation", 0);
  // 4.
  Int(3070, 3045, 0);
  Int(3070, 3046, 0);
  Text(3070, 3111, L"");
  Text(3070, 3112, L"");
  VTXWriteProfileString(AfxLoadString(3070), L"DefUnits", L"INCH");
  // 5.
  Text(3107, 3049, L"");
  for (UINT k : {3050u, 3051u, 3052u, 3053u, 3054u, 3055u, 3086u}) Int(3107, k, 0);
  // 6.
  const int columns[7] = {1, 2, 3, 5, 6, 0, 0};
  for (int i = 0; i < 7; ++i) {
    CString key;
    key.Format(AfxLoadString(3104), i);
    VTXWriteProfileInt(AfxLoadString(3108), key, columns[i]);
  }
  // 7.
  if (program) {
    const CProgramSettings& p = ProgramSettings(program);
    const int count = static_cast<int>(p.dim_colors.size());
    const int middle = count - 3 > 0 ? count - 3 : 0;
    Int(3108, 3060, middle);
    VTXWriteProfileFloat(AfxLoadString(3108), AfxLoadString(3061), p.dim_color_scale);
    VTXWriteProfileBool(AfxLoadString(3108), AfxLoadString(3062), p.dim_color_flag == 1);
    auto color = [&](int i) { return i >= 0 && i < count ? static_cast<int>(p.dim_colors[static_cast<size_t>(i)]) : 0; };
    Int(3108, 3056, color(0));
    for (int i = 1; i <= middle; ++i) {
      CString key;
      key.Format(L"%s%d", AfxLoadString(3057).GetString(), i);
      VTXWriteProfileInt(AfxLoadString(3108), key, color(i));
    }
    Int(3108, 3058, color(count - 2));
    Int(3108, 3059, color(count - 1));
  }
  // 8.
  Text(3108, 3093, L"2.54");
  Text(3108, 3094, L"2.54");
  Text(3108, 3090, L"0.0");
  Text(3108, 3091, L"20.0");
  Text(3108, 3092, L"2.0");
  VTXWriteProfileString(AfxLoadString(3108), L"ScanSpeedPercentage", L"10.0");
  const struct { UINT key; int value; } ints[] = {{3168, 1}, {3169, 1}, {3200, 0}, {3095, 1}, {3096, 1}, {3146, 0},
                                                  {3097, 0}, {3117, 0}, {3118, 0}, {3119, 0}, {3124, 252}};
  for (const auto& i : ints) Int(3108, i.key, i.value);
  // 9.
  const int widths[4] = {30, 85, 85, 90};
  for (const wchar_t* list : {L"BndyPntColW", L"VecListColW", L"TheoPntColW"})
    for (int i = 0; i < 4; ++i) {
      CString key;
      key.Format(L"%s%d", list, i + 1);
      VTXWriteProfileInt(L"Scan", key, widths[i]);
    }
  // 10.
  VTXWriteProfileString(AfxLoadString(3171), L"ProEngineerExecutableName", L"proe2000i2");
  Int(3171, L"ProEngineerUseFeatureFilter", 1);
  // 11.
  const CString riru = AfxLoadString(3187);
  VTXWriteProfileInt(riru, L"RIRUFedratPcntOfMaxMachineSpeed", 0);
  VTXWriteProfileDouble(riru, L"RIRUMaxMeasurementVelocityMMPS", -1.0);
  VTXWriteProfileInt(riru, L"RIRUUseSundelConvention", 0);
  VTXWriteProfileInt(riru, L"RIRUUseTernholmConvention", 0);
  VTXWriteProfileString(riru, L"RIRUTernholmMachineID", L"");
  for (const wchar_t* k : {L"RIRUUsePostoutCode", L"RIRUShowWarnings", L"RIRUUseVarsenWristRotation",
                           L"RIRUUserDefinedTracefield"})
    VTXWriteProfileInt(riru, k, 0);
  // 12.
  if (DefaultSettingsServices().CADCreateINI) DefaultSettingsServices().CADCreateINI();
  if (DefaultSettingsServices().G3CreateINI) DefaultSettingsServices().G3CreateINI();
}
