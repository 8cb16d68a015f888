// Automation events of the program, fired to every registered automation object with
// the execute lists of all arms suspended, so that handlers that pump messages do not
// advance the execution loop.
#include <algorithm>
#include <cstdint>
#include <ctime>

#include "core/command/command.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProgramPaths.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramAutomation.h"
#include "core/program/ProgramEvents.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/files/FilePointer.h"
#include "platform/win/CWinThread.h"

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
  ProgramTrace(L"AUTOMATION: CVTXpart_program::OnObjectAboutToExecute2: %s (%I64u) (%s), Arm: %d\n",
               c->TypeDescription().GetString(), c->get_UID(), GetProgramFileName().GetString(), arm);
  CProgramEventArgs a;
  a.command = c;
  a.arm = arm;
  FireEvent(EV_OBJECT_ABOUT_TO_EXECUTE, a);
  FireEvent(EV_OBJECT_ABOUT_TO_EXECUTE2, a);
}

void CVTXpart_program::FireObjectExecuted(CVTXcommand* c, int arm) {
  if (!c) return;
  ProgramTrace(L"AUTOMATION: CVTXpart_program::OnObjectExecuted2: %s (%I64u) (%s), Arm: %d\n",
               c->TypeDescription().GetString(), c->get_UID(), GetProgramFileName().GetString(), arm);
  CProgramEventArgs a;
  a.command = c;
  a.arm = arm;
  FireEvent(EV_OBJECT_EXECUTED, a);
  FireEvent(EV_OBJECT_EXECUTED2, a);
  c->SetWaitingForExecution(arm, 0);
}

void CVTXpart_program::FireAddObject(CVTXcommand* c) {
  if (!c) return;
  ProgramTrace(L"AUTOMATION: CVTXpart_program::OnAddObject: %s (%s)\n", c->TypeDescription().GetString(),
               GetProgramFileName().GetString());
  CProgramEventArgs a;
  a.command = c;
  FireEvent(EV_ADD_OBJECT, a);
}

void CVTXpart_program::FireStartExecution() {
  ProgramTrace(L"AUTOMATION: CVTXpart_program::OnStartExecution: %s\n", GetProgramFileName().GetString());
  FireEvent(EV_START_EXECUTION, CProgramEventArgs());
  if (auto started = ProgramAutomationServices().LiveImageRunStarted; started && started(this)) UpdateUI(3, 1);
}

void CVTXpart_program::FireEndExecution(int code) {
  ProgramTrace(L"AUTOMATION: CVTXpart_program::OnEndExecution: %s\n", GetProgramFileName().GetString());
  CProgramEventArgs a;
  a.code = code;
  FireEvent(EV_END_EXECUTION, a);
  // No file stays open from one run to the next.
  CloseAllFilePointers(this);
  if (auto ended = ProgramAutomationServices().LiveImageRunEnded; ended && ended(this)) UpdateUI(3, 1);
  VisionTME.Begin();
}


void CVTXpart_program::FireExecuteDialogErrorMsg(const CString& text) {
  ProgramTrace(L"AUTOMATION: CVTXpart_program::OnExecuteDialogErrorMsg: %s (%s)\n", text.GetString(),
               GetProgramFileName().GetString());
  CProgramEventArgs a;
  a.text = text;
  FireEvent(EV_EXECUTE_DIALOG_ERROR_MSG, a);
}

void CVTXpart_program::FireExecuteDialogStatusMsg(const CString& text) {
  ProgramTrace(L"AUTOMATION: CVTXpart_program::OnExecuteDialogStatusMsg: %s (%s)\n", text.GetString(),
               GetProgramFileName().GetString());
  CProgramEventArgs a;
  a.text = text;
  FireEvent(EV_EXECUTE_DIALOG_STATUS_MSG, a);
}

