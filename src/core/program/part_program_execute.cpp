// The execution loop: one pass per tick of an execute list's timer. It finishes error
// jumps, keeps the machine request queue moving and runs the commands that do not
// move the machine inline, stopping at the first command that queued requests.
#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/MachineRequestBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/settings/Terminal.h"
#include "core/helpers/UpdateGlobalParameters.h"

namespace {
constexpr unsigned kMSDebug = 16;  // the trace category of the execution loop

// The command the loop takes next, with its alignment, arm, list and probe.
void TraceExecuting(CModalSettingsBase* e, CVTXcommand* c) {
  CVTXcommand* a = e->CurrentAlignment;
  ProgramTrace(L"MSDEBUG:exec:%p,typ=%d (%s),id=%s,info= %s ,align=%p,id=%s,arm=%d modal_settings=%p "
               L"global_active_probe=%p\n",
               static_cast<void*>(c), c->type(), c->TypeDescription().GetString(), c->get_id(0, 0).GetString(),
               c->GetAdditionalHeaderLineInformation().GetString(), static_cast<void*>(a),
               a ? a->get_id(0, 0).GetString() : L"NONE", e->GetArmNumber(), static_cast<void*>(e),
               static_cast<void*>(e->ActiveProbe));
}

// Deletes the commands at the head of an I++ list that no longer execute.
void DeleteFinishedIppHeads(CModalSettingsBase* e, CVTXcommand*& head) {
  while (head && !head->bit(EXECUTING)) {
    CVTXcommand* done = head;
    head = done->GetNext();
    if (head) head->SetPrevLink(nullptr);
    if (e->IppCursor == done) e->IppCursor = head;
    if (e->FastIppCursor == done) e->FastIppCursor = head;
    if (e->IppTail == done) e->IppTail = nullptr;
    done->SetNextLink(nullptr);
    delete done;
  }
}

DWORD StartedBit(CVTXpart_program* m, CMachineRequestBase* r) {
  return m->MultipleArms && r->TestFlag(ON_OTHER_ARM) ? STARTED_ON_OTHER_ARM : STARTED;
}
bool IsReady(CVTXpart_program* m, CVTXcommand* c) {
  if (!c->is_ready()) return false;
  auto fn = ProgramServices().AreFieldExpressionsReady;
  return !fn || fn(m, c);
}
}  // namespace

int CVTXpart_program::ArmOf(CModalSettingsBase* e) const { return e ? e->GetArmNumber() : 1; }

void CVTXpart_program::CompleteCancelled(CMachineRequestBase* r) {
  if (r) r->StorePoint(0.0, 0.0, CANCELLED_MEASUREMENT, 0.0, 0.0, 0.0);
}

// Drops the queue for an error jump: a pending prompt of a comment is completed as
// cancelled and unlinked; every other request is deleted and its command stops waiting.
void CVTXpart_program::ClearQueueForJump(CModalSettingsBase* e) {
  while (CMachineRequestBase* r = e->RequestHead) {
    if (r->m_command && r->m_command->type() == 170 && r->GetType() == REQ_PAUSE_PROMPT && !r->TestFlag(DONE)) {
      CompleteCancelled(r);
      if (e->RequestHead == r) {
        // The prompt stays with its dialog; only the queue lets go of it.
        e->RequestHead = r->m_next;
        if (e->RequestHead) e->RequestHead->m_prev = nullptr;
        if (e->RequestTail == r) e->RequestTail = nullptr;
        if (e->CurrentRequest == r) e->CurrentRequest = e->RequestHead;
        if (e->ActiveRequest == r) e->ActiveRequest = e->RequestHead;
        r->m_next = r->m_prev = nullptr;
        r->m_list = nullptr;
      }
      continue;
    }
    if (r->m_command) r->m_command->sbit(EXECUTING, 0);
    e->DeleteRequest(r);
  }
}

