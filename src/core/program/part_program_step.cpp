// Step mode: the execute list's StepMode word moves between 2 (run one command) and
// 1 (stopped, waiting for the operator); breakpoints stop the stepping.
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"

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
      e->StepMode = 1;
      return 0;
    }
    ProgramTrace(L"increment_pointer for step mode Arm%d\n", arm);
    AdvanceToNextCommand();
    e = m->ActiveSettings;
    if (!e) return 0;
    if (e->StateFlags & SCRIPT_DRIVEN) {
      e->StepMode = 0;
      return 0;
    }
    if (CVTXcommand* c = e->ExecutingCommand) {
      c->SetStepExecuteMode(arm, 1);
      const bool stopHere = c->bit(BREAKPOINT) || (StopAtMarkedCommand[arm - 1] && c->bit(MARKED));
      if (stopHere && e->ExecuteDialog && !m->InspectionPlanImport) {
        StopAtMarkedCommand[arm - 1] = 0;
        ProgramTrace(L"execute a stop for step mode Arm%d\n", arm);
        e->StopExecutionWindow(0);
      }
    }
    SetCurrentCommand(e->ExecutingCommand);
    StepCommand = e->ExecutingCommand;
    e->StepMode = 1;
    return 0;
  }
  if (e->StepMode == 1) {
    if (m->StepFromCommand) {
      // Without the step dialog the choice is Cancel: marking and cursor stay, the
      // range is reset.
      if (StepCommand) StepCommand->SetStepExecuteMode(arm, 0);
      if (e->ExecutingCommand) e->ExecutingCommand->SetStepExecuteMode(arm, 1);
      m->StepFromCommand = m->StepToCommand = nullptr;
      StepCommand = m->CurrentCommand;
    }
    if (StepCommand != m->CurrentCommand && e->ExecutingCommand) {
      CVTXcommand* before = e->ExecutingCommand->GetPrev();
      if (before) {
        SetExecutingCommand(e, before, 1);
        StepCommand = before;
        SetCurrentCommand(before);
      }
    }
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
