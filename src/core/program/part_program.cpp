#include "core/program/part_program.h"
#include "core/values/RiruVar.h"

#include <algorithm>
#include <ctime>

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/program/BundledStation.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/EditWindowServices.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramReset.h"
#include "core/program/ProgramServices.h"
#include "core/program/UiRefresh.h"
#include "core/program/VTXsearch_id.h"
#include "core/settings/ProgramSettings.h"
#include "platform/ole/Storage.h"
#include "platform/ole/Unknown.h"

CVTXpart_program* global_part_program_start = nullptr;
CVTXpart_program* global_part_program_end = nullptr;
CVTXpart_program* global_part_program_active = nullptr;
CVTXpart_program* global_default_part_program = nullptr;
CVTXpart_program* global_part_program_in_tool_bar = nullptr;

CVTXpart_program::CVTXpart_program(const wchar_t* fileName, BYTE createdHidden)
    : MainProgram(this), SchemaNumber(global_VTXSCHEMA), FileSchema(global_VTXSCHEMA) {
  ProgramTrace(L"MSDEBUG: CVTXpart_program begin this=%p\n", static_cast<void*>(this));
  CreatedHidden = createdHidden;
  CreationTime = static_cast<long long>(std::time(nullptr));
  UndoStack.ClearsRedo = 1;
  MachineName = L"OFFLINE";
  ReadOptions();
  EditWindowPlacement.MinPosition = {static_cast<LONG>(GetOptionNumber(L"EditWinXMin")),
                                     static_cast<LONG>(GetOptionNumber(L"EditWinYMin"))};
  LoadDccDefaults();
  LoadDefaultIdTexts();

  // Join the list of open programs.
  if (global_part_program_start) {
    IsSecondaryProgram = 1;
    GraphicsFlag = 1;
    MachineStateMarker = global_part_program_end ? global_part_program_end->MachineStateMarker : 0;
  } else {
    global_part_program_start = this;
    global_part_program_active = this;
  }
  PrevProgram = global_part_program_end;
  if (global_part_program_end) global_part_program_end->NextProgram = this;
  global_part_program_end = this;

  if (auto create = ProgramServices().CreateMachineInterface) {
    CMachineInterfaceBase* m = create(this, MachineName, -1, 0);
    if (m && (m->GetPartProgram() == this || !IsSecondaryProgram)) MachineInterfaceForArm[0] = m;
  }
  CreateGraphicsDisplayData();
  SetCurrentCommand(nullptr);
  if (fileName) SetPath(fileName);
  else Name = L".";
  if (auto create = ProgramServices().CreateLearnSettings) {
    LearnSettings = create(this);
    if (LearnSettings) {
      ActiveSettings = LearnSettings;
      SetCurrentSettingsForArm(1, LearnSettings);
    }
  }
  // A program a script builds for itself offers no auto-feature kinds.
  if (!CreatedHidden) BuildAutoFeatureKinds(AutoFeatureKinds);
  ComputeScreenScale();
  ProgramTrace(L"MSDEBUG: CVTXpart_program end this=%p\n", static_cast<void*>(this));
}

CVTXpart_program::~CVTXpart_program() {
  ProgramTrace(L"MSDEBUG: ~CVTXpart_program begin this=%p\n", static_cast<void*>(this));
  CloseStorage();
  // Leave the list of open programs.
  if (global_part_program_start == this) global_part_program_start = NextProgram;
  if (global_part_program_end == this) global_part_program_end = PrevProgram;
  if (global_part_program_active == this) global_part_program_active = PrevProgram ? PrevProgram : NextProgram;
  if (global_part_program_in_tool_bar == this) global_part_program_in_tool_bar = nullptr;
  if (global_default_part_program == this) global_default_part_program = nullptr;
  if (PrevProgram) PrevProgram->NextProgram = NextProgram;
  if (NextProgram) NextProgram->PrevProgram = PrevProgram;

  DeletingCommands = 1;
  while (FirstSearchId) delete FirstSearchId;  // each unlinks itself
  DeletingCommands = 0;
  Closing = 1;
  delete StartupViewSet;
  StartupViewSet = nullptr;
  ReleaseAttachingEntries();
  if (ProbesObject) ProbesObject->Release();
  ProbesObject = nullptr;
  DeleteHeldCommands();
  ClearAutoFeatureKinds();
  DeleteAllCommands();
  UndoStack.Clear();
  RedoStack.Clear();
  delete TemporaryVariables;
  TemporaryVariables = nullptr;
  // Execute lists unlink themselves from the program when they are deleted.
  while (ActiveSettings && ActiveSettings != LearnSettings) {
    CModalSettingsBase* e = ActiveSettings;
    delete e;
    if (ActiveSettings == e) ActiveSettings = nullptr;
  }
  delete LearnSettings;
  LearnSettings = ActiveSettings = nullptr;
  // The machine interfaces this program created go with it (the application's list
  // of machines, which would keep them for the first program, is not built here).
  for (auto& m : MachineInterfaceForArm) {
    CMachineInterfaceBase* mi = m;
    m = nullptr;
    if (mi && mi->GetPartProgram() == this) delete mi;
  }
  // Per-program settings are kept by address: drop them so that a later program
  // made at the same address starts from its defaults.
  ReleaseProgramSettings(this);
  ProgramTrace(L"MSDEBUG: ~CVTXpart_program end this=%p\n", static_cast<void*>(this));
}