void CVTXpart_program::UpdateDccMotionQueued(CModalSettingsBase* e) {
  for (CMachineRequestBase* r = e->RequestHead; r; r = r->m_next) {
    switch (r->GetType()) {
      case 9: case 4: case 19: case 5: case 15: case 6: e->DccMotionQueued = 1; break;
      case 12: case 1: case 3: case 11: case 7: e->DccMotionQueued = 0; break;
      default: break;
    }
  }
}

// The queue advance of one execution tick: 0 when the tick must end.
int CVTXpart_program::RunQueueAdvance(CModalSettingsBase*) {
  CVTXpart_program* m = MainProgram;
  if (!AdvanceRequestQueue()) return 0;
  for (;;) {
    CModalSettingsBase* e = m->ActiveSettings;
    if (!e) return 1;
    CMachineRequestBase* a = e->ActiveRequest;
    if (!a || !a->TestFlag(StartedBit(m, a)) || !a->m_next || a->TestFlag(HELD)) return 1;
    if (!e->RequestTail || e->RequestTail->TestFlag(STARTED)) return 1;
    if (!AdvanceRequestQueue()) return 0;
  }
}

void CVTXpart_program::CatchUpReports(CModalSettingsBase*) {
  std::vector<CVTXcommand*> collected;
  for (;;) {
    CModalSettingsBase* e = MainProgram->ActiveSettings;
    if (!e || !e->ReportingCommand || e->ReportingCommand == e->ExecutingCommand) break;
    if (!ReportNextCommand(&collected)) break;
  }
  FlushReportQueue(&collected);
}

void CVTXpart_program::SwitchToNextList(CModalSettingsBase* next) {
  CModalSettingsBase* old = MainProgram->ActiveSettings;
  ProgramTrace(L"Switching2 to the next list: old list = %p new list = %p arm=%d,%d\n", static_cast<void*>(old),
               static_cast<void*>(next), ArmOf(old), ArmOf(next));
  if (old) old->InLoop = 0;
  MainProgram->SetCurrentSettings(next, -1, 444401);
  if (old) old->InLoop = 1;
}

void CVTXpart_program::Wait(CModalSettingsBase* e) {
  if (e->StepMode == 2) e->StepMode = 1;
  if (CMachineInterfaceBase* mi = GetMachineInterfaceForArm(ArmOf(e))) mi->SendWaitEnd();
}

