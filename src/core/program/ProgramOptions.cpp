#include "core/program/ProgramOptions.h"

#include <cmath>

#include "core/helpers/ProfileSettings.h"
#include "core/helpers/ProgramPaths.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"

namespace {
const COptionRow kOptions[] = {
    {L"Option", L"ToleranceForExecutingOutOfOrderInMM", OPT_DOUBLE, 10.0, nullptr, 0},
    {L"FileMan", L"DefaultReportTemplate", OPT_STRING, 0, L"textonly.rtp", 0},
    {L"OptimizePath", L"OptimizeAdjustTheoThickness", OPT_INT, 0, nullptr, 0},
    {L"OptimizePath", L"ConicalTolerance", OPT_DOUBLE, 5.0, nullptr, 0},
    {L"Reporting", L"AccumulateStatusWindowResults", OPT_INT, 0, nullptr, 0},
    {L"Option", L"ReadoutSetup", OPT_INT, 0, nullptr, 0},
    {L"Option", L"UseQarnThermalComp", OPT_INT, 0, nullptr, 0},
    {L"Option", L"ZJQPromptOnFailure", OPT_INT, 1, nullptr, 0},
    {L"Option", L"UpdateBelowChangedAlignmentDuringExecution", OPT_INT, 0, nullptr, 0},
    {L"Option", L"UseTestPos", OPT_INT, 0, nullptr, 0},
    {L"EditWindow", L"EWZelosReportDefaultAutoload", OPT_INT, 0, nullptr, 0},
    {L"EditWindow", L"EWZelosReportDefaultUseStandard", OPT_INT, 1, nullptr, 0},
    {L"EditWindow", L"EWZelosReportStandardFilename", OPT_STRING, 0, L"", 0},
    {L"EditWindow", L"EWZelosReportDefaultFilename", OPT_STRING, 0, L"", 0},
    {L"EditWindow", L"EWMarkDependMode", OPT_INT, 1, nullptr, 0},
    {L"EditWindow", L"EWMarkChildMode", OPT_INT, 0, nullptr, 0},
    {L"ANALOG_PROBING", L"ProbeManualFine", OPT_INT, 0, nullptr, 0},
    {L"ANALOG_PROBING", L"ProbeMode", OPT_STRING, 0, L"DFL", 0},
    {L"ANALOG_PROBING", L"ProbeAccuracy", OPT_DOUBLE, 0.1, nullptr, 0},
    {L"ANALOG_PROBING", L"ProbeLowerForce", OPT_DOUBLE, 0.06, nullptr, 0},
    {L"ANALOG_PROBING", L"ProbeMaxForce", OPT_DOUBLE, 0.36, nullptr, 0},
    {L"ANALOG_PROBING", L"ProbeNumberOfData", OPT_DOUBLE, 7, nullptr, 0},
    {L"ANALOG_PROBING", L"MoveAccuracy", OPT_DOUBLE, 0.1, nullptr, 0},
    {L"ANALOG_PROBING", L"ProbeReturnSpeed", OPT_DOUBLE, 1.0, nullptr, 0},
    {L"ANALOG_PROBING", L"ScanAcceleration", OPT_DOUBLE, 10.0, nullptr, 0},
    {L"ANALOG_PROBING", L"ScanOffsetForce", OPT_DOUBLE, 0.12, nullptr, 0},
    {L"ANALOG_PROBING", L"ScanPointDensity", OPT_DOUBLE, 4.0, nullptr, 0},
    {L"ANALOG_PROBING", L"ProbeTriggerForce", OPT_DOUBLE, 0.06, nullptr, 0},
    {L"ANALOG_PROBING", L"ProbeUpperForce", OPT_DOUBLE, 0.18, nullptr, 0},
    {L"Option", L"MaxAccelX", OPT_NUMBER_TEXT, 0, L"175.00", 0},
    {L"Option", L"MaxAccelY", OPT_NUMBER_TEXT, 0, L"175.00", 0},
    {L"Option", L"MaxAccelZ", OPT_NUMBER_TEXT, 0, L"175.00", 0},
    {L"RIRU", L"RIRUUsePostoutCode", OPT_INT, 0, nullptr, 0},
    {L"RIRU", L"RIRUExportScriptFileName", OPT_STRING, 0, L"", 0},
    {L"RIRU", L"RIRUSetFromRIRUFlag", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanMeasure", OPT_INT, 1, nullptr, 0},
    {L"Scan", L"ScanBasicAdvanced", OPT_INT, 1, nullptr, 0},
    {L"Scan", L"ScanDialogDirTech1", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanDialogMaxIncr", OPT_DOUBLE, 0.1, nullptr, 1},
    {L"Scan", L"ScanDialogMinIncr", OPT_DOUBLE, 0.1, nullptr, 1},
    {L"Scan", L"ScanDialogMaxAng", OPT_DOUBLE, 10.0, nullptr, 0},
    {L"Scan", L"ScanDialogMinAng", OPT_DOUBLE, 3.0, nullptr, 0},
    {L"Scan", L"ScanDialogExecMode", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanDialogClrPln", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanDialogSinglePnt", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanDialogAutoMove", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanDialogAutoMoveVal", OPT_DOUBLE, 0.0, nullptr, 0},
    {L"Scan", L"ScanDialogPrbComp", OPT_INT, 1, nullptr, 0},
    {L"Scan", L"ScanDialogUseCOP", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanDialogUseCOPVal", OPT_STRING, 0, L"", 0},
    {L"Scan", L"ScanDialogThick", OPT_DOUBLE, 0.0, nullptr, 0},
    {L"Scan", L"ScanDialogJumpHoles", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanDialogCurveType", OPT_INT, 1, nullptr, 0},
    {L"Scan", L"ScanDialogCalcType", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanDialogWeight", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanDialogSpacing", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanDialogSpacingVal", OPT_DOUBLE, 0.1, nullptr, 1},
    {L"Scan", L"ScanDialogNomMode", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanDialogNomTol", OPT_DOUBLE, 0.1, nullptr, 1},
    {L"Scan", L"ScanDialogOnlySel", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanDialogBestFit", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanDialogHitType", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanDialogInitSampleHits", OPT_INT, 3, nullptr, 0},
    {L"Scan", L"ScanDialogPermSampleHits", OPT_INT, 3, nullptr, 0},
    {L"Scan", L"ScanDialogSpacer", OPT_DOUBLE, 0.1, nullptr, 1},
    {L"Scan", L"ScanDialogIndent", OPT_DOUBLE, 0.1, nullptr, 1},
    {L"Scan", L"ScanDialogDepth", OPT_DOUBLE, 0.1, nullptr, 1},
    {L"Scan", L"ScanDialogFlush", OPT_DOUBLE, 0.1, nullptr, 1},
    {L"Scan", L"ScanDialogIndent2", OPT_DOUBLE, 0.1, nullptr, 1},
    {L"Scan", L"ScanDialogInitSampleHits#2", OPT_INT, 1, nullptr, 0},
    {L"Scan", L"ScanDialogShowAll", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanDialogBoundaryType", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanDialogBoundaryRad", OPT_DOUBLE, 0.1, nullptr, 1},
    {L"Scan", L"ScanDialogBodyAxis", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"MScanDialog3D", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"ScanEdgeOffsetDistance", OPT_DOUBLE, 0.0, nullptr, 0},
    {L"Scan", L"LinearOpenBoundaryCrossings", OPT_INT, 1, nullptr, 0},
    {L"Scan", L"LinearClosedBoundaryCrossings", OPT_INT, 2, nullptr, 0},
    {L"Scan", L"PatchBoundaryCrossings", OPT_INT, 1, nullptr, 0},
    {L"Scan", L"PatchClosed", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"PatchDirTech2", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"PatchDirTech2Axis", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"PatchIncr2", OPT_DOUBLE, 0.1, nullptr, 1},
    {L"Scan", L"SectionBoundaryCrossings", OPT_INT, 1, nullptr, 0},
    {L"Scan", L"SectionLocation", OPT_DOUBLE, 0.0, nullptr, 0},
    {L"Scan", L"SectionAxis", OPT_INT, 1, nullptr, 0},
    {L"Scan", L"SectionIncr2", OPT_DOUBLE, 0.1, nullptr, 1},
    {L"Scan", L"SectionCadTolerance", OPT_DOUBLE, 0.01, nullptr, 1},
    {L"Scan", L"RotaryBoundaryCrossings", OPT_INT, 1, nullptr, 0},
    {L"Scan", L"RotaryPolar", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"PerimeterCadTolerance", OPT_DOUBLE, 0.01, nullptr, 1},
    {L"Scan", L"PerimeterOffset", OPT_DOUBLE, 0.1, nullptr, 1},
    {L"Scan", L"PerimeterOffsetTol", OPT_DOUBLE, 0.001, nullptr, 1},
    {L"Scan", L"UVScanUHits", OPT_INT, 2, nullptr, 0},
    {L"Scan", L"UVScanVHits", OPT_INT, 2, nullptr, 0},
    {L"Scan", L"UVScanUStart", OPT_DOUBLE, 0.1, nullptr, 0},
    {L"Scan", L"UVScanVStart", OPT_DOUBLE, 0.1, nullptr, 0},
    {L"Scan", L"UVScanUEnd", OPT_DOUBLE, 0.9, nullptr, 0},
    {L"Scan", L"UVScanVEnd", OPT_DOUBLE, 0.9, nullptr, 0},
    {L"Scan", L"GridScanAHits", OPT_INT, 2, nullptr, 0},
    {L"Scan", L"GridScanBHits", OPT_INT, 2, nullptr, 0},
    {L"Scan", L"MultiSecScanType", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"MultiSecScanIncr", OPT_DOUBLE, 0.1, nullptr, 1},
    {L"Scan", L"MultiSecScanNumSections", OPT_INT, 2, nullptr, 0},
    {L"Scan", L"BodyAxisScanAxis", OPT_INT, 0, nullptr, 0},
    {L"Scan", L"BodyAxisScanLocation", OPT_DOUBLE, 0.0, nullptr, 0},
    {L"Scan", L"BodyAxisScanIncr", OPT_DOUBLE, 10.0, nullptr, 0},
    {L"Scan", L"TimeDeltaScanDelay", OPT_DOUBLE, 1.0, nullptr, 0},
    {L"Scan", L"FixedDeltaScanIncr", OPT_DOUBLE, 0.1, nullptr, 1},
    {L"EditWindow", L"RIRUFeatOutWDimens", OPT_INT, 0, nullptr, 0},
    {L"RIRU", L"RIRUOutputDirectory", OPT_STRING, 0, L"", 0},
    {L"RIRU", L"RIRUOutputOption", OPT_INT, 0, nullptr, 0},
    {L"RIRU", L"RIRUOverwriteOutputFile", OPT_INT, 1, nullptr, 0},
    {L"RIRU", L"RIRUUseSundelConvention", OPT_INT, 0, nullptr, 0},
    {L"RIRU", L"RIRUUseTernholmConvention", OPT_INT, 0, nullptr, 0},
    {L"RIRU", L"RIRUTernholmMachineID", OPT_STRING, 0, L"", 0},
    {L"RIRU", L"RIRUTernholmPartSN", OPT_STRING, 0, L"", 0},
    {L"RIRU", L"RIRUTolWidthUsingShortLong", OPT_INT, 0, nullptr, 0},
    {L"RIRU", L"RIRUUserDefinedTracefield", OPT_INT, 0, nullptr, 0},
    {L"RIRU", L"RIRURmeasImportDefault", OPT_INT, 0, nullptr, 0},
    {L"Option", L"EditWinXMin", OPT_INT, -1, nullptr, 0},
    {L"Option", L"EditWinYMin", OPT_INT, -1, nullptr, 0},
    {L"Option", L"AbsoluteSpeeds", OPT_INT, 0, nullptr, 0},
    {L"LiveView", L"MonitorXSizeMM", OPT_DOUBLE, -1.0, nullptr, 0},
};
}  // namespace

const COptionRow* ProgramOptionRows(int* count) {
  if (count) *count = static_cast<int>(sizeof(kOptions) / sizeof(kOptions[0]));
  return kOptions;
}

void CVTXpart_program::ReadOptions() {
  int n = 0;
  const COptionRow* rows = ProgramOptionRows(&n);
  for (int i = 0; i < n; ++i) {
    const COptionRow& s = rows[i];
    CString key(s.key);
    const int mark = key.Find(L'#');
    const CString name = mark >= 0 ? key.Left(mark) : key;
    COptionValue v;
    switch (s.kind) {
      case OPT_INT:
        v.number = VTXGetProfileInt(s.section, name.GetString(), static_cast<int>(s.number));
        break;
      case OPT_DOUBLE:
        v.number = VTXGetProfileDouble(s.section, name.GetString(), s.inches ? s.number * InchFactor : s.number);
        break;
      case OPT_NUMBER_TEXT:
        v.text = VTXGetProfileString(s.section, name.GetString(), s.text);
        v.number = wcstod(v.text.GetString(), nullptr);
        break;
      case OPT_STRING: {
        CString def(s.text ? s.text : L"");
        if (name == L"EWZelosReportDefaultFilename") def = GetOptionText(L"EWZelosReportStandardFilename");
        if (name == L"RIRUExportScriptFileName") def = GetAppPath() + L"\\VTX2RIRU040.BAS";
        v.text = VTXGetProfileString(s.section, name.GetString(), def.GetString());
        if (name == L"ProbeMode") v.text.Trim();
        break;
      }
    }
    Options[key] = v;
  }
  // Options that other members carry.
  ToleranceForExecutingOutOfOrderInMM = GetOptionNumber(L"ToleranceForExecutingOutOfOrderInMM");
  EWMarkDependMode = static_cast<int>(GetOptionNumber(L"EWMarkDependMode"));
  EWMarkChildMode = static_cast<int>(GetOptionNumber(L"EWMarkChildMode"));
  RiruExportMode = GetOptionNumber(L"RIRUUsePostoutCode") == 1 ? 2 : 1;
  const int fromRiru = static_cast<int>(GetOptionNumber(L"RIRUSetFromRIRUFlag"));
  Options[L"RIRUSetFromRIRUFlag"].number = fromRiru == 1 || fromRiru == 2 ? fromRiru : 0;
  if (GetOptionNumber(L"AbsoluteSpeeds")) SetupOptions |= 1u << 20;
  else SetupOptions &= ~(1u << 20);
}

double CVTXpart_program::GetOptionNumber(const wchar_t* key) const {
  auto it = Options.find(key);
  return it == Options.end() ? 0.0 : it->second.number;
}

CString CVTXpart_program::GetOptionText(const wchar_t* key) const {
  auto it = Options.find(key);
  return it == Options.end() ? CString() : it->second.text;
}

int CVTXpart_program::GetExecutionSpeed() const {
  const int speed = static_cast<int>(ExecutionSpeed);
  ProgramTrace(L"AUTOMATION: CVTXpart_program::GetExecutionSpeed - returning %d\n", speed);
  return speed;
}

namespace {
bool AcceptedRiruVersion(double v) { return v == 3.0 || v == 4.0 || v == 5.0; }
}  // namespace

void CVTXpart_program::SetRiruImportVersion(double v) {
  if (AcceptedRiruVersion(v)) RiruImportVersion = v;
}
void CVTXpart_program::SetRiruExportVersion(double v) {
  if (AcceptedRiruVersion(v)) RiruExportVersion = v;
}
void CVTXpart_program::SetRiruExportMode(int mode) {
  if (mode >= 0 && mode <= 2) RiruExportMode = mode;
}
BYTE CVTXpart_program::SetAnimatingProbe(BYTE on) {
  const BYTE before = AnimatingProbe;
  AnimatingProbe = on;
  return before;
}