void CVTXpart_program::CloseStorage() {
  if (!Storage) return;
  Storage->Commit(0);
  Storage->Release();
  Storage = nullptr;
}

// ---------------------------------------------------------------- command list

void CVTXpart_program::SetCurrentCommand(CVTXcommand* c) {
  if (SkipNextSetCurrentCommand) {
    SkipNextSetCurrentCommand = 0;
    return;
  }
  CVTXcommand* old = CurrentCommand;
  CurrentCommand = c;
  // The guided-measurement bar follows the cursor, and the status window shows the
  // results of the commands the cursor rests on for a moment.
  if (SuppressCurrentCommandUpdates || DeletingCommands) return;
  if (!ProgramServices().GuidedBarLive || !ProgramServices().GuidedBarLive(this)) return;
  const int viewState = ProgramServices().EditWindowViewState ? ProgramServices().EditWindowViewState(this) : 0;
  if (viewState == 0 && c == old) return;
  if (ProgramServices().GuidedBarTakesMove && ProgramServices().GuidedBarTakesMove(this, c)) {
    CurrentCommand = old;
    SkipNextSetCurrentCommand = 1;
    if (auto refresh = UiRefreshServices().MarkSummaryTreeForRefresh) refresh(this);
    return;
  }
  if (c == old || (ProgramServices().GuidedBarBusy && ProgramServices().GuidedBarBusy(this))) return;
  const CModalSettingsBase* active = MainProgram ? MainProgram->ActiveSettings : nullptr;
  if ((active && active->ExecuteMode) || !EditWindow) return;
  if (CurrentCommandTimerId && ProgramServices().KillEditWindowTimer)
    ProgramServices().KillEditWindowTimer(this, CurrentCommandTimerId);
  CurrentCommandTimerId = ProgramServices().StartEditWindowTimer
                              ? ProgramServices().StartEditWindowTimer(this, kCurrentCommandTimer, 1500)
                              : 0;
}

CVTXcommand* CVTXpart_program::GetLastCommand() const {
  CVTXcommand* c = CurrentCommand ? CurrentCommand : FirstCommand;
  while (c && c->GetNext()) c = c->GetNext();
  return c;
}

int CVTXpart_program::GetCurrentArmNumber() const {
  if (ActiveSettings && ActiveSettings != LearnSettings && ActiveSettings->ExecuteMode)
    return ActiveSettings->GetArmNumber();
  return ExecuteMode ? ExecutingArm : CurrentLearnArm;
}

int CVTXpart_program::RemoveCommand(CVTXcommand* c) {
  if (!c) return 0;
  ModifiedFlag = CommandsChanged = 1;
  // Commands that refer to it let go of it first.
  for (CVTXcommand* x = FirstCommand; x; x = x->GetNext())
    if (x != c && x->use_pointer(c)) {
      x->replace_ptr(c, nullptr, -1);
      QueueCommandTextUpdate(x);
    }
  delete c;  // the destructor unlinks the command and moves the program's pointers on
  return 1;
}

int CVTXpart_program::RemoveCommandRecursively(CVTXcommand* c) {
  if (!c) return 0;
  CVTXcommand* end = c->is_start_block() ? c->getEndBlockCommand(c) : nullptr;
  if (!end) return RemoveCommand(c);
  for (CVTXcommand* x = c; x;) {
    CVTXcommand* next = x->GetNext();
    const bool last = x == end;
    RemoveCommand(x);
    if (last) break;
    x = next;
  }
  return 1;
}