void CVTXpart_program::FireWorkOffset(double a, double b, double c, double d, double e, double f, const CString& t1,
                                      const CString& t2, const CString& t3) {
  ProgramTrace(L"AUTOMATION: CVTXpart_program::OnWorkOffset:(%s) %s %s %lf %lf %lf %lf %lf %lf\n",
               GetProgramFileName().GetString(), t1.GetString(), t2.GetString(), a, b, c, d, e, f);
  CProgramEventArgs args;
  args.texts[0] = t1;
  args.texts[1] = t2;
  args.texts[2] = t3;
  const double reversed[6] = {f, e, d, c, b, a};
  std::copy(reversed, reversed + 6, args.values);
  FireEvent(EV_WORK_OFFSET, args);
}

void CVTXpart_program::FireToolOffset(double a, double b, const CString& t1, const CString& t2, const CString& t3) {
  ProgramTrace(L"AUTOMATION: CVTXpart_program::OnToolOffset:(%s) %s %s %lf %lf\n", GetProgramFileName().GetString(),
               t1.GetString(), t2.GetString(), a, b);
  CProgramEventArgs args;
  args.texts[0] = t1;
  args.texts[1] = t2;
  args.texts[2] = t3;
  args.values[0] = b;
  args.values[1] = a;
  FireEvent(EV_TOOL_OFFSET, args);
}

void CVTXpart_program::FireWriteCncVar(int variable, double value) {
  ProgramTrace(L"AUTOMATION: CVTXpart_program::OnWriteCncVar:(%s) %d %lf\n", GetProgramFileName().GetString(),
               variable, value);
  CProgramEventArgs a;
  a.values[0] = value;
  a.code = variable;
  FireEvent(EV_WRITE_CNC_VAR, a);
}

void CVTXpart_program::FireReadCncVar(int variable, double* value) {
  if (!value) return;
  ProgramTrace(L"AUTOMATION: CVTXpart_program::OnReadCncVar:(%s) %d %lf\n", GetProgramFileName().GetString(),
               variable, *value);
  CProgramEventArgs a;
  a.valueOut = value;
  a.values[0] = *value;
  a.code = variable;
  FireEvent(EV_READ_CNC_VAR, a);
}

// ---------------------------------------------------------------- execution control

namespace {

// Handles the waiting messages; false when there is no message loop to wait in (or it
// was told to quit), so that a headless caller never spins.
bool PumpOnce() {
  if (ProgramAutomationServices().PumpMessages) {
    ProgramAutomationServices().PumpMessages();
    return true;
  }
  return AfxGetThread() && pump_pending_messages() != 0;
}

template <class Done>
void PumpUntil(Done done) {
  while (!done() && PumpOnce()) {
  }
}

// How long a speed change waits for the stopped arms, in milliseconds of processor time.
constexpr double kStopWaitMs = 5000.0;

double ProcessorMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

constexpr UINT kExecuteStart = 932;
constexpr UINT kExecuteStop = 933;
}  // namespace

int CVTXpart_program::OverrideExecuteSpeed(double percent) {
  static int busy = 0;
  if (busy) {
    ProgramTrace(L"AUTOMATION: CVTXpart_program::OverrideExecuteSpeed call is re-entrant\n");
    return static_cast<int>(ExecutionSpeed);
  }
  CModalSettingsBase* list = MainProgram->ActiveSettings;
  ProgramTrace(L"AUTOMATION: CVTXpart_program::OverrideExecuteSpeed - %s, NewSpeed: %d m_pCurrentSettings=%x flagword=%x\n",
               GetProgramFileName().GetString(), static_cast<int>(percent),
               static_cast<unsigned>(reinterpret_cast<uintptr_t>(list)), list ? list->StateFlags : 0u);
  busy = 1;
  if (percent >= 0.0 && percent <= 100.0) ExecutionSpeed = percent;
  if (list && list->ExecuteDialog) RestartArmsForSpeed(list);
  busy = 0;
  return static_cast<int>(ExecutionSpeed);
}