void CVTXpart_program::execute_program_loop() {
  CVTXpart_program* m = MainProgram;
  CModalSettingsBase* e = m->ActiveSettings;
  if (!e) return;
  CModalSettingsBase* ep = ActiveSettings;

  // 1. Path creation finished.
  if (e->PathMode && e->PathComplete) {
    e->DeleteAllRequests();
    e->EndCondition = 2;
    delete e;
    return;
  }
  // 2. Pending out-of-order command.
  if (ep && ep->PendingOutOfOrderCommand) {
    CVTXcommand* c = ep->PendingOutOfOrderCommand;
    ep->PendingOutOfOrderCommand = nullptr;
    StartOutOfOrderExecution(c);
    e = m->ActiveSettings;
    if (!e) return;
  }
  // 3. Error jump to a label.
  CVTXcommand* target = e->JumpTarget;
  if (target && (target == e->ErrorLabel[0] || target == e->ErrorLabel[1] || target == e->FeatureErrorTarget ||
                 target == e->ErrorTrackingTarget)) {
    ProgramTrace(L"OnError:  global label has been set, clearing out interfaces, jumping to label\n");
    ClearQueueForJump(e);
    const bool tracking = target == e->ErrorTrackingTarget;
    if (!tracking)
      if (auto fn = ProgramServices().SetUpFlags) fn(this, target, ArmOf(e));
    SetExecutingCommand(e, target, 1);
    SetReportingCommand(e, target);
    if ((m->SetupOptions & 0x20000) && !tracking)
      update_global_parameters(this, target, 0, 1);
    if (e->FeatureErrorTarget == target) e->FeatureErrorTarget = nullptr;
    if (e->ErrorTrackingTarget == target) e->ErrorTrackingTarget = nullptr;
    e->JumpTarget = nullptr;
  }
  // 4. Error variable: the queue goes, the execution continues.
  if (e->ErrorVariableSet) {
    ProgramTrace(L"OnError:  global variable has been set, clearing out interfaces, continue the execution\n");
    ClearQueueForJump(e);
  }
  // Runs one I++ command like an inline command; true when it queued requests.
  auto runIpp = [&](CModalSettingsBase* list, CVTXcommand* c) {
    const int arm = ArmOf(list);
    SetExecutingCommand(list, c, 0);
    c->execute(0, 0);
    c->SetHasBeenExecuted(arm, 1);
    c->SetHasBeenExecutedOnce(arm, 1);
    if (!list->RequestHead) return false;
    UpdateDccMotionQueued(list);
    return true;
  };
  // 5. Fast I++ commands.
  if (m->IppRunning) {
    if (!e->FastIppCursor) e->FastIppCursor = e->FastIppHead;
    while (CVTXcommand* c = e->FastIppCursor) {
      if (!c->GetHasBeenExecuted(ArmOf(e)) && (!c->is_ready() || runIpp(e, c))) break;
      e->FastIppCursor = c->GetNext();
      if (e->StateFlags & (SUSPENDED | ENDING)) return;
    }
    DeleteFinishedIppHeads(e, e->FastIppHead);
  }
  // 6. First queue advance.
  if (!RunQueueAdvance(e)) {
    CatchUpReports(e);
    return;
  }
  e = m->ActiveSettings;
  if (!e) return;
  ep = ActiveSettings;
  // 7. Alternate request list.
  if (CMachineInterfaceBase* mi = GetMachineInterfaceForArm(ArmOf(ep)))
    while (ep && ep->AlternateHead && ep->AlternateHead->m_feature &&
           !ep->AlternateHead->m_feature->bit(EXECUTING) && ep->AlternateHead->m_feature->type() != 211) {
      CMachineRequestBase* head = ep->AlternateHead;
      mi->DeleteAlternateRequests(head->m_feature);
      if (ep->AlternateHead == head) break;  // the machine kept it: try next tick
    }
  // 8. Finished out-of-order command.
  if (ep && ep->OutOfOrderCommand) {
    CVTXcommand* ooo = ep->OutOfOrderCommand;
    if (e->RequestHead || ooo->bit(EXECUTING)) return;
    ooo->sbit(EXECUTED_OUT_OF_ORDER, 1);
    if (ooo->is_start_block())
      for (CVTXcommand* c = ooo->GetNext(); c; c = c->GetNext()) {
        c->sbit(EXECUTED_OUT_OF_ORDER, 1);
        if (c->is_end_block()) break;
      }
    if (ooo->bit(SKIPPED_DURING_EXECUTION)) {
      ooo->sbit(SKIPPED_DURING_EXECUTION, 0);
      ClearSkipMarks();
    }
    SetExecuteListFlagOnAllArms(SUSPENDED, 1, 1);
    ReExecuteDependents(ooo);
    RestoreExecuteListFlagOnAllArms(SUSPENDED);
    ep->OutOfOrderCommand = nullptr;
  }
  // 9. I++ commands.
  if (m->IppRunning) {
    const int arm = ArmOf(e);
    if (!e->IppCursor) e->IppCursor = e->IppHead;
    while (CVTXcommand* c = e->IppCursor) {
      if (e->FastIppHead) break;
      if (!c->GetHasBeenExecuted(arm)) {
        CVTXcommand* before = c->GetPrev();
        CVTXcommand* x = e->ExecutingCommand;
        bool may = true;
        if (before && c->is_ready())
          may = !(before->type() == 143 && x && (x->bit(EXECUTING) || x->GetHasBeenExecuted(arm))) &&
                !(before->bit(EXECUTING) && before->type() != 61);
        else if (before)
          may = !before->bit(EXECUTING);
        if (!may || runIpp(e, c)) break;
      }
      e->IppCursor = c->GetNext();
      if (e->StateFlags & (SUSPENDED | ENDING)) return;
    }
    if (CModalSettingsBase* next = e->GetNextSettings()) {
      SwitchToNextList(next);
      next->IppCursor = next->ExecutingCommand;
    }
    CModalSettingsBase* parent = e->GetParentSettings();
    if (parent && parent->GetParentSettings()) {
      // A nested list ends when its I++ work is done.
      CVTXcommand* before = e->IppCursor ? e->IppCursor->GetPrev() : nullptr;
      const bool tailDone = !e->IppTail || !e->IppTail->bit(EXECUTING);
      if (!e->RequestHead && (tailDone || (before && before->type() == 143))) {
        SetExecutingCommand(e, nullptr, tailDone ? 1 : 0);
        m->ExecutionWasCancelled = 0;
        e->EndCondition = 1;
        delete e;
        e = m->ActiveSettings;
        if (!e) return;
        if (!tailDone) DeleteFinishedIppHeads(e, e->IppHead);
      }
    } else {
      DeleteFinishedIppHeads(e, e->IppHead);
    }
  }
  // 10. Pending jump and step mode.
  target = e->JumpTarget;
  if (target && (target == e->ErrorLabel[0] || target == e->ErrorLabel[1] || target == e->FeatureErrorTarget)) return;
  if (!CheckStepMode()) return;
  e = m->ActiveSettings;
  if (!e) return;
  // 11. Error-variable continuation.
  if (e->ErrorVariableSet) {
    e->ErrorVariableSet = 0;
    if (IsDeferredReporting() && e->ReportingCommand) {
      m->ExecutedCommandUids.push_back(e->ReportingCommand->get_UID());
      e->ReportingCommand->savestats();
      SetReportingCommand(e, e->ExecutingCommand);
    }
  }
  // 12. Script-driven lists.
  if ((e->StateFlags & SCRIPT_DRIVEN) && e->ExecutingCommand) {
    CVTXcommand* c = e->ExecutingCommand;
    CVTXcommand* next = c->GetNext();
    const int arm = ArmOf(e);
    if (c->type() == 12347 || (next && next->bit(SBL_OWNED))) {
      if (c->GetHasBeenExecuted(arm) && next && next->bit(SBL_OWNED)) SetExecutingCommand(e, next, 1);
    } else if (!(c->IsExecutedByArm(arm) && !c->GetHasBeenExecuted(arm))) {
      return;
    }
  }
  // 13. The command walk.
  CMachineRequestBase* savedTail = e->RequestTail;
  CommandWalk(e);
  // 14. After the walk.
  e = m->ActiveSettings;
  if (!e || (e->StateFlags & (SUSPENDED | ENDING))) return;
  EndOfList(savedTail);
}