void CVTXpart_program::DeleteAllCommands() {
  while (FirstCommand) delete FirstCommand;  // each deletion moves the head on
  CurrentCommand = nullptr;
}

void CVTXpart_program::ClearProgramState() {
  ClearEditWindow(MainProgram);  // no line may show a command deleted below
  DeleteAllCommands();
  UndoStack.Clear();
  RedoStack.Clear();
  TrackedCommandUids.clear();
  ExecutedCommandUids.clear();
  ReadTexts.clear();
  ChangedCommands.clear();
  DefinedScans.clear();
  HighestSequenceNumber = 0;
  for (auto& f : MeasuringFeatureForArm) f = nullptr;
  StepCommand = StepFromCommand = StepToCommand = nullptr;
  if (ActiveSettings) {
    ActiveSettings->CurrentAlignment = nullptr;
    ActiveSettings->ActiveProbe = nullptr;
    ActiveSettings->DialogCommand = nullptr;
    ActiveSettings->CurrentFeature = nullptr;
  }
  if (global_part_program_in_tool_bar == this) {
    if (ProgramResetServices().EmptyToolbarLists) ProgramResetServices().EmptyToolbarLists();
    global_part_program_in_tool_bar = nullptr;
  }
}

CString CVTXpart_program::GetProgramFileName() const { return Path + Name + L"PRG"; }

// ---------------------------------------------------------------- skip marks

void CVTXpart_program::PropagateInputSkip(CVTXcommand* c) {
  if (!c) return;
  auto refers = ProgramServices().ExpressionsReferenceCommand;
  for (CVTXcommand* x = c->GetNext(); x; x = x->GetNext()) {
    const bool depends = (refers && !c->is_SearchID() && refers(MainProgram, x, c)) ||
                         (x->type() != 123 && x->use_pointer(c));
    if (!depends || x->bit(SKIPPED_DURING_EXECUTION_BECAUSE_INPUT_SKIPPED)) continue;
    x->sbit(SKIPPED_DURING_EXECUTION_BECAUSE_INPUT_SKIPPED, 1);
    PropagateInputSkip(x);
  }
}

void CVTXpart_program::ClearSkipMarks() {
  for (CVTXcommand* c = FirstCommand; c; c = c->GetNext())
    if (c->bit(SKIPPED_DURING_EXECUTION_BECAUSE_INPUT_SKIPPED)) c->sbit(SKIPPED_DURING_EXECUTION_BECAUSE_INPUT_SKIPPED, 0);
  for (CVTXcommand* c = FirstCommand; c; c = c->GetNext())
    if (c->bit(SKIPPED_DURING_EXECUTION)) PropagateInputSkip(c);
}

int CVTXpart_program::IsDeferredReporting() const {
  const CModalSettingsBase* e = MainProgram->ActiveSettings;
  if (!e) return 0;
  return e->StepMode == 0 && ((e->ExecuteMode & 1) || (e->StateFlags & LIST_DEFERRED)) &&
                 !(e->StateFlags & END_WITH_PENDING) && e->PathMode == 0
             ? 1
             : 0;
}

int CVTXpart_program::NoteChangedCommand(CVTXcommand* c) {
  if (!c) return 0;
  const CModalSettingsBase* e = MainProgram->ActiveSettings;
  if (e && e != MainProgram->LearnSettings && e->ExecuteMode) return e->ExecuteMode;
  ChangedCommands.insert(c->get_UID());
  ModifiedFlag = CommandsChanged = 1;
  AutoSavePending = 1;
  return 1;
}

// ---------------------------------------------------------------- per-arm state

void CVTXpart_program::ForgetSettings(CModalSettingsBase* list) {
  if (!list) return;
  for (int arm = 1; arm <= 4; ++arm) {
    if (CurrentSettingsForArm[arm - 1] != list) continue;
    CModalSettingsBase* parent = list->GetParentSettings();
    CurrentSettingsForArm[arm - 1] = parent ? parent : (arm == 1 ? LearnSettings : nullptr);
  }
  if (ActiveSettings == list) {
    CModalSettingsBase* parent = list->GetParentSettings();
    ActiveSettings = parent ? parent : (list == LearnSettings ? nullptr : LearnSettings);
  }
  if (LearnSettings == list) LearnSettings = nullptr;
  SyncActiveState();
}

