// Automation events of the program, fired to every registered automation object with
// the execute lists of all arms suspended, so that handlers that pump messages do not
// advance the execution loop.
#include <algorithm>

#include "core/command/command.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramEvents.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"

void CVTXpart_program::RegisterAutomationWrapper(CProgramEventSink* sink, int add) {
  if (!sink) return;
  if (add) AutomationWrappers.push_back(sink);
  else AutomationWrappers.erase(std::remove(AutomationWrappers.begin(), AutomationWrappers.end(), sink),
                                AutomationWrappers.end());
}

void CVTXpart_program::FireEvent(int event, const CProgramEventArgs& args) {
  if (AutomationWrappers.empty()) return;
  SetExecuteListFlagOnAllArms(SUSPENDED, 1, 1);
  // A handler may unregister itself: walk a copy.
  const std::vector<CProgramEventSink*> sinks = AutomationWrappers;
  for (CProgramEventSink* s : sinks) s->OnProgramEvent(event, args);
  RestoreExecuteListFlagOnAllArms(SUSPENDED);
}

void CVTXpart_program::FireObjectAboutToExecute(CVTXcommand* c, int arm) {
  if (!c) return;
  ProgramTrace(L"AUTOMATION: CVTXpart_program::OnObjectAboutToExecute2: %s (%I64u), Arm: %d\n",
               c->TypeDescription().GetString(), c->get_UID(), arm);
  CProgramEventArgs a;
  a.command = c;
  a.arm = arm;
  FireEvent(EV_OBJECT_ABOUT_TO_EXECUTE, a);
  FireEvent(EV_OBJECT_ABOUT_TO_EXECUTE2, a);
}

void CVTXpart_program::FireObjectExecuted(CVTXcommand* c, int arm) {
  if (!c) return;
  ProgramTrace(L"AUTOMATION: CVTXpart_program::OnObjectExecuted2: %s (%I64u), Arm: %d\n",
               c->TypeDescription().GetString(), c->get_UID(), arm);
  CProgramEventArgs a;
  a.command = c;
  a.arm = arm;
  FireEvent(EV_OBJECT_EXECUTED, a);
  FireEvent(EV_OBJECT_EXECUTED2, a);
  c->SetWaitingForExecution(arm, 0);
}

void CVTXpart_program::FireAddObject(CVTXcommand* c) {
  if (!c) return;
  CProgramEventArgs a;
  a.command = c;
  FireEvent(EV_ADD_OBJECT, a);
}

void CVTXpart_program::FireStartExecution() { FireEvent(EV_START_EXECUTION, CProgramEventArgs()); }

void CVTXpart_program::FireEndExecution(int code) {
  CProgramEventArgs a;
  a.code = code;
  FireEvent(EV_END_EXECUTION, a);
}

int CVTXpart_program::OverrideExecuteSpeed(double percent) {
  static int busy = 0;
  if (busy) return static_cast<int>(ExecutionSpeed);
  busy = 1;
  ProgramTrace(L"AUTOMATION: CVTXpart_program::OverrideExecuteSpeed - %s\n", GetProgramFileName().GetString());
  if (percent >= 0.0 && percent <= 100.0) ExecutionSpeed = percent;
  busy = 0;
  return static_cast<int>(ExecutionSpeed);
}