void CVTXpart_program::CommandWalk(CModalSettingsBase* e) {
  CVTXpart_program* m = MainProgram;
  CMachineRequestBase* savedTail = e->RequestTail;
  while ((e = m->ActiveSettings) && e->ExecutingCommand && !m->IppConnected && !m->IppRunning) {
    CVTXcommand* c = e->ExecutingCommand;
    const int arm = ArmOf(e);
    // 1. Skipped commands.
    if (c->bit(EXECUTED_OUT_OF_ORDER) || c->bit(SKIPPED_DURING_EXECUTION_BECAUSE_INPUT_SKIPPED) ||
        c->bit(SKIPPED_DURING_EXECUTION)) {
      if (AdvanceToNextCommand() && m->ActiveSettings && m->ActiveSettings->ExecutingCommand) continue;
      break;
    }
    // 2. Trace.
    const bool tracing = (global_DebugBit & kMSDebug) != 0;
    if (tracing) TraceExecuting(e, c);
    // 3. Station check: a feature measured from another station is taken as it is;
    // the operator's question belongs to the window layer.
    if (c->feature() && ActiveStationIndex != c->GetStationIndex() && !(c->IsBundledFeature() && m->BundleAlignmentActive))
      c->SetStationIndex(ActiveStationIndex);

    if (c->generates_motion()) {
      // 4. Motion commands.
      if (tracing) ProgramTrace(L"MSDEBUG:exec:%p,typ=%d,generates motion\n", static_cast<void*>(c), c->type());
      if (!c->bit(MARKED)) {
        c->SetHasBeenExecuted(arm, 1);
        c->SetHasBeenExecutedOnce(arm, 1);
      } else {
        if (c->IsMarkedForMoreThanOneArm() && !IsReady(m, c)) { Wait(e); break; }
        if (c->CommandRequiresSynchronization() && m->MultipleArms && !IsCommandDoneOnAllArms(false)) { Wait(e); break; }
        if (c->IsExecutedByArm(arm) && c->IsCommandValidForArm(false, arm, nullptr)) {
          NoteExecutingFeature();
          if (!IsReady(m, c)) { Wait(e); break; }
          OutOfOrderExecution(c);
        } else if (c->feature()) {
          e->SetFeature(c);
          c->SetHasBeenExecuted(arm, 1);
          c->SetHasBeenExecutedOnce(arm, 1);
        }
      }
    } else if (e->PathMode && !(c->type() == 1 && e->CurrentLoop) && !c->command_branches() && c->type() != 195 &&
               !(c->type() >= 800 && c->type() <= 807)) {
      // 5.1 Simulated while the list only creates a path.
      if (tracing) ProgramTrace(L"MSDEBUG:exec:%p,typ=%d,doesnt generate motion\n", static_cast<void*>(c), c->type());
      if (auto fn = ProgramServices().ApplyFieldExpressions) fn(m, c);
      update_global_parameters(this, c, 0, 1);
      c->SetHasBeenExecuted(-1, 1);
      c->SetHasBeenExecutedOnce(arm, 1);
      if (c->check_if_causes_manual_control())
        if (auto fn = ProgramServices().QueueFinalMove) fn(this, 0, -1);
    } else {
      // 5.2 Run on this arm.
      if (tracing) ProgramTrace(L"MSDEBUG:exec:%p,typ=%d,doesnt generate motion\n", static_cast<void*>(c), c->type());
      if (!c->bit(MARKED)) {
        c->SetHasBeenExecuted(arm, 1);
        c->SetHasBeenExecutedOnce(arm, 1);
      } else if (CommandNeedsToBeExecuted(c) && c->IsCommandValidForArm(false, arm, nullptr)) {
        if (!IsReady(m, c)) { Wait(e); break; }
        if ((arm < 2 ? (c->bit(MARKED) || c->CommandRequiresSynchronization() || c->command_branches())
                     : (c->CommandRequiresSynchronization() || c->command_branches())) &&
            m->MultipleArms && !IsCommandDoneOnAllArms(true)) {
          Wait(e);
          break;
        }
        OutOfOrderExecution(c);
        if (arm < 2 && c->is_alignment() && (e = m->ActiveSettings)) {
          CTransform t = e->CurrentAlignment ? e->CurrentAlignment->get_alignment(1, 1) : CTransform();
          if (t != m->ExecutionTransform) m->ExecutionTransform = t;
        }
      }
    }
    // 6. After the command.
    e = m->ActiveSettings;
    if (!e) break;
    if (c->type() == 176 && e->ExecutingCommand && e->ExecutingCommand->bit(EXECUTING)) break;
    const bool stepHolds = e->StepMode && !(e->StateFlags & (LIST_NO_STEP_A | LIST_NO_STEP_B)) &&
                           !(m->DisplayState & 0x100000);
    if (!stepHolds) {
      if (!AdvanceToNextCommand()) break;
      e = m->ActiveSettings;
      if (!e || (e->StateFlags & (SUSPENDED | ENDING))) break;
    }
    if (CModalSettingsBase* next = e->GetNextSettings()) {
      SwitchToNextList(next);
      e = m->ActiveSettings;
    }
    if (e->RequestHead && (e->RequestTail != savedTail || !savedTail || !savedTail->TestFlag(STARTED))) {
      UpdateDccMotionQueued(e);
      CMachineRequestBase* last = e->RequestTail;
      if (!(e->PathMode && last && !last->TestFlag(WAIT_FOR_COMPLETION | HELD))) break;
    }
    if (e->JumpTarget && e->JumpTarget == e->ExecutingCommand) {
      ProgramTrace(L"Flow Jump: Breaking from exec loop, executing=%p, inteface_start=%p, reporting=%p\n",
                   static_cast<void*>(e->ExecutingCommand), static_cast<void*>(e->RequestHead),
                   static_cast<void*>(e->ReportingCommand));
      break;
    }
    if (e->StepMode) break;
  }
}