void CVTXpart_program::SyncActiveState() {
  const CModalSettingsBase* e = ActiveSettings;
  ExecuteMode = e && e != LearnSettings ? e->ExecuteMode : 0;
  PathMode = e ? e->PathMode : 0;
  ExecutingArm = e ? e->GetArmNumber() : 1;
  ExecutingCommand = e ? e->ExecutingCommand : nullptr;
  EndCommand = e ? e->EndCommand : nullptr;
}

void CVTXpart_program::SetMeasuringFeatureForArm(int arm, CVTXcommand* c) {
  if (arm >= 1 && arm <= 4) MeasuringFeatureForArm[arm - 1] = c;
}

CMachineInterfaceBase* CVTXpart_program::GetMachineInterfaceForArm(int arm) const {
  return arm >= 1 && arm <= 4 ? MainProgram->MachineInterfaceForArm[arm - 1] : nullptr;
}

void CVTXpart_program::SetExecuteListFlagOnAllArms(DWORD bits, int on, int remember) {
  for (int arm = 1; arm <= 4; ++arm) {
    CModalSettingsBase* e = MainProgram->CurrentSettingsForArm[arm - 1];
    if (!e) continue;
    if (remember) SavedListFlags[arm - 1] = e->StateFlags & bits;
    e->StateFlags = on ? (e->StateFlags | bits) : (e->StateFlags & ~bits);
  }
}

void CVTXpart_program::RestoreExecuteListFlagOnAllArms(DWORD bits) {
  for (int arm = 1; arm <= 4; ++arm) {
    CModalSettingsBase* e = MainProgram->CurrentSettingsForArm[arm - 1];
    if (e) e->StateFlags = (e->StateFlags & ~bits) | (SavedListFlags[arm - 1] & bits);
  }
}

// ---------------------------------------------------------------- search-ID proxies

void CVTXpart_program::InvalidateSearchIds() {
  for (CVTXsearch_id* s = FirstSearchId; s; s = s->NextSearchId) s->Invalidate();
}

void CVTXpart_program::InvalidateSearchIdsUsedBy(CVTXcommand* c) {
  if (!c) return;
  for (CVTXsearch_id* s = FirstSearchId; s; s = s->NextSearchId)
    if (c->use_pointer(s)) s->Invalidate();
  c->SetDisplayID(CString());
}

void CVTXpart_program::ResetSearchIdsUsedByScript(CVTXcommand* script) {
  if (!script) return;
  InvalidateSearchIdsUsedBy(script);
}

void CVTXpart_program::ReplacePointerInSearchIds(CVTXcommand* oldCommand, CVTXcommand* newCommand) {
  for (CVTXsearch_id* s = FirstSearchId; s; s = s->NextSearchId) s->replace_ptr(oldCommand, newCommand, -1);
}

namespace {
int g_sweepCalls = 0;
bool UsedBy(CVTXcommand* c, CVTXsearch_id* s) {
  if (c->use_pointer(s)) return true;
  for (CVTXcommand* i = c->GetPrevInstance(); i; i = i->GetPrevInstance())
    if (i->use_pointer(s)) return true;
  return false;
}
}  // namespace

void CVTXpart_program::SweepUnusedSearchIds(int all) {
  ++g_sweepCalls;
  const CModalSettingsBase* e = MainProgram->ActiveSettings;
  if (e && e != MainProgram->LearnSettings && e->ExecuteMode) return;
  if (!SearchIdSweepCursor && g_sweepCalls < 100000 && SearchIdCount == SearchIdCountAtSweep) return;
  g_sweepCalls = 0;
  CVTXsearch_id* s = (!SearchIdSweepCursor || all) ? FirstSearchId : SearchIdSweepCursor;
  while (s) {
    CVTXsearch_id* next = s->NextSearchId;
    if (!(all == 0 && s->HeldByDialog)) {
      bool used = false;
      for (CVTXcommand* c = FirstCommand; c && !used; c = c->GetNext()) used = UsedBy(c, s);
      if (!used) delete s;
    }
    s = next;
    if (!all) break;
  }
  SearchIdSweepCursor = s;
  if (!s) SearchIdCountAtSweep = SearchIdCount;
}

int CVTXpart_program::DisplayTextCallBack(CVTXcommand* command, int kind) {
  return kind == 3 && command && command->bit(MARKED) ? 1 : 0;
}
