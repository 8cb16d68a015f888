#include "exec/ModalSettings.h"
#include "core/registration/RegistrationIndex.h"

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/program/MachineRequestBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"

CExecuteListServices& ExecuteListServices() {
  static CExecuteListServices services;
  return services;
}

VTX_INDEX_REGISTRATION_TABLE(ExecuteListServices, CExecuteListServices, "exec/ModalSettings.h")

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
    list->CopyMachineParameters(*parent);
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
  if (ExecuteListServices().ListStarted) ExecuteListServices().ListStarted(list);
  return list;
}

void CModalSettings::Cancel() {
  if (Program) Program->ExecutionWasCancelled = 1;
  EndCondition = 3;
  delete this;
}

CModalSettings::~CModalSettings() {
  if (ExecuteListServices().ListEnded) ExecuteListServices().ListEnded(this);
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
  if (ExecuteListServices().StopPressed) ExecuteListServices().StopPressed(this, queueRequested);
}

// ---- machine parameters ----
void CModalSettings::CopyMachineParameters(const CModalSettings& from) {
  m_fPrehit = from.m_fPrehit;
  m_fRetract = from.m_fRetract;
  m_fCheck = from.m_fCheck;
  m_fFindHolePercent = from.m_fFindHolePercent;
  m_dMoveSpeed = from.m_dMoveSpeed;
  m_dTouchSpeed = from.m_dTouchSpeed;
  m_dScanSpeed = from.m_dScanSpeed;
  m_dManRetract = from.m_dManRetract;
  m_nMode = from.m_nMode;
  m_nFlyMode = from.m_nFlyMode;
  m_pDimFormat = from.m_pDimFormat;
  m_pCol132 = from.m_pCol132;
}

CModalSettings* CModalSettings::Current(CVTXpart_program* program) {
  if (!program) return nullptr;
  return dynamic_cast<CModalSettings*>(program->GetMainProgram()->ActiveSettings);
}

void CModalSettings::ForgetParameterCommand(CVTXpart_program* program, CVTXcommand* command) {
  if (!program || !command) return;
  CVTXpart_program* m = program->GetMainProgram();
  auto forget = [command](CModalSettingsBase* base) {
    for (auto* e = dynamic_cast<CModalSettings*>(base); e; e = e->m_parent) {
      if (e->m_pDimFormat == command) e->m_pDimFormat = nullptr;
      if (e->m_pCol132 == command) e->m_pCol132 = nullptr;
    }
  };
  forget(m->LearnSettings);
  forget(m->ActiveSettings);
  for (int arm = 1; arm <= 4; ++arm) forget(m->CurrentSettingsForArm[arm - 1]);
}
// ---- end of machine parameters ----