void CVTXpart_program::EndOfList(CMachineRequestBase* savedTail) {
  CVTXpart_program* m = MainProgram;
  CModalSettingsBase* e = m->ActiveSettings;
  if (e->RequestHead && (!e->RequestHead->TestFlag(STARTED) || e->RequestTail != savedTail)) {
    if (!RunQueueAdvance(e)) {
      CatchUpReports(e);
      return;
    }
    e = m->ActiveSettings;
    if (!e) return;
  }
  if (!e->ExecutingCommand && e->RequestHead)
    if (CMachineInterfaceBase* mi = GetMachineInterfaceForArm(ArmOf(e))) mi->SendWaitEnd();
  CatchUpReports(e);

  // End of the list.
  e = m->ActiveSettings;
  if (!e || e == m->LearnSettings) return;
  const bool pendingAllowed = ActiveSettings && (ActiveSettings->StateFlags & END_WITH_PENDING);
  if (e->ExecutingCommand) return;
  if (e->RequestHead && !pendingAllowed) return;
  if (e->ReportingCommand && IsDeferredReporting() && !pendingAllowed) return;
  if (m->IppConnected || m->IppRunning) return;
  if (!e->RequestHead && e->ClearancePlaneState != 0 && e->ClearancePlaneState != 3) {
    CModalSettingsBase* parent = e->GetParentSettings();
    const int clearance = parent && parent != m->LearnSettings && parent->ExecuteMode ? 1 : 0;
    if (auto fn = ProgramServices().QueueFinalMove) fn(this, clearance, -1);
    else e->ClearancePlaneState = 0;
    return;
  }
  if (e->GetArmNumber() >= 2 || e->GetParentSettings()) {
    m->ExecutionWasCancelled = 0;
    e->EndCondition = 1;
    delete e;
  }
}

