#include "core/program/ModalSettingsBase.h"

#include "core/command/command.h"
#include "core/program/MachineRequestBase.h"
#include "core/program/part_program.h"

void CModalSettingsBase::AppendRequest(CMachineRequestBase* r) {
  if (!r) return;
  r->m_list = this;
  r->m_prev = RequestTail;
  r->m_next = nullptr;
  if (RequestTail) RequestTail->m_next = r;
  else RequestHead = r;
  RequestTail = r;
}

void CModalSettingsBase::DeleteRequest(CMachineRequestBase* r) {
  if (!r) return;
  CMachineRequestBase* next = r->m_next;
  CMachineRequestBase* prev = r->m_prev;
  if (prev) prev->m_next = next;
  if (next) next->m_prev = prev;
  if (RequestHead == r) RequestHead = next;
  if (RequestTail == r) RequestTail = prev;
  if (CurrentRequest == r) CurrentRequest = next;
  if (ActiveRequest == r) ActiveRequest = next;
  r->m_next = r->m_prev = nullptr;
  r->m_list = nullptr;
  delete r;
}

void CModalSettingsBase::DeleteAllRequests() {
  while (RequestHead) DeleteRequest(RequestHead);
  CurrentRequest = ActiveRequest = nullptr;
}

void SetExecutingCommand(CModalSettingsBase* list, CVTXcommand* command, int highlight) {
  if (!list) return;
  list->ExecutingCommand = command;
  if (list->Program && list->Program->ActiveSettings == list) list->Program->SyncActiveState();
}

void SetReportingCommand(CModalSettingsBase* list, CVTXcommand* command) {
  if (list) list->ReportingCommand = command;
}
