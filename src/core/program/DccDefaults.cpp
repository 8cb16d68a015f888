// The defaults of new auto features: held by the program in program units, stored in
// the settings section "AutoFeatures" in millimetres.
#include "core/callbacks/ProfileWrites.h"
#include "core/command/CommandFlags.h"
#include "core/helpers/ProfileSettings.h"
#include "core/program/part_program.h"

namespace {
enum DccKind : int { DCC_INT, DCC_FLOAT, DCC_DOUBLE };
struct DccRow {
  const wchar_t* key;
  DccKind kind;
  double def;
  int length;  // a length: millimetres in the settings, program units in the program
};
const DccRow kDcc[] = {
    {L"DccUseData", DCC_INT, 0, 0},
    {L"DccUseReport", DCC_INT, 0, 0},
    {L"DccMeasure", DCC_INT, 0, 0},
    {L"DccAngleExterior", DCC_INT, 1, 0},
    {L"DccThicknessIsActual", DCC_INT, 0, 0},
    {L"DccThickness2IsActual", DCC_INT, 0, 0},
    {L"DccCirMove", DCC_INT, 0, 0},
    {L"DccFindHoleType", DCC_INT, 0, 0},
    {L"DccMeasureOrder", DCC_INT, 0, 0},
    {L"DccSetNomAxis", DCC_INT, 0, 0},
    {L"DccPermHits", DCC_INT, 0, 0},
    {L"DccInitHits", DCC_INT, 0, 0},
    {L"DccSurfPermHits", DCC_INT, 3, 0},
    {L"DccSurfInitHits", DCC_INT, 3, 0},
    {L"DccEdgePermHits", DCC_INT, 5, 0},
    {L"DccEdgeInitHits", DCC_INT, 5, 0},
    {L"DccAnglePermHits", DCC_INT, 3, 0},
    {L"DccPntSpacer", DCC_FLOAT, 0, 1},
    {L"DccSpacer", DCC_FLOAT, 0, 1},
    {L"DccIndent", DCC_FLOAT, 0, 1},
    {L"DccIndent2", DCC_FLOAT, 0, 1},
    {L"DccIndent3", DCC_FLOAT, 0, 1},
    {L"DccAutoMoveDistance", DCC_FLOAT, 0, 1},
    {L"DccPitch", DCC_DOUBLE, 0, 1},
    {L"DccUseAutoMove", DCC_INT, 0, 0},
    {L"DccDiam", DCC_DOUBLE, 0, 1},
    {L"DccPinDiam", DCC_DOUBLE, 0, 1},
    {L"DccDepth", DCC_DOUBLE, 0, 1},
    {L"DccLength", DCC_DOUBLE, 0, 1},
    {L"DccRadius", DCC_DOUBLE, 0, 1},
    {L"DccHeight", DCC_DOUBLE, 0, 1},
    {L"DccThicknessDistance", DCC_DOUBLE, 0, 1},
    {L"DccThickness2Distance", DCC_DOUBLE, 0, 1},
    {L"DccMajorAxis", DCC_DOUBLE, 0, 1},
    {L"DccMinorAxis", DCC_DOUBLE, 0, 1},
    {L"DccAngle", DCC_DOUBLE, 0, 0},
    {L"DccStrAng", DCC_DOUBLE, 0, 0},
    {L"DccEndAng", DCC_DOUBLE, 360, 0},
    {L"DccStrAng2", DCC_DOUBLE, 0, 0},
    {L"DccEndAng2", DCC_DOUBLE, 90, 0},
    {L"DccNumHits", DCC_INT, 0, 0},
    {L"DccCirNumHits", DCC_INT, 4, 0},
    {L"DccCylNumHits", DCC_INT, 4, 0},
    {L"DccConeNumHits", DCC_INT, 4, 0},
    {L"DccEllNumHits", DCC_INT, 5, 0},
    {L"DccSphNumHits", DCC_INT, 5, 0},
    {L"DccCylNumRows", DCC_INT, 2, 0},
    {L"DccConeNumRows", DCC_INT, 2, 0},
    {L"DccSphNumRows", DCC_INT, 2, 0},
    {L"DccPlnNumRows", DCC_INT, 2, 0},
    {L"DccPlnNumHits", DCC_INT, 3, 0},
    {L"DccPlnPattern", DCC_INT, 0, 0},
    {L"DccPlnDisplay", DCC_INT, 0, 0},
    {L"DccPolyNumHits", DCC_INT, 1, 0},
    {L"DccPolyNumSides", DCC_INT, 6, 0},
    {L"DccShowPath", DCC_INT, 1, 0},
    {L"DccVoidDetection", DCC_INT, 1, 0},
    {L"DccSnap", DCC_INT, 0, 0},
    {L"DccPlnSpacer", DCC_DOUBLE, 1, 0},
    {L"DccLineNumHits", DCC_INT, 2, 0},
    {L"DccInOut", DCC_INT, 0, 0},
    {L"DccSphereInOut", DCC_INT, 0, 0},
    {L"DccBFSubType", DCC_INT, 0, 0},
    {L"DccFlagword", DCC_INT, -1, 0},
    {L"DccRslotMeasAngle", DCC_DOUBLE, 90, 0},
    {L"DccType", DCC_INT, 640, 0},
    {L"DccIJK1_0", DCC_DOUBLE, 0, 0},
    {L"DccIJK1_1", DCC_DOUBLE, 0, 0},
    {L"DccIJK1_2", DCC_DOUBLE, 1, 0},
    {L"DccIJK2_0", DCC_DOUBLE, 0, 0},
    {L"DccIJK2_1", DCC_DOUBLE, 1, 0},
    {L"DccIJK2_2", DCC_DOUBLE, 0, 0},
    {L"DccIJK3_0", DCC_DOUBLE, 1, 0},
    {L"DccIJK3_1", DCC_DOUBLE, 0, 0},
    {L"DccIJK3_2", DCC_DOUBLE, 0, 0},
    {L"DccIJK4_0", DCC_DOUBLE, 1, 0},
    {L"DccIJK4_1", DCC_DOUBLE, 0, 0},
    {L"DccIJK4_2", DCC_DOUBLE, 0, 0},
    {L"DccXYZ_0", DCC_DOUBLE, 0, 1},
    {L"DccXYZ_1", DCC_DOUBLE, 0, 1},
    {L"DccXYZ_2", DCC_DOUBLE, 0, 1},
    {L"DccXYZ2_0", DCC_DOUBLE, 0, 1},
    {L"DccXYZ2_1", DCC_DOUBLE, 0, 1},
    {L"DccXYZ2_2", DCC_DOUBLE, 0, 1},
    {L"DccTargIJK_0", DCC_DOUBLE, 0, 0},
    {L"DccTargIJK_1", DCC_DOUBLE, 0, 0},
    {L"DccTargIJK_2", DCC_DOUBLE, 1, 0},
    {L"DccTargXYZ_0", DCC_DOUBLE, 0, 1},
    {L"DccTargXYZ_1", DCC_DOUBLE, 0, 1},
    {L"DccTargXYZ_2", DCC_DOUBLE, 0, 1},
    {L"DccAngleShowAll", DCC_INT, 0, 0},
    {L"DccCircleShowAll", DCC_INT, 0, 0},
    {L"DccConeShowAll", DCC_INT, 0, 0},
    {L"DccCornerShowAll", DCC_INT, 0, 0},
    {L"DccCylinderShowAll", DCC_INT, 0, 0},
    {L"DccEdgeShowAll", DCC_INT, 0, 0},
    {L"DccEllipseShowAll", DCC_INT, 0, 0},
    {L"DccHighPntShowAll", DCC_INT, 0, 0},
    {L"DccNotchShowAll", DCC_INT, 0, 0},
    {L"DccRSlotShowAll", DCC_INT, 0, 0},
    {L"DccSSlotShowAll", DCC_INT, 0, 0},
    {L"DccSphereShowAll", DCC_INT, 0, 0},
    {L"DccSurfacePntShowAll", DCC_INT, 0, 0},
    {L"DccVectorPntShowAll", DCC_INT, 0, 0},
    {L"DccPlaneShowAll", DCC_INT, 0, 0},
    {L"DccLineShowAll", DCC_INT, 0, 0},
    {L"DccCircleShowHits", DCC_INT, 1, 0},
    {L"DccConeShowHits", DCC_INT, 1, 0},
    {L"DccCylinderShowHits", DCC_INT, 1, 0},
    {L"DccEllipseShowHits", DCC_INT, 1, 0},
    {L"DccNotchShowHits", DCC_INT, 1, 0},
    {L"DccRSlotShowHits", DCC_INT, 1, 0},
    {L"DccSSlotShowHits", DCC_INT, 1, 0},
    {L"DccSphereShowHits", DCC_INT, 1, 0},
    {L"DccPlaneShowHits", DCC_INT, 1, 0},
    {L"DccLineShowHits", DCC_INT, 1, 0},
    {L"DccLineBounded", DCC_INT, 1, 0},
    {L"DccHPntRadOutWidth", DCC_DOUBLE, 0, 0},
    {L"DccHPntRadInLength", DCC_DOUBLE, 0, 0},
    {L"DccHPntInc", DCC_DOUBLE, 0, 0},
    {L"DccHPntTol", DCC_DOUBLE, 0, 0},
    {L"DccHPntSearchMode", DCC_INT, 0, 0},
};
}  // namespace