// ---------------------------------------------------------------- request queue

int CVTXpart_program::AdvanceRequestQueue() {
  CVTXpart_program* m = MainProgram;
  CModalSettingsBase* e = m->ActiveSettings;
  if (!e || !e->RequestHead) return 1;
  if (!e->CurrentRequest) e->CurrentRequest = e->ActiveRequest = e->RequestHead;

  if (e->CurrentRequest->TestFlag(DONE)) {
    CMachineRequestBase* r = e->CurrentRequest;
    if (r->m_next) e->CurrentRequest = r->m_next;
    if (e->ActiveRequest == r) e->ActiveRequest = e->CurrentRequest;
    if (r->GetType() == REQ_END_CALLBACK) {
      CompleteCancelled(r);
      e->DeleteRequest(r);
      r = nullptr;
    } else if (e->CurrentRequest && e->CurrentRequest != r && e->CurrentRequest->GetType() == REQ_END_CALLBACK &&
               e->CurrentRequest->TestFlag(DONE)) {
      CMachineRequestBase* cb = e->CurrentRequest;
      CompleteCancelled(cb);
      e->DeleteRequest(cb);
    }
    if (r && !e->PathMode) {
      CVTXcommand* feature = nullptr;
      for (CVTXcommand* c = r->m_command; c; c = c->GetPrev())
        if (c->feature()) {
          feature = c;
          break;
        }
      if (!feature) feature = e->CurrentFeature;
      const int arm = ArmOf(e);
      if (feature != m->MeasuringFeatureForArm[arm - 1]) m->SetMeasuringFeatureForArm(arm, feature);
    }
    if (!e->RequestHead) return 1;
    if (!e->CurrentRequest) e->CurrentRequest = e->ActiveRequest = e->RequestHead;
  }

  if (CMachineRequestBase* a = e->ActiveRequest) {
    const DWORD b = StartedBit(m, a);
    if (a->TestFlag(b) && a->TestFlag(WAIT_FOR_COMPLETION) && !a->TestFlag(DONE)) return 0;
    if (a->TestFlag(b) && a->m_next && !a->TestFlag(HELD)) {
      e->ActiveRequest = a->m_next;
      a = a->m_next;
    }
    if (!a->TestFlag(STARTED) && a->TestFlag(PAUSE_BEFORE)) {
      e->StopExecutionWindow(1);
      a->SetFlag(PAUSE_BEFORE, 0);
      return 0;
    }
    if (!a->TestFlag(STARTED) && !a->TestFlag(HELD)) {
      a->SetFlag(STARTED, 1);
      a->Execute();
      e = m->ActiveSettings;
      if (!e) return 0;
      if (a->TestFlag(WAIT_FOR_COMPLETION) && !a->TestFlag(DONE)) return 0;
      if (e->ExecuteMode == 0 || e->Paused || (e->StateFlags & SUSPENDED)) return 0;
    }
  }
  CMachineRequestBase* tail = e->RequestTail;
  if (tail && tail->TestFlag(WAIT_FOR_COMPLETION)) {
    if (!tail->TestFlag(DONE)) return 0;
    if (tail->GetType() == REQ_END_CALLBACK) return 0;
  }
  if (e->ExecuteMode && e->ActiveRequest && e->ActiveRequest->GetType() == REQ_MOVE_TO_FOV) return 0;
  if (tail && tail->TestFlag(DONE) && tail->GetType() != REQ_END_CALLBACK) {
    for (CMachineRequestBase* r = e->RequestHead; r; r = r->m_next)
      if (!r->TestFlag(DONE) || r->GetType() == REQ_END_CALLBACK) return 1;
    e->DeleteAllRequests();
  }
  return 1;
}

