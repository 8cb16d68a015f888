#include "core/program/CommandTextWriters.h"

#include "core/command/command.h"
#include "core/command/CapturedPicture.h"
#include "core/helpers/HelperServices.h"
#include "core/program/CommandTextSink.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "platform/afx/CString.h"
#include "suite/CxImage/CxImage.h"

bool IsTextRedirected(CVTXpart_program* p) { return p && p->TextToGenerator && p->TextGenerator; }

namespace {
// Executing without stepping and not for a command dialog.
bool IsExecutingSilently(CVTXpart_program* p) {
  const CModalSettingsBase* e = p->GetMainProgram()->ActiveSettings;
  const bool executing = e && e != p->GetMainProgram()->LearnSettings && e->ExecuteMode;
  return executing && e->StepMode == 0 && !(p->CurrentDisplayState() & DIALOG_EXECUTION);
}

// The bytes of the header and colour entries of a packed device-independent bitmap;
// 0 when the block is too short for them.
size_t DibInfoSize(const BYTE* data, size_t size) {
  if (!data || size < 40) return 0;
  auto word = [&](size_t at) { return static_cast<DWORD>(data[at] | data[at + 1] << 8); };
  auto dword = [&](size_t at) { return word(at) | word(at + 2) << 16; };
  if (dword(0) != 40) return 0;
  const DWORD bitCount = word(14);
  DWORD colours = dword(32);
  if (colours == 0 && bitCount < 24) colours = 1u << bitCount;
  if (colours > 256) return 0;
  const size_t info = 40 + 4 * static_cast<size_t>(colours);
  return info < size ? info : 0;
}
}  // namespace

bool IsTextSilent(CVTXpart_program* p) {
  if (!p) return true;
  return IsExecutingSilently(p) && !p->EditTextDuringExecution;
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

int add_picture(CVTXpart_program* p, const BYTE* data, int size, int flags) {
  if (!p || !data || size <= 0) return 0;
  if (IsTextRedirected(p)) {
    const size_t infoSize = DibInfoSize(data, static_cast<size_t>(size));
    if (infoSize) {
      const std::vector<BYTE> info(data, data + infoSize), bits(data + infoSize, data + size);
      std::unique_ptr<CxImage> image = PictureFromDib(nullptr, info, bits, flags);
      if (image) p->TextGenerator->AddGeneratorPicture(image);  // a refused image is freed here
    }
    if (!p->EditTextDuringExecution || !p->EditWindow) return 0;
  }
  if (!p->EditWindow) return 0;
  return p->EditWindow->AddPicture(data, size, flags);
}

int add_generator_picture(CVTXpart_program* p, const CxImage* image) {
  if (!p || !image || !IsTextRedirected(p)) return 0;
  auto copy = std::make_unique<CxImage>(*image);
  p->TextGenerator->AddGeneratorPicture(copy);
  return 0;
}

RECT get_field_rect(CVTXpart_program* p, int line, int field, int value, int flags) {
  if (!p) return RECT{};
  if (IsTextRedirected(p)) {
    p->TextGenerator->GetFieldRect(line, field, value, flags);
    return RECT{};
  }
  if (IsTextSilent(p) || !p->EditWindow) return RECT{};
  return p->EditWindow->GetFieldRect(line, field, value, flags);
}

const wchar_t* get_field_text(CVTXpart_program* p, int position, int line) {
  // Writing text during execution does not make field texts readable.
  if (!p || IsTextRedirected(p) || IsExecutingSilently(p) || !p->EditWindow) return nullptr;
  return p->EditWindow->GetFieldText(position, line);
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
  HelperServices().WriteCommandText = [](CVTXpart_program* p, LPCWSTR text, int attribute, int kind, int flags,
                                         int typeCode, int index) -> int {
    return add_field(p, text, attribute, kind, reinterpret_cast<void*>(static_cast<intptr_t>(flags)), typeCode, index) < 0
               ? -1
               : 0;
  };
  HelperServices().StartCommandText = [](CVTXcommand* c) { return new_command(c); };
  HelperServices().NewTextLine = [](CVTXpart_program* p) { new_line(p); };
  HelperServices().EndCommandText = [](CVTXpart_program* p) { end_command(p); };
  HelperServices().BeginFieldGroup = [](CVTXcommand* c) { begin_field_group(c); };
  HelperServices().EndFieldGroup = [](CVTXpart_program* p) { end_field_group(p); };
  return true;
}();
}  // namespace
