// Moving the execute list on: the next command to run, jumps, reporting, and commands
// run out of order with the commands that depend on them.
#include <cmath>
#include <memory>

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/MachineRequestBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/helpers/search_UID.h"
#include "core/helpers/UpdateGlobalParameters.h"

namespace {
bool Skipped(CVTXcommand* c) {
  return c->bit(EXECUTED_OUT_OF_ORDER) || c->bit(SKIPPED_DURING_EXECUTION_BECAUSE_INPUT_SKIPPED) ||
         c->bit(SKIPPED_DURING_EXECUTION);
}
void Evaluate(CVTXpart_program* m, CVTXcommand* c) {
  if (!IsCommandTypeRegistered(c->type())) return;
  if (auto fn = ProgramServices().ApplyFieldExpressions) fn(m, c);
}
}  // namespace

int CVTXpart_program::CommandNeedsToBeExecuted(CVTXcommand* c) {
  if (!c) return 0;
  int arm = 1;
  if (ActiveSettings) {
    if (ActiveSettings != LearnSettings && MainProgram->ActiveSettings && MainProgram->ActiveSettings->ExecuteMode)
      arm = ActiveSettings->GetArmNumber();
    else
      arm = CurrentLearnArm;
  }
  if (!c->IsExecutedByArm(arm) || Skipped(c))
    return c->CommandRequiresSynchronization() && c->IsMarkedForArm(arm) ? 1 : 0;
  return 1;
}

bool CVTXpart_program::ReportNextCommand(std::vector<CVTXcommand*>* collected) {
  CModalSettingsBase* e = MainProgram->ActiveSettings;
  if (!e) return false;
  CVTXcommand* c = e->ReportingCommand;
  if (!c || c == e->ExecutingCommand) return false;
  const bool skipped = c->bit(SKIPPED_DURING_EXECUTION) || c->bit(SKIPPED_DURING_EXECUTION_BECAUSE_INPUT_SKIPPED);
  if (IsDeferredReporting() && CommandNeedsToBeExecuted(c) && !skipped) {
    if (c->bit(EXECUTING)) return false;
    FireObjectExecuted(c, e->GetArmNumber() == 1 ? 1 : 2);
    if (c->command_branches() && c->bit(MARKED)) return false;
    ProgramTrace(L"MSDEBUG:reporting on type=%d\n", c->type());
    if (c->should_print()) {
      if (c->bit(MARKED) || c->type() == 725) {
        ExecutedCommandUids.push_back(c->get_UID());
        if (collected) collected->push_back(c);
      }
      CVTXcommand* feature = e->CurrentFeature;
      c->savestats();
      e->SetFeature(feature);
    }
  }
  if (c->bit(EXECUTING) && c->IsExecutedByArm(MainProgram->GetCurrentArmNumber())) {
    if (!skipped) return false;
    c->sbit(EXECUTING, 0);
  }
  if (c != e->EndCommand) {
    SetReportingCommand(e, c->GetNext());
    return e->ReportingCommand != nullptr;
  }
  SetReportingCommand(e, nullptr);
  return false;
}

