// The CAD side of the graphics facade: the part model drawn into the display data, and
// the CAD collections that hold the probe drawings of each arm.
#include "core/helpers/ProfileSettings.h"
#include "core/program/GraphicsServices.h"
#include "core/program/part_program.h"
#include "suite/GEOMIXU/GEOMIXU.h"

namespace {

// The program the CAD drawing callback draws into; set only while RedrawCadModel draws.
CVTXpart_program* g_cadDrawTarget = nullptr;

constexpr int kFirstExtraList = 59;

// Read once per process.
double ProbeTessellation() {
  static const double value = VTXGetProfileDouble(L"OpenGL Options", L"ProbeTessellationMultiplyValue", 5.0);
  return value;
}

void Destroy(WORD& collection) {
  if (collection) CADCollDestroy(collection);
  collection = 0;
}

}  // namespace

CVTXpart_program* CVTXpart_program::CadDrawTarget() { return g_cadDrawTarget; }

void CVTXpart_program::RedrawCadModel(WORD collection, int restoreView) {
  CGDispView* v = GetGraphicsView();
  G3VIEWSET saved;
  if (restoreView && v) v->GetViews(saved);
  ClearGraphicsList(0, 0);  // clears list 1 with it
  if (collection) CadModel = collection;
  if (!CadModel || !GraphicsServices().DrawCadCollection || !GraphicsServices().CadCollectionIsEmpty ||
      GraphicsServices().CadCollectionIsEmpty(this, CadModel)) {
    CadModel = 0;
    return;
  }
  g_cadDrawTarget = this;
  GraphicsServices().DrawCadCollection(this, CadModel);
  g_cadDrawTarget = nullptr;
  if (restoreView && v) v->SetViews(saved);
  if (CGDispData* d = GetDisplayData()) d->ResetCollectionLevels();
}

// Units of the part model's collection; without one inches in an inch program and
// millimetres otherwise. Probe collections also get the tessellation setting.
WORD CVTXpart_program::NewCadCollection(int probeDrawing) {
  const WORD c = CADCollCreate();
  if (!c) return 0;
  int units = InchFactor == 1.0 ? 0 : 1;
  if (CadModel && GraphicsServices().CadCollectionUnits) units = GraphicsServices().CadCollectionUnits(this, CadModel);
  if (GraphicsServices().ConfigureCadCollection)
    GraphicsServices().ConfigureCadCollection(this, c, units, 4, probeDrawing ? ProbeTessellation() : 0.0);
  return c;
}

WORD CVTXpart_program::CreateArmProbeCollection(int flags, int arm) {
  if (arm < 0 || arm > 3) return 0;
  WORD& slot = ArmProbeCollections[flags ? 1 : 0][arm];
  Destroy(slot);
  slot = NewCadCollection(1);
  return slot;
}

WORD CVTXpart_program::CreateArmComponentCollection(int arm, int component, int flag) {
  if (arm < 0 || arm > 3 || component < 0 || component > 6) return 0;
  WORD& slot = ArmComponentCollections[flag ? 1 : 0][arm][component];
  Destroy(slot);
  slot = NewCadCollection(1);
  return slot;
}

WORD CVTXpart_program::CreateExtraCollection(int list) {
  if (list < kFirstExtraList || list > kFirstExtraList + 3) return 0;
  WORD& slot = ExtraCollections[list - kFirstExtraList];
  Destroy(slot);
  slot = NewCadCollection(0);
  SetListProbeCollection(list, slot);
  return slot;
}

// Arm 1 draws on lists 26 to 29, arm 2 on 15 to 18 (of `target`, the program's
// display data when null); its collections are destroyed.
void CVTXpart_program::ClearArmProbeDrawing(int arm, CGDispData* target) {
  if (arm < 1 || arm > 4) return;
  CGDispData* d = target ? target : GetDisplayData();
  const int first = arm == 1 ? 26 : (arm == 2 ? 15 : -1);
  if (d && first >= 0)
    for (int list = first; list <= first + 3; ++list) d->ListClear(list);
  DestroyArmCollections(arm);
}

void CVTXpart_program::DestroyArmCollections(int arm) {
  if (arm < 1 || arm > 4) return;
  for (auto& set : ArmProbeCollections) Destroy(set[arm - 1]);
  for (auto& set : ArmComponentCollections)
    for (WORD& c : set[arm - 1]) Destroy(c);
}

void CVTXpart_program::ClearListCollection(int list) {
  if (list < kFirstExtraList || list > kFirstExtraList + 3) return;
  Destroy(ExtraCollections[list - kFirstExtraList]);
  SetListProbeCollection(list, 0);
  ClearGraphicsList(list, 0);
}

double CVTXpart_program::GetCadCollectionSize(WORD collection) {
  auto size = GraphicsServices().CadCollectionSize;
  return collection && size ? size(this, collection) : 0.0;
}

void CVTXpart_program::DestroyAllCadCollections() {
  for (int arm = 1; arm <= 4; ++arm) DestroyArmCollections(arm);
  for (WORD& c : ExtraCollections) Destroy(c);
}