// A running list takes a new speed only when it is stopped and started again.
void CVTXpart_program::RestartArmsForSpeed(CModalSettingsBase* list) {
  auto post = ProgramAutomationServices().PostExecuteWindowCommand;
  const bool wasRunning = !list->Paused;
  CModalSettingsBase* slave = nullptr;
  if (MainProgram->MultipleArms) {
    slave = MainProgram->GetArmSettings(2, 0);
    if (!slave) slave = MainProgram->GetArmSettings(2, 1);
    if (slave && !slave->ExecuteDialog) slave = nullptr;
  }
  ProgramTrace(L"stopping master arm to reset speed\n");
  if (post) post(list, kExecuteStop);
  if (slave) {
    ProgramTrace(L"stopping slave arm to reset speed\n");
    if (post) post(slave, kExecuteStop);
  }
  ProgramTrace(L"start wait for stop to be complete\n");
  const int arm = GetCurrentArmNumber();
  if (arm > 1) SetActiveArm(1, 0);
  const double start = ProcessorMs();
  PumpUntil([&] { return ProcessorMs() - start >= kStopWaitMs; });
  if (arm > 1) SetActiveArm(arm, 0);
  ProgramTrace(L"end wait for stop to be complete\n");
  if (!wasRunning) {
    ProgramTrace(L"Not restarting arms - already stopped before call to OverrideExecuteSpeed\n");
    return;
  }
  ProgramTrace(L"starting master arm to reset speed\n");
  if (post) post(list, kExecuteStart);
  if (slave) {
    ProgramTrace(L"starting slave arm to reset speed\n");
    if (post) post(slave, kExecuteStart);
  }
}

int CVTXpart_program::ExecuteAndWait() {
  ProgramTrace(L"AUTOMATION: CVTXpart_program::Execute - %s\n", GetProgramFileName().GetString());
  if (!ProgramAutomationServices().StartExecute) return 0;
  ProgramAutomationServices().StartExecute(MainProgram);
  auto mode = [this] { return MainProgram->ActiveSettings ? MainProgram->ActiveSettings->ExecuteMode : 0; };
  PumpUntil([&] { return mode() != 0; });
  PumpUntil([&] { return mode() == 0; });
  return 1;
}

void CVTXpart_program::SetExecuteDialogVisible(int visible) {
  ProgramTrace(L"AUTOMATION: CVTXpart_program::SetExecuteDialogVisible - %s, Value: %d\n",
               GetProgramFileName().GetString(), visible);
  ExecuteDialogVisible = visible;
  CModalSettingsBase* list = MainProgram->ActiveSettings;
  if (list && list->ExecuteDialog && ProgramAutomationServices().ShowExecuteWindow)
    ProgramAutomationServices().ShowExecuteWindow(list, visible);
}

void CVTXpart_program::CloseProgram() {
  ProgramTrace(L"AUTOMATION: CVTXpart_program::Close - %s\n", GetProgramFileName().GetString());
  if (ProgramAutomationServices().MakeActiveProgram) ProgramAutomationServices().MakeActiveProgram(this);
  constexpr UINT kFileClose = 57602;
  if (CadWindow && ProgramAutomationServices().PostGraphicsWindowCommand)
    ProgramAutomationServices().PostGraphicsWindowCommand(this, kFileClose);
}

int CVTXpart_program::PostQuit() {
  ProgramTrace(L"AUTOMATION CVTXpart_program::PostQuit - %s\n", GetProgramFileName().GetString());
  const bool setHere = global_automated == 0;
  if (setHere) {
    ProgramTrace(L"CVTXpart_program::PostQuit. global_automated.SetData %X\n", 1);
    global_automated = 1;
    ProgramTrace(L"CGlobalAutomationInfo::SetData: Data = %X; m_iAutomated =%X\n", 1, global_automated);
  }
  constexpr UINT kAppQuit = 8837;
  if (ProgramAutomationServices().SendMainFrameCommand) ProgramAutomationServices().SendMainFrameCommand(kAppQuit);
  if (setHere) {
    ProgramTrace(L"CVTXpart_program::PostQuit. global_automated.SetData (2) %X\n", 0);
    global_automated = 0;
    ProgramTrace(L"CGlobalAutomationInfo::SetData: Data = %X; m_iAutomated =%X\n", 0, global_automated);
  }
  return 1;
}