int CVTXpart_program::AdvanceToNextCommand() {
  CVTXpart_program* m = MainProgram;
  CModalSettingsBase* e = m->ActiveSettings;
  if (!e || !e->ExecutingCommand) return 1;
  CVTXcommand* x = e->ExecutingCommand;
  const int arm = e->GetArmNumber();
  int sync = x->CommandRequiresSynchronization();
  x->SetStepExecuteMode(arm, 0);
  const bool script = (e->StateFlags & SCRIPT_DRIVEN) != 0;
  if (script && (!x->GetNext() || !x->GetNext()->bit(SBL_OWNED))) return 0;
  int branches = x->command_branches();
  if (!x->bit(MARKED)) branches = sync = 0;
  if (x->type() == 75 && e->JumpTarget) branches = 1;

  auto walkOn = [&](CVTXcommand* from) {
    CVTXcommand* c = from;
    for (;;) {
      if (c == e->EndCommand) {
        SetExecutingCommand(e, nullptr, 1);
        return;
      }
      c = c->GetNext();
      SetExecutingCommand(e, c, 1);
      if (!c || CommandNeedsToBeExecuted(c)) return;
    }
  };

  if (CommandNeedsToBeExecuted(x) && (branches || sync)) {
    if (e->JumpTarget && branches) {
      CVTXcommand* t = e->JumpTarget;
      if (t->type() == 71 && !t->GetNext() && !e->CurrentLoop) SetExecutingCommand(e, nullptr, 1);
      else SetExecutingCommand(e, t, 1);
      ProgramTrace(L"Executing object jumped to=%p, typ=%d\n", static_cast<void*>(t), t->type());
    } else {
      walkOn(x);
    }
    if (branches && IsDeferredReporting()) {
      if (CVTXcommand* r = e->ReportingCommand) {
        ExecutedCommandUids.push_back(r->get_UID());
        r->savestats();
      }
      SetReportingCommand(e, e->ExecutingCommand);
    }
    // After a jump every arm of the command takes the modal state at its new command,
    // with its queued requests dropped.
    if (branches && e->JumpTarget && (m->SetupOptions & 0x20000))
      if (auto reapply = ProgramServices().ReapplyModalStateForArms) reapply(this, x, 1);
  } else {
    if (x == e->EndCommand) {
      SetExecutingCommand(e, nullptr, 1);
      return 1;
    }
    CVTXcommand* c = x;
    for (;;) {
      if (script && (!c->GetNext() || !c->GetNext()->bit(SBL_OWNED))) return 0;
      c = c->GetNext();
      SetExecutingCommand(e, c, 1);
      if (!c) return 1;
      if (CommandNeedsToBeExecuted(c)) break;
      if (c == e->EndCommand) {
        // The end command is not to run here: the list ends after it.
        SetExecutingCommand(e, nullptr, 1);
        return 1;
      }
    }
  }
  CVTXcommand* n = e->ExecutingCommand;
  if (n && n->bit(MARKED)) {
    if (n->needs_to_be_duplicated() && n->GetHasBeenExecutedOnce(arm)) n->duplicate_object(0, 0);
    if (e->ExecutingCommand && e->ExecutingCommand->bit(MARKED)) Evaluate(m, e->ExecutingCommand);
  }
  return 1;
}

void CVTXpart_program::OutOfOrderExecution(CVTXcommand* c) {
  CModalSettingsBase* e = ActiveSettings;
  if (!c || !e) return;
  CVTXcommand* p = e->ExecutingCommand;
  if (c != p) SetExecutingCommand(e, c, 1);
  Evaluate(MainProgram, c);
  const int arm = e->GetArmNumber();
  FireObjectAboutToExecute(c, arm);
  InvalidateSearchIdsUsedBy(c);
  c->execute(0, 0);
  if (c->CommandRequiresSynchronization() && !c->generates_motion() && arm == 1) {
    c->SetHasBeenExecuted(-1, 1);
    c->SetHasBeenExecutedOnce(-1, 1);
  } else {
    c->SetHasBeenExecuted(arm, 1);
    c->SetHasBeenExecutedOnce(arm, 1);
  }
  if (c != p && ActiveSettings == e) SetExecutingCommand(e, p, 1);
}

int CVTXpart_program::StartOutOfOrderExecution(CVTXcommand* c) {
  CModalSettingsBase* e = MainProgram->ActiveSettings;
  if (!c || !e) return 0;
  const int arm = e->GetArmNumber();
  bool rewound = false;
  while (CMachineRequestBase* r = e->RequestHead) {
    if (!rewound && r->m_command) {
      ResetExecutionFrom(r->m_command);
      rewound = true;
    }
    if ((r->GetType() == REQ_MANUAL_HIT || r->GetType() == REQ_MEASURE_POINT) && r->m_hit &&
        r->m_hit->GetHasBeenExecuted(arm)) {
      const int a = r->m_hit->CommandRequiresSynchronization() ? -1 : arm;
      r->m_hit->SetHasBeenExecuted(a, 0);
      r->m_hit->SetHasBeenExecutedOnce(a, 0);
    }
    e->DeleteRequest(r);
  }
  if (!rewound)
    if (CMachineInterfaceBase* mi = GetMachineInterfaceForArm(arm))
      if (CMachineRequestBase* cur = mi->GetCurrentRequest())
        if (cur->m_command) ResetExecutionFrom(cur->m_command);
  if (ActiveSettings) ActiveSettings->OutOfOrderCommand = c;
  update_global_parameters(this, c, 0, 1);
  OutOfOrderExecution(c);
  if (c->is_start_block())
    for (CVTXcommand* x = c->GetNext(); x; x = x->GetNext()) {
      OutOfOrderExecution(x);
      if (x->is_end_block()) break;
    }
  return 0;
}

