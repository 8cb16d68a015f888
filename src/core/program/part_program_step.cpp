// Step mode: the execute list's StepMode word moves between 2 (run one command) and
// 1 (stopped, waiting for the operator); breakpoints stop the stepping.
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/helpers/MessageBox.h"
#include "core/program/EditWindowServices.h"
#include "core/program/ProgramServices.h"
#include "core/program/StepModeServices.h"
#include "core/program/part_program.h"
#include "platform/afx/WinTypes.h"

CStepModeServices& StepModeServices() {
  static CStepModeServices services;
  return services;
}

namespace {

constexpr UINT kStepPending = 0x0400 + 267;  // WM_USER + 267 to the execution window

bool StartsOrEndsBlock(CVTXcommand* c) { return c->is_start_block() || c->is_end_block(); }

// The nearest command from `c` backwards that starts or ends a block; null when none.
CVTXcommand* NearestBlockBoundary(CVTXcommand* c) {
  for (; c; c = c->GetPrev())
    if (StartsOrEndsBlock(c)) return c;
  return nullptr;
}

// Presses Stop on the execution window, on arm 1 for the call.
void StopForStep(CVTXpart_program* program, CModalSettingsBase* e, int arm, int queueStop) {
  const int back = arm > 1 ? program->TemporarySetActiveArm(1, 0) : 0;
  e->StopExecutionWindow(queueStop);
  if (arm > 1) program->TemporarySetActiveArm(back, 0);
}

// The guided step dialog over the main program's step range; any answer resets the
// range, OK also moves the current and executing command by the dialog's choice.
void RunStepDialog(CVTXpart_program* p, CModalSettingsBase* e, int arm) {
  CVTXpart_program* m = p->MainProgram;
  if (e->ExecuteDialog && !m->InspectionPlanImport) StopForStep(p, e, arm, 1);
  int choice = -1;
  const int answer = StepModeServices().ShowStepDialog ? StepModeServices().ShowStepDialog(m, &choice) : IDCANCEL;
  CVTXcommand* from = m->StepFromCommand;
  CVTXcommand* to = m->StepToCommand;
  if (answer == IDOK && from && to) {
    CVTXcommand* next = nullptr;
    if (choice == 0) {
      // Measure the range: mark it and start at its block.
      for (CVTXcommand* c = from; c; c = c->GetNext()) {
        c->sbit(MARKED, 1);
        if (c == to) break;
      }
      CVTXcommand* boundary = NearestBlockBoundary(from->GetPrev());
      next = from->is_start_block() ? from : (boundary && boundary->is_start_block() ? boundary : from);
    } else if (choice == 1) {
      next = to->GetNext();
    } else if (choice == 2) {
      CVTXcommand* boundary = NearestBlockBoundary(from);
      CVTXcommand* last = to;
      if (boundary && boundary->is_start_block())
        for (CVTXcommand* c = to->GetNext(); c; c = c->GetNext())
          if (c->is_end_block()) {
            last = c;
            break;
          }
      next = last->GetNext();
    }
    m->SetCurrentCommand(next);
    SetExecutingCommand(e, m->CurrentCommand, 1);
  }
  if (p->StepCommand) p->StepCommand->SetStepExecuteMode(arm, 0);
  if (CVTXcommand* x = e->ExecutingCommand) {
    x->SetStepExecuteMode(arm, 1);
    RefreshCommandRangeText(x, x, 0);
  }
  m->StepFromCommand = m->StepToCommand = nullptr;
  p->StepCommand = m->CurrentCommand;
}

}  // namespace

int CVTXpart_program::CheckStepMode() {
  CVTXpart_program* m = MainProgram;
  CModalSettingsBase* e = m->ActiveSettings;
  if (!e || e->StepMode == 0 || (e->StateFlags & (LIST_NO_STEP_A | LIST_NO_STEP_B)) || (m->DisplayState & 0x100000))
    return 1;
  const int arm = e->GetArmNumber();
  if (e->RequestHead) {
    if (CMachineInterfaceBase* mi = GetMachineInterfaceForArm(arm)) mi->SendWaitEnd();
    return 0;
  }
  if (e->Paused) return 0;

  if (e->StepMode == 2) {
    if (!e->ExecutingCommand) {
      MoveEditCursorAfterCommand(e->EndCommand, 0);
      e->StepMode = 1;
      return 0;
    }
    ProgramTrace(L"increment_pointer for step mode Arm%d\n", arm);
    RewriteCommandText(e->ExecutingCommand, 1);
    AdvanceToNextCommand();
    e = m->ActiveSettings;
    if (!e) return 0;
    if (e->StateFlags & SCRIPT_DRIVEN) {
      e->StepMode = 0;
      if (e->ExecutingCommand) MoveEditCursorAfterCommand(e->ExecutingCommand->GetPrev(), 0);
      return 0;
    }
    if (CVTXcommand* c = e->ExecutingCommand) {
      c->SetStepExecuteMode(arm, 1);
      CVTXcommand* shown = GetCommandLine(c, 0) >= 0 ? c : nullptr;
      if (!shown && c->GetPrevInstance() && GetCommandLine(c->GetPrevInstance(), 0) >= 0) shown = c->GetPrevInstance();
      if (shown) RefreshCommandRangeText(shown, shown, 0);
      const bool stopHere = c->bit(BREAKPOINT) || (StopAtMarkedCommand[arm - 1] && c->bit(MARKED));
      if (stopHere && e->ExecuteDialog && !m->InspectionPlanImport) {
        StopAtMarkedCommand[arm - 1] = 0;
        ProgramTrace(L"execute a stop for step mode Arm%d\n", arm);
        StopForStep(this, e, arm, 0);
        if (StepModeServices().FocusExecutionWindow) StepModeServices().FocusExecutionWindow(e);
      }
    }
    SetCurrentCommand(e->ExecutingCommand);
    StepCommand = e->ExecutingCommand;
    e->StepMode = 1;
    return 0;
  }
  if (e->StepMode == 1) {
    if (m->StepFromCommand) RunStepDialog(this, e, arm);
    if (StepCommand != m->CurrentCommand && e->ExecutingCommand) {
      CVTXcommand* before = e->ExecutingCommand->GetPrev();
      if (before) {
        SetExecutingCommand(e, before, 1);
        StepCommand = before;
        SetCurrentCommand(before);
      }
    }
    if (m->InspectionPlanImport && e->ExecuteDialog && StepModeServices().PostToExecutionWindow)
      StepModeServices().PostToExecutionWindow(e, kStepPending);
    e->StepMode = 2;
    return 1;
  }
  // Run to the end command, then stop.
  if (e->ExecutingCommand == e->EndCommand) SetExecutingCommand(e, nullptr, 1);
  SetCurrentCommand(e->ExecutingCommand);
  StepCommand = e->ExecutingCommand;
  e->StepMode = 2;
  return 1;
}
