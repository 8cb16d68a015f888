#include "core/program/CommandTextWriters.h"

#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/program/CommandTextSink.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "platform/afx/CString.h"

bool IsTextRedirected(CVTXpart_program* p) { return p && p->TextToGenerator && p->TextGenerator; }

bool IsTextSilent(CVTXpart_program* p) {
  if (!p) return true;
  const CModalSettingsBase* e = p->GetMainProgram()->ActiveSettings;
  const bool executing = e && e != p->GetMainProgram()->LearnSettings && e->ExecuteMode;
  return executing && e->StepMode == 0 && !(p->CurrentDisplayState() & DIALOG_EXECUTION) &&
         !p->EditTextDuringExecution;
}

int new_command(CVTXcommand* c) {
  CVTXpart_program* p = c ? c->GetOwner() : nullptr;
  if (!p) return 0;
  if (IsTextRedirected(p)) {
    p->TextGenerator->NewCommand(c);
    return 0;
  }
  if (IsTextSilent(p) || !p->EditWindow) return 0;
  return p->EditWindow->NewCommand(c);
}

LONGLONG add_field(CVTXpart_program* p, const wchar_t* text, int mark, int kind, void* flag, int typeCode, int index) {
  if (!p) return -1;
  if (IsTextRedirected(p)) return p->TextGenerator->AddField(text, mark, kind, flag, typeCode, index);
  if (IsTextSilent(p) || !p->EditWindow) return -1;
  return p->EditWindow->AddField(text, mark, kind, flag, typeCode, index);
}

int add_field_id(CVTXpart_program* p, UINT id, int mark, int kind, void* flag, int typeCode, int index) {
  if (!p) return 0;
  CString text;
  text.LoadString(id);
  if (IsTextRedirected(p)) {
    p->TextGenerator->AddField(text.GetString(), mark, kind, flag, typeCode, index);
    return 0;
  }
  if (IsTextSilent(p) || !p->EditWindow) return 0;
  p->EditWindow->AddField(text.GetString(), mark, kind, flag, typeCode, index);
  return 0;
}

int new_line(CVTXpart_program* p) {
  if (!p) return 0;
  if (IsTextRedirected(p)) {
    p->TextGenerator->NewLine();
    return 1;
  }
  if (IsTextSilent(p) || !p->EditWindow) return 0;
  return p->EditWindow->NewLine();
}

int end_command(CVTXpart_program* p) {
  if (!p) return 0;
  if (IsTextRedirected(p)) {
    p->TextGenerator->EndCommand();
    return 1;
  }
  if (IsTextSilent(p) || !p->EditWindow) return 0;
  return p->EditWindow->EndCommand();
}

int begin_field_group(CVTXcommand* c) {
  CVTXpart_program* p = c ? c->GetOwner() : nullptr;
  if (!p || IsTextRedirected(p) || IsTextSilent(p) || !p->EditWindow) return 0;
  return p->EditWindow->BeginFieldGroup(c);
}

void end_field_group(CVTXpart_program* p) {
  if (!p || IsTextRedirected(p) || IsTextSilent(p) || !p->EditWindow) return;
  p->EditWindow->EndFieldGroup();
}

int set_block_end_command(CVTXcommand* c) {
  CVTXpart_program* p = c ? c->GetOwner() : nullptr;
  if (!p || IsTextRedirected(p) || IsTextSilent(p) || !p->EditWindow) return 0;
  return p->EditWindow->SetBlockEndCommand(c);
}

void clear_block_end_command(CVTXpart_program* p, int keep) {
  if (!p || IsTextRedirected(p) || IsTextSilent(p) || !p->EditWindow) return;
  p->EditWindow->ClearBlockEndCommand(keep);
}

int QueueCommandTextUpdate(CVTXcommand* c) {
  CVTXpart_program* p = c ? c->GetOwner() : nullptr;
  if (!p) return 0;
  const CModalSettingsBase* e = p->GetMainProgram()->ActiveSettings;
  if (e && e != p->GetMainProgram()->LearnSettings && e->ExecuteMode) return 0;
  if (!p->EditWindow || p->EditWindow->IsBulkUpdate() || p->SuppressTextUpdates) return 0;
  const ULONGLONG uid = c->get_UID();
  if (p->PendingTextUpdates.count(uid)) return p->PendingTextUpdateCount <= 0 ? 1 : 0;
  p->PendingTextUpdates.insert(uid);
  if (p->PendingTextUpdateCount < 0) p->PendingTextUpdateCount = 0;
  const int first = ++p->PendingTextUpdateCount == 1;
  p->EditWindow->PostTextUpdate(uid, first);
  return 1;
}

namespace {
// The global command-text emitters reach the edit window through these writers.
const bool registered = [] {
  auto& h = HelperServices();
  h.WriteCommandText = [](CVTXpart_program* p, LPCWSTR text, int attribute, int kind, int flags, int typeCode,
                          int index) -> int {
    return add_field(p, text, attribute, kind, reinterpret_cast<void*>(static_cast<intptr_t>(flags)), typeCode, index) < 0
               ? -1
               : 0;
  };
  h.StartCommandText = [](CVTXcommand* c) { return new_command(c); };
  h.NewTextLine = [](CVTXpart_program* p) { new_line(p); };
  h.EndCommandText = [](CVTXpart_program* p) { end_command(p); };
  h.BeginFieldGroup = [](CVTXcommand* c) { begin_field_group(c); };
  h.EndFieldGroup = [](CVTXpart_program* p) { end_field_group(p); };
  return true;
}();
}  // namespace