int CVTXpart_program::IsCommandDoneOnAllArms(bool withReporting) {
  CVTXpart_program* m = MainProgram;
  CModalSettingsBase* e = m->ActiveSettings;
  if (!e || !e->ExecutingCommand) return 1;
  CVTXcommand* c = e->ExecutingCommand;
  const int n = ArmOf(e);
  if (c->CommandRequiresSynchronization() && c->GetExecutionArm(false) < n && c->IsMarkedForArm(n)) return 0;
  if (e->BusyWord) return 0;
  if (withReporting && IsDeferredReporting() && e->ReportingCommand && e->ReportingCommand != c) return 0;
  if (!c->CommandRequiresSynchronization() || !c->IsMarkedForArm(n) || !m->MultipleArms || n == 4) return 1;
  for (int k = n + 1; k <= 4; ++k) {
    CModalSettingsBase* s = m->CurrentSettingsForArm[k - 1];
    if (!s)
      if (auto fn = ProgramServices().FindSettingsOfArm) s = fn(m, k);
    if (!s || !s->ExecuteMode || !c->IsMarkedForArm(k)) continue;
    if (s->RequestHead || s->ExecutingCommand != c) return 0;
    if (withReporting && IsDeferredReporting() && c != s->ReportingCommand) return 0;
  }
  return 1;
}