void CVTXpart_program::ReExecuteDependents(CVTXcommand* x) {
  CModalSettingsBase* e = MainProgram->ActiveSettings;
  if (!x || !x->GetNext() || !e) return;
  bool after = false;
  for (CVTXcommand* c = x->GetNext(); c; c = c->GetNext())
    if (c == e->ExecutingCommand) after = true;
  if (!after) return;
  const int arm = e->GetArmNumber();
  auto refers = ProgramServices().ExpressionsReferenceCommand;
  for (CVTXcommand* c = x->GetNext(); c; c = c->GetNext()) {
    if (e->ExecuteMode && c == e->ExecutingCommand) break;
    if (refers && !x->is_SearchID() && refers(MainProgram, c, x) && IsCommandTypeRegistered(c->type())) {
      Evaluate(MainProgram, c);
    } else if (!c->use_pointer(x)) {
      continue;
    }
    if (c->generates_motion()) continue;
    if (c->GetHasBeenExecuted(arm)) {
      update_global_parameters(this, c, 0, 1);
      ReExecutingDependents = 1;
      c->execute(0, 0);
      ReExecutingDependents = 0;
      ReExecuteDependents(c);
    }
  }
}

// A factor within 1e-10 of the present one changes nothing. A zero or non-finite
// factor would collapse or poison every coordinate of the program and is refused.
int CVTXpart_program::SetScaleFactor(double value, CVTXcommand* requester) {
  if (!std::isfinite(value) || value == 0.0) return 0;
  if (std::fabs(value - ScaleFactor) < 1e-10) return 0;
  if (RecalculationBusy) {
    RecalculationRequests.push_back(requester);
    RecalculationScales.push_back(value);
    return 0;
  }
  PreviousScaleFactor = ScaleFactor;
  ScaleFactorEnabled = 1;
  ScaleFactor = value;
  return 1;
}

CVTXcommand* CVTXpart_program::RemoveRecalculatePartProgramRequest(double* scale) {
  CVTXcommand* last = nullptr;
  while (!RecalculationRequests.empty() && !RecalculationScales.empty()) {
    if (scale) *scale = RecalculationScales.front();
    last = RecalculationRequests.front();
    RecalculationScales.pop_front();
    RecalculationRequests.pop_front();
  }
  RecalculationRequests.clear();
  RecalculationScales.clear();
  return last;
}

namespace {
// Moves a motion command (and its station copies) by its station's change.
void MoveByStation(CVTXpart_program* p, CVTXcommand* c, CVTXcommand* scratch, double ratio, bool redraw) {
  if (!scratch) return;
  CTransform delta;
  p->GetStationDelta(c->GetStationIndex(), delta);
  scratch->set_alignment(0, delta, 1);
  c->update_machine_coords(scratch, 1, ratio);
  c->SetSequenceNumber(++p->SequenceCounter);
  if (redraw) c->draw_element(1);
}
}  // namespace

