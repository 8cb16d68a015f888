#include "exec/ModalSettings.h"

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/program/MachineRequestBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"

void (*CModalSettings::ListStarted)(CModalSettings*) = nullptr;
void (*CModalSettings::ListEnded)(CModalSettings*) = nullptr;
void (*CModalSettings::StopPressed)(CModalSettings*, int) = nullptr;

namespace {
const bool registered = [] {
  ProgramServices().CreateLearnSettings = [](CVTXpart_program* p) -> CModalSettingsBase* {
    return CModalSettings::CreateLearnSettings(p);
  };
  ProgramServices().SetUpFlags = [](CVTXpart_program* p, CVTXcommand* from, int arm) {
    CModalSettingsBase* e = p->ActiveSettings;
    for (CVTXcommand* c = from; c; c = c->GetNext()) {
      c->sbit(EXECUTING, 0);
      c->SetHasBeenExecuted(arm, 0);
      c->SetHasBeenExecutedOnce(arm, 0);
      if (e && c == e->EndCommand) break;
    }
  };
  return true;
}();
}  // namespace

CModalSettings::CModalSettings(CVTXpart_program* program, int arm, int learn)
    : CModalSettingsBase(program), m_learn(learn) {
  Arm = arm;
}

CModalSettings* CModalSettings::CreateLearnSettings(CVTXpart_program* program) {
  return program ? new CModalSettings(program, 1, 1) : nullptr;
}

CModalSettings* CModalSettings::StartExecution(CVTXpart_program* program, CVTXcommand* start, CVTXcommand* end,
                                               int arm, int stepMode) {
  if (!program || !start) return nullptr;
  CVTXpart_program* m = program->GetMainProgram();
  if (arm < 1 || arm > 4) arm = 1;
  auto* list = new CModalSettings(m, arm, 0);
  auto* parent = static_cast<CModalSettings*>(m->GetCurrentSettingsForArm(arm));
  if (!parent && arm == 1) parent = static_cast<CModalSettings*>(m->LearnSettings);
  list->m_parent = parent;
  if (parent) parent->m_next = list;
  if (!end) end = m->GetLastCommand();
  list->StartCommand = start;
  list->EndCommand = end;
  list->ExecutingCommand = start;
  list->ReportingCommand = start;
  list->ExecuteMode = 1;
  list->StepMode = stepMode;
  list->ClearancePlaneState = 1;  // the final move is still to be queued
  if (parent) {
    list->CurrentAlignment = parent->CurrentAlignment;
    list->ActiveProbe = parent->ActiveProbe;
  }
  // Every command of the range runs again.
  for (CVTXcommand* c = start; c; c = c->GetNext()) {
    c->sbit(EXECUTING, 0);
    c->sbit(EXECUTED_OUT_OF_ORDER, 0);
    c->SetHasBeenExecuted(arm, 0);
    c->SetHasBeenExecutedOnce(arm, 0);
    if (c == end) break;
  }
  m->ExecutionWasCancelled = 0;
  m->SetCurrentSettings(list, arm, 150001);
  if (ListStarted) ListStarted(list);
  return list;
}

void CModalSettings::Cancel() {
  if (Program) Program->ExecutionWasCancelled = 1;
  EndCondition = 3;
  delete this;
}

CModalSettings::~CModalSettings() {
  if (ListEnded) ListEnded(this);
  // Whoever waits for an unfinished request learns that it was cancelled.
  for (CMachineRequestBase* r = RequestHead; r; r = r->m_next)
    if (!r->TestFlag(DONE)) CVTXpart_program::CompleteCancelled(r);
  DeleteAllRequests();
  if (m_next) m_next->m_parent = nullptr;
  if (m_parent && m_parent->m_next == this) m_parent->m_next = nullptr;
  if (Program) Program->ForgetSettings(this);
}

int CModalSettings::GetArmNumber() const { return Program && Program->MultipleArms ? Arm : 1; }

void CModalSettings::StopExecutionWindow(int queueRequested) {
  Paused = 1;
  if (StopPressed) StopPressed(this, queueRequested);
}
