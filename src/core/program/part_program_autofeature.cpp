// The program's list of auto-feature kinds: which kinds exist, which the active probe
// can measure, their sorted names for menus and whether a kind's toolbar command may
// run now.
#include <utility>

#include "core/callbacks/ProbeKinds.h"
#include "core/program/AutoFeatureKinds.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"

namespace {

// The toolbar command that is not a kind of the list: it works on the elements of
// graphics list 1 with a trigger probe.
constexpr UINT kGraphicsListToolbarId = 26020;
constexpr wchar_t kSeparator = L'\x0001';

unsigned ActiveProbeKinds(const CVTXpart_program* program) {
  return GetActiveProbeType(const_cast<CVTXpart_program*>(program), -1, true, true);
}

// The exchange sort the menus have always used: ascending by plain character
// comparison, with the partner columns moved along.
template <class Swap>
void ExchangeSort(std::vector<CString>& names, Swap swapPartners) {
  for (size_t i = 0; i + 1 < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j)
      if (names[j].Compare(names[i]) < 0) {
        std::swap(names[i], names[j]);
        swapPartners(i, j);
      }
}

}  // namespace

int CVTXpart_program::BuildAutoFeatureKinds(std::list<CAutoFeature*>& kinds) {
  kinds.push_back(new CAFPointVector(this));
  kinds.push_back(new CAFPointSurface(this));
  kinds.push_back(new CAFPointEdge(this));
  kinds.push_back(new CAFPointAngle(this));
  kinds.push_back(new CAFPointCorner(this));
  kinds.push_back(new CAFPointHigh(this));
  kinds.push_back(new CAFPointCharacteristic(this));
  kinds.push_back(new CAFLine(this));
  kinds.push_back(new CAFPlane(this));
  kinds.push_back(new CAFCircle(this));
  kinds.push_back(new CAFEllipse(this));
  kinds.push_back(new CAFSlotRound(this));
  kinds.push_back(new CAFSlotSquare(this));
  kinds.push_back(new CAFSlotNotch(this));
  kinds.push_back(new CAFFlushAndGap(this));
  kinds.push_back(new CAFPolygon(this));
  kinds.push_back(new CAFProfile2D(this));
  kinds.push_back(new CAFBlob(this));
  kinds.push_back(new CAFCylinder(this));
  kinds.push_back(new CAFCone(this));
  kinds.push_back(new CAFSphere(this));
  return static_cast<int>(kinds.size());
}

void CVTXpart_program::ClearAutoFeatureKinds() {
  while (!AutoFeatureKinds.empty()) {
    CAutoFeature* kind = AutoFeatureKinds.front();
    AutoFeatureKinds.pop_front();
    delete kind;
  }
}

CAutoFeature* CVTXpart_program::FindAutoFeatureKind(UINT toolbarId, bool onlyActive) const {
  unsigned active = onlyActive ? ActiveProbeKinds(this) : 0;
  for (CAutoFeature* kind : AutoFeatureKinds)
    if (kind->GetToolbarId() == toolbarId && (!onlyActive || (kind->SupportedProbeKinds() & active))) return kind;
  return nullptr;
}

CAutoFeature* CVTXpart_program::FindAutoFeatureKindByType(int commandType, bool onlyActive) const {
  unsigned active = onlyActive ? ActiveProbeKinds(this) : 0;
  for (CAutoFeature* kind : AutoFeatureKinds)
    if (kind->IsKindType(commandType) && (!onlyActive || (kind->SupportedProbeKinds() & active))) return kind;
  return nullptr;
}

int CVTXpart_program::GetKindProbeKinds(UINT toolbarId) const {
  CAutoFeature* kind = FindAutoFeatureKind(toolbarId, true);
  return kind ? kind->SupportedProbeKinds() : 0;
}

bool CVTXpart_program::IsAutoFeatureKindOffered(UINT toolbarId) const {
  CAutoFeature* kind = FindAutoFeatureKind(toolbarId, false);
  return kind && kind->SupportedProbeKinds() != 0;
}

void CVTXpart_program::GetSortedKindNames(CString& names) const {
  unsigned active = ActiveProbeKinds(this);
  std::vector<CString> entries;
  for (CAutoFeature* kind : AutoFeatureKinds)
    if (kind->SupportedProbeKinds() & active) {
      CString entry = kind->GetName(false);
      entry += kSeparator;
      entries.push_back(entry);
    }
  ExchangeSort(entries, [](size_t, size_t) {});
  if (!entries.empty()) entries.back().Remove(kSeparator);
  names.Empty();
  for (const CString& entry : entries) names += entry;
  names.MakeUpper();
}

int CVTXpart_program::BuildSortedKindList(int commandType) {
  SortedKindTypes.clear();
  unsigned active = ActiveProbeKinds(this);
  std::vector<CString> names;
  std::vector<bool> matches;
  for (CAutoFeature* kind : AutoFeatureKinds)
    if (kind->SupportedProbeKinds() & active) {
      names.push_back(kind->GetName(false));
      matches.push_back(kind->IsKindType(commandType));
      SortedKindTypes.push_back(kind->GetKindType());
    }
  ExchangeSort(names, [&](size_t i, size_t j) {
    std::swap(SortedKindTypes[i], SortedKindTypes[j]);
    bool m = matches[i];
    matches[i] = matches[j];
    matches[j] = m;
  });
  for (size_t i = 0; i < matches.size(); ++i)
    if (matches[i]) return static_cast<int>(i);
  return static_cast<int>(matches.size());
}

int CVTXpart_program::GetSortedKindType(int index) const {
  // Out of range reads 0, no kind type.
  if (index < 0 || index >= static_cast<int>(SortedKindTypes.size())) return 0;
  return SortedKindTypes[static_cast<size_t>(index)];
}

bool CVTXpart_program::CanUseAutoFeatureButton(UINT toolbarId) const {
  CVTXpart_program* self = const_cast<CVTXpart_program*>(this);
  CModalSettingsBase* settings = ActiveSettings;
  if (!settings || settings->ExecuteMode != 0) return false;
  if (AutoFeatureServices().IsOperatorMode && AutoFeatureServices().IsOperatorMode()) return false;
  if (!settings->ActiveProbe) return false;
  if (!GetActiveTip()) return false;
  CModalSettingsBase* mainSettings = MainProgram ? MainProgram->ActiveSettings : settings;
  if (!mainSettings || !mainSettings->CurrentAlignment) return false;
  if (AutoFeatureServices().CadInfoWindowOpen && AutoFeatureServices().CadInfoWindowOpen(self)) return false;

  unsigned probe = GetActiveProbeType(self, -1, false, false);
  if (toolbarId == kGraphicsListToolbarId) {
    if (!(AutoFeatureServices().GraphicsListHasElements && AutoFeatureServices().GraphicsListHasElements(self, 1)))
      return false;
    if (!(probe & PROBE_CONTACT_TRIGGER)) return false;
  } else {
    CAutoFeature* kind = FindAutoFeatureKind(toolbarId, true);
    if (!kind || !(kind->SupportedProbeKinds() & probe)) return false;
    if ((kind->GetKindOptions() & 8) && AutoFeatureServices().ModeValue &&
        AutoFeatureServices().ModeValue(mainSettings) == 1)
      return false;
  }
  return !AutoFeatureServices().CanEditProgram || AutoFeatureServices().CanEditProgram(self);
}