void CVTXpart_program::LoadDccDefaults() {
  const double toProgram = MainProgram->InchFactor / 25.4;
  for (const DccRow& s : kDcc) {
    double v = 0.0;
    switch (s.kind) {
      case DCC_INT: v = VTXGetProfileInt(L"AutoFeatures", s.key, static_cast<int>(s.def)); break;
      case DCC_FLOAT: v = VTXGetProfileFloat(L"AutoFeatures", s.key, static_cast<float>(s.def)); break;
      case DCC_DOUBLE: v = VTXGetProfileDouble(L"AutoFeatures", s.key, s.def); break;
    }
    DccDefaults[s.key] = s.length ? v * toProgram : v;
  }
  const int word = static_cast<int>(DccDefaults[L"DccFlagword"]);
  DccFlagword = CBitVector();
  if (word == -1) DccFlagword = INOUT;
  else DccFlagword.SetFirstWord(word);
}

void CVTXpart_program::SaveDccDefaults() const {
  const double toMillimetres = 25.4 / MainProgram->InchFactor;
  for (const DccRow& s : kDcc) {
    auto it = DccDefaults.find(s.key);
    double v = it == DccDefaults.end() ? s.def : it->second;
    if (s.length) v *= toMillimetres;
    if (CString(s.key) == L"DccFlagword") v = DccFlagword.GetFirstWord();
    switch (s.kind) {
      case DCC_INT: VTXWriteProfileInt(L"AutoFeatures", s.key, static_cast<int>(v)); break;
      case DCC_FLOAT: VTXWriteProfileFloat(L"AutoFeatures", s.key, static_cast<float>(v)); break;
      case DCC_DOUBLE: VTXWriteProfileDouble(L"AutoFeatures", s.key, v); break;
    }
  }
}

double CVTXpart_program::GetDccDefault(const wchar_t* key) const {
  auto it = DccDefaults.find(key);
  return it == DccDefaults.end() ? 0.0 : it->second;
}
