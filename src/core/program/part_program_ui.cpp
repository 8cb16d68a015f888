// Refreshing the windows that show the program's state, once per batch of changes and
// only for what really changed.
#include "core/callbacks/ProbeKinds.h"
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/program/AutoFeature.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/UiRefresh.h"
#include "core/program/part_program.h"

CUiRefreshServices& UiRefreshServices() {
  static CUiRefreshServices services;
  return services;
}

namespace {

bool AllEqual(const std::list<int>& values) {
  for (int v : values)
    if (v != values.front()) return false;
  return true;
}

// A tracked value with a one-value history: a new head that differs from the
// previous value is a change, which is then remembered.
bool TrackChange(std::list<int>& history, int value, int& previous) {
  if (!history.empty()) history.pop_front();
  history.push_back(value);
  if (!AllEqual(history) || history.front() == previous) return false;
  previous = history.front();
  return true;
}

}  // namespace

CUiChanges CVTXpart_program::TrackUiChanges() {
  CUiChanges changes;
  const int probe = static_cast<int>(GetActiveProbeType(MainProgram, -1, true, true));
  CModalSettingsBase* settings = MainProgram->ActiveSettings;
  auto modeValue = AutoFeatureServices().ModeValue;
  const int mode = settings ? (modeValue ? modeValue(settings) : 0) : 1;
  const int executeMode = settings ? settings->ExecuteMode : 0;

  // The probe type keeps its last two non-zero values: a change counts once both
  // agree, so a passing value does not rebuild the windows.
  if (probe != 0) {
    if (ProbeTypeHistory.size() > 1) ProbeTypeHistory.pop_front();
    ProbeTypeHistory.push_back(probe);
  }
  changes.ProbeType = probe;
  changes.PreviousProbeType = PreviousProbeType;
  if (ProbeTypeHistory.size() < 2 || AllEqual(ProbeTypeHistory)) {
    if (probe != 0 && ProbeTypeHistory.front() != PreviousProbeType) {
      changes.Probe = true;
      changes.ProbeNewlySet = PreviousProbeType == 0;
      PreviousProbeType = ProbeTypeHistory.front();
    } else if (probe == 0 && PreviousProbeType != 0) {
      changes.Probe = true;
      PreviousProbeType = 0;
    }
  }
  changes.Mode = TrackChange(ModeHistory, mode, PreviousMode);
  changes.ExecuteMode = TrackChange(ExecuteModeHistory, executeMode, PreviousExecuteMode);
  return changes;
}

void CVTXpart_program::UpdateUI(int flags, int force) {
  if (UiUpdateRunning || UiHoldCount > 0) {
    UiPendingFlags |= flags;
    if (force) UiPendingForce = 1;
    return;
  }
  if (UserSelectedLearnArm != GetCurrentArmNumber()) return;  // the windows show another arm
  flags |= UiPendingFlags;
  force = force || UiPendingForce;
  UiPendingFlags = 0;
  UiPendingForce = 0;
  UiUpdateRunning = 1;

  const CUiChanges changes = TrackUiChanges();
  if (force || changes.Any()) {
    if ((flags & UI_LIVE_VIEW_TOOLS) && UiRefreshServices().RefreshLiveViewTools)
      UiRefreshServices().RefreshLiveViewTools(this);
    if (changes.Any()) flags |= UI_PROBE_CHANGED;
    if (UiRefreshServices().RefreshProbeToolbox) UiRefreshServices().RefreshProbeToolbox(this, flags);
  }
  if (UiRefreshServices().RefreshAutoFeatureSheet) UiRefreshServices().RefreshAutoFeatureSheet(this, flags, changes);
  if ((flags & UI_ILLUMINATION) && UiRefreshServices().RefreshIllumination)
    UiRefreshServices().RefreshIllumination(this);
  if ((flags & UI_READOUT_PANE) && UiRefreshServices().RefreshReadoutPane) UiRefreshServices().RefreshReadoutPane(this);
  if (changes.Probe && UiRefreshServices().MarkSummaryTreeForRefresh)
    UiRefreshServices().MarkSummaryTreeForRefresh(this);
  if (UiRefreshServices().RepaintReadouts) UiRefreshServices().RepaintReadouts(this);
  UiUpdateRunning = 0;
}

CVTXcommand* CVTXpart_program::GetDialogAutoFeature(int search) const {
  // Feature kind bits: 1 a feature, 4 an auto feature.
  CModalSettingsBase* settings = ActiveSettings;
  if (settings && settings->DialogCommand && (settings->DialogCommand->feature() & 4)) return settings->DialogCommand;
  if (!search) return nullptr;
  CModalSettingsBase* mainList = MainProgram->ActiveSettings;
  if (!mainList) return nullptr;
  CVTXcommand* c = mainList->ExecutingCommand ? mainList->ExecutingCommand : mainList->EndCommand;
  if (c && c->bit(EXECUTING) && c->bit(MARKED) && (c->feature() & 5) == 5) return c;
  return nullptr;
}

void CVTXpart_program::ResetExecutionMarks() {
  if ((MainProgram->DisplayState & 0x40) && UiRefreshServices().RemoveLastRunLines)
    UiRefreshServices().RemoveLastRunLines(this);
  const bool editWindowReady =
      EditWindow && !(UiRefreshServices().EditWindowLoading && UiRefreshServices().EditWindowLoading(this));
  for (CVTXcommand* c = MainProgram->GetFirstCommand(); c; c = c->GetNext()) {
    for (int arm = 1; arm <= 4; ++arm) c->SetHasBeenExecutedOnce(arm, 0);
    if (editWindowReady) {
      int count = 0;
      c->delete_prev_instances(count, false);  // the copies a loop made
    }
  }
  if (editWindowReady) DeleteHeldCommands();
}

void CVTXpart_program::DeleteHeldCommands() {
  std::vector<CVTXcommand*> held;
  held.swap(HeldCommands);
  // Unlinked first: a held command's links may point at commands already deleted.
  for (CVTXcommand* c : held) {
    c->SetPrevLink(nullptr);
    c->SetNextLink(nullptr);
  }
  for (CVTXcommand* c : held) delete c;
}
