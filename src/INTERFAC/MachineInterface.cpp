#include "INTERFAC/MachineInterface.h"

#include "INTERFAC/EndCallBack.h"
#include "INTERFAC/GoClearancePlane.h"
#include "core/command/command.h"
#include "core/helpers/search_UID.h"
#include "INTERFAC/GoManual.h"
#include "INTERFAC/MachineDriver.h"
#include "INTERFAC/VTXinterface.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "exec/ModalSettings.h"
#include "platform/win/MessageMap.h"

namespace {
// The GUI thread's machine interfaces, for the lists' hooks.
const bool registered = [] {
  ProgramServices().CreateMachineInterface = [](CVTXpart_program* p, const CString& name, int arm,
                                                int second) -> CMachineInterfaceBase* {
    return new CMachineInterface(p, name, arm, second);
  };
  ProgramServices().QueueFinalMove = [](CVTXpart_program* p, int clearance, int arm) -> CMachineRequestBase* {
    if (clearance) return new GoClearancePlane(p, nullptr, 0.0, 0.0, arm);
    return new GoManual(p, nullptr, arm);
  };
  ProgramServices().QueueEndCallBack = [](CVTXpart_program* p, CVTXcommand* feature,
                                          int arm) -> CMachineRequestBase* {
    // The feature is found again by its UID when the driver reaches the request.
    const ULONGLONG uid = feature ? feature->get_UID() : 0;
    return new EndCallBack(p, feature, arm, [p, uid](int cancelled) {
      if (CVTXcommand* f = cancelled ? nullptr : search_UID(p, uid)) f->ENDMESNotify();
    });
  };
  ExecuteListServices().ListStarted = [](CModalSettings* list) {
    if (CMachineInterface* mi = MachineInterfaceOf(list->Program, 1))
      mi->PostMessage(WM_EXECUTE_NEXT, 0, reinterpret_cast<LPARAM>(list));
  };
  ExecuteListServices().ListEnded = [](CModalSettings* list) {
    CMachineInterface* mi = MachineInterfaceOf(list->Program, 1);
    if (mi && list->TimerId && mi->GetSafeHwnd()) mi->KillTimer(list->TimerId);
    list->TimerId = 0;
  };
  return true;
}();
}  // namespace

CMachineInterface* MachineInterfaceOf(CVTXpart_program* program, int arm) {
  if (!program) return nullptr;
  return dynamic_cast<CMachineInterface*>(program->GetMachineInterfaceForArm(arm < 1 ? 1 : arm));
}

BEGIN_MESSAGE_MAP(CMachineInterface, CWnd)
  ON_MESSAGE(WM_EXECUTE_NEXT, &CMachineInterface::OnExecuteNextMessage)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CMachineInterface::CMachineInterface(CVTXpart_program* program, const CString& name, int requestedArm, int secondArm)
    : m_name(name.IsEmpty() ? CString(L"OFFLINE") : name) {
  m_program = program ? program : global_part_program_start;
  m_secondMachine = secondArm;
  m_arm = requestedArm;
  if (m_arm < 1 && m_program) {
    m_arm = 1;
    for (int a = 1; a <= 4; ++a)
      if (!m_program->MachineInterfaceForArm[a - 1]) {
        m_arm = a;
        break;
      }
  }
  CreateEx(0, L"MachineInterface", m_name.GetString(), 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
}

CMachineInterface::~CMachineInterface() {
  for (CVTXpart_program* p = global_part_program_start; p; p = p->NextProgram)
    for (auto& slot : p->MachineInterfaceForArm)
      if (slot == this) slot = nullptr;
  if (GetSafeHwnd()) DestroyWindow();
}

UINT CMachineInterface::ListTimerPeriod(const CModalSettings* list) { return list && list->PathMode ? 1 : 50; }

void CMachineInterface::SendWaitEnd() {
  if (m_driver) m_driver->WaitEnd();
}

void CMachineInterface::DeleteAlternateRequests(CVTXcommand* feature) {
  CModalSettingsBase* e = m_program ? m_program->GetMainProgram()->ActiveSettings : nullptr;
  if (!e) return;
  for (CMachineRequestBase* r = e->AlternateHead; r;) {
    CMachineRequestBase* next = r->m_next;
    if (!feature || r->m_feature == feature) {
      if (r->m_prev) r->m_prev->m_next = next;
      if (next) next->m_prev = r->m_prev;
      if (e->AlternateHead == r) e->AlternateHead = next;
      delete r;
    }
    r = next;
  }
}

void CMachineInterface::ExecuteRequest(CVTXinterface* request) {
  m_currentRequest = request;
  if (!request) return;
  ++m_requestCount;
  if (m_driver) m_driver->ExecuteRequest(request);
  else request->StorePoint(0, 0, 0, 0, 0, 0);
}

LRESULT CMachineInterface::OnExecuteNextMessage(WPARAM, LPARAM lParam) {
  CVTXpart_program* m = m_program ? m_program->GetMainProgram() : nullptr;
  auto* list = reinterpret_cast<CModalSettings*>(lParam);
  // A list that ended before its message arrived is gone: take the program's own.
  if (m) {
    bool live = false;
    for (int a = 1; a <= 4; ++a)
      if (m->GetCurrentSettingsForArm(a) == list) live = true;
    if (!live) list = nullptr;
  }
  OnExecuteNext(list);
  return 0;
}

void CMachineInterface::OnTimer(UINT_PTR nIDEvent) {
  CVTXpart_program* m = m_program ? m_program->GetMainProgram() : nullptr;
  if (!m) return;
  for (int a = 1; a <= 4; ++a) {
    auto* list = static_cast<CModalSettings*>(m->GetCurrentSettingsForArm(a));
    if (list && list->TimerId == nIDEvent) {
      OnExecuteNext(list);
      return;
    }
  }
  KillTimer(nIDEvent);  // its list is gone
}

void CMachineInterface::OnExecuteNext(CModalSettings* list) {
  CVTXpart_program* m = m_program ? m_program->GetMainProgram() : nullptr;
  if (!m || !list) return;
  // The newest list of the arm.
  CModalSettingsBase* newest = list;
  while (newest->GetNextSettings()) newest = newest->GetNextSettings();
  if (newest != m->ActiveSettings) {
    ProgramTrace(L"Switching to the next list: old list = %p new list = %p arm=%d,%d\n",
                 static_cast<void*>(m->ActiveSettings), static_cast<void*>(newest),
                 m->ActiveSettings ? m->ActiveSettings->GetArmNumber() : 0, newest->GetArmNumber());
    m->SetCurrentSettings(newest, -1, 200001);
  }
  auto* e = static_cast<CModalSettings*>(m->ActiveSettings);
  if (!e || !e->ExecuteMode || e->IsLearnSettings()) return;
  if (!e->Paused && !e->TimerId) {
    e->TimerId = ++m->TimerCounter;
    SetTimer(e->TimerId, ListTimerPeriod(e), nullptr);
    for (auto& f : m->MeasuringFeatureForArm) f = nullptr;
  }
  if (e->Paused || (e->StateFlags & (SUSPENDED | ENDING))) return;
  if (e->InLoop) ProgramTrace(L"Re-entering execute_program_loop global_modal_settings=%p\n", static_cast<void*>(e));
  e->InLoop = 1;
  m->execute_program_loop();
  // The loop may have deleted the list.
  for (int a = 1; a <= 4; ++a)
    if (m->GetCurrentSettingsForArm(a) == e) e->InLoop = 0;
}