int CVTXpart_program::AddRecalculatePartProgramRequest(CVTXcommand* requester) {
  ProgramTrace(L"ReCalculatePartProgram::AddRecalculatePartProgramRequest cmd=%p type=%d\n",
               static_cast<void*>(requester), requester ? requester->type() : -1);
  if (RecalculationBusy) return 0;
  CurrentRecalculationRequest = requester;
  RecalculationBusy = 1;
  double ratio = 1.0;
  if (ScaleFactorEnabled) {
    ratio = ScaleFactor / PreviousScaleFactor;
    PreviousScaleFactor = ScaleFactor;
  }
  if (ActiveSettings) {
    // Without a start-alignment class the station moves cannot be applied.
    std::unique_ptr<CVTXcommand> scratch(CreateCommandByType(this, 1, nullptr));
    CModalSettingsBase* e = MainProgram->ActiveSettings;
    const bool executing = e && e != MainProgram->LearnSettings && (e->ExecuteMode & 1);
    std::vector<CVTXcommand*> order;
    if (executing) {
      ProgramTrace(L"ReCalculatePartProgram:: execution order\n");
      CVTXcommand* last = nullptr;
      bool lastResolved = true;
      for (ULONGLONG uid : ExecutedCommandUids) {
        CVTXcommand* c = search_UID(this, uid);
        lastResolved = c != nullptr;
        if (c) order.push_back(c), last = c;
      }
      if (lastResolved && last)
        for (CVTXcommand* c = last->GetNext(); c; c = c->GetNext()) order.push_back(c);
    } else {
      ProgramTrace(L"ReCalculatePartProgram:: program order\n");
      for (CVTXcommand* c = FirstCommand; c; c = c->GetNext()) order.push_back(c);
    }
    for (CVTXcommand* c : order) {
      ProgramTrace(L"ReCalculatePartProgram:: ptr=%p type=%d\n", static_cast<void*>(c), c->type());
      if (c->generates_motion() || c->type() == 62) {
        MoveByStation(this, c, scratch.get(), ratio, true);
        if (!executing)
          for (CVTXcommand* i = c->GetPrevInstance(); i; i = i->GetPrevInstance())
            MoveByStation(this, i, scratch.get(), ratio, true);
      } else if (c != requester) {
        if (c->is_alignment()) c->execute(1, 0);
        else if (c->type() != 123 && c->type() != 170 && !c->command_branches()) c->execute(0, 0);
        if (!executing && !c->command_branches())
          for (CVTXcommand* i = c->GetPrevInstance(); i; i = i->GetPrevInstance())
            if (i->type() != 123 && i->type() != 170) i->execute(i->is_alignment() ? 1 : 0, 0);
      }
      for (CVTXcommand* s = c->GetNextStationCopy(); s; s = s->GetNextStationCopy())
        MoveByStation(this, s, scratch.get(), ratio, false);
    }
    CommitStationTransforms();
  }
  CurrentRecalculationRequest = nullptr;
  RecalculationBusy = 0;
  if (!RecalculationRequests.empty()) {
    double scale = ScaleFactor;
    CVTXcommand* next = RemoveRecalculatePartProgramRequest(&scale);
    ProgramTrace(L"ReCalculatePartProgram::RemoveRecalculatePartProgramRequest cmd=%p type=%d scale=%lf\n",
                 static_cast<void*>(next), next ? next->type() : -1, scale);
    if (SetScaleFactor(scale, next)) AddRecalculatePartProgramRequest(next);
  }
  return 1;
}

CVTXcommand* CVTXpart_program::FindNearestFeatureForHit(CVTXcommand* context, CVTXcommand* alignment,
                                                        const CPoint3& hit, int anyCommand) {
  CVTXcommand* from = FirstCommand;
  CVTXcommand* to = nullptr;
  if (context) {
    // The block round the context: back to the nearest alignment, probe load or start
    // of the list, forward to the next such command or the end command.
    auto bounds = [](CVTXcommand* c) { return c->is_alignment() || c->type() == 61; };
    from = context;
    while (from->GetPrev() && !bounds(from)) from = from->GetPrev();
    CModalSettingsBase* e = MainProgram->ActiveSettings;
    for (to = context->GetNext(); to && !bounds(to) && !(e && to == e->EndCommand); to = to->GetNext()) {
    }
  }
  CVTXcommand* best = nullptr;
  double bestDistance = 1e20;
  for (CVTXcommand* c = from; c && c != to; c = c->GetNext()) {
    if (!IsHitInToleranceOfFeature(c, alignment, hit, anyCommand)) continue;
    CPoint3 nominal;
    c->gp(c->feature() == 5 ? 8 : 0, 2, 11, alignment, nominal, 0);
    const double d = (nominal - hit).Length();
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}
