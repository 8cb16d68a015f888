#include "core/callbacks/HitReports.h"
#include "core/callbacks/MachineErrors.h"

#include <QCoreApplication>

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/settings/Terminal.h"

volatile LONG global_show_error_count = 0;
int global_error_dialog_disabled = 0;

namespace {

const wchar_t kAutoCanceled[] = L"AUTO_CANCELED_ERROR";

// The error dialog state: at most one dialog is open; while its modal loop runs,
// further errors merge into it.
CErrorDialogView* g_openDialog = nullptr;
bool g_closePosted = false;

bool Has(CVTXcommand* c, const CBitVector& flag) { return c && c->GetFlags().Intersects(flag); }

void SendEvents(CMachineInterface* machine, const CString& text, int kind) {
  if (MachineErrorRouting().SendErrorEvents) MachineErrorRouting().SendErrorEvents(machine, text, -kind);
}

bool StartsWithNoCase(const CString& text, const wchar_t* prefix) {
  const int n = static_cast<int>(wcslen(prefix));
  return text.GetLength() >= n && text.Left(n).CompareNoCase(prefix) == 0;
}

// A command that tracks errors is marked and made the skip target; the skip
// runs forward over the owned commands that follow it. Returns the tracker.
CVTXcommand* MarkErrorTracker(CVTXpart_program* program, int kind) {
  CVTXcommand* tracker = nullptr;
  int missed = 0, unexpected = 0;
  if (!MachineErrorRouting().ActiveRequestOwner ||
      !MachineErrorRouting().ActiveRequestOwner(program, &tracker, &missed, &unexpected))
    return nullptr;
  if (!Has(tracker, COMMAND_TRACKS_ERRORS)) return tracker;
  tracker->sbit(kind == 1 ? COMMAND_UNEXPECTED_HIT : COMMAND_MISSED_HIT, 1);
  while (Has(tracker, SBL_OWNED) && tracker->GetNext() && Has(tracker->GetNext(), SBL_OWNED)) {
    debug.PrintMessage(L"COMMAND_TRACKS_ERRORS is skipping over %x type=%d\n",
                       static_cast<unsigned>(reinterpret_cast<uintptr_t>(tracker)), tracker->type());
    tracker->sbit(EXECUTING, 0);
    tracker = tracker->GetNext();
  }
  debug.PrintMessage(L"COMMAND_TRACKS_ERRORS is skipping to %x type=%d\n",
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(tracker)), tracker->type());
  tracker->sbit(EXECUTING, 0);
  if (MachineErrorRouting().SetErrorSkipTarget) MachineErrorRouting().SetErrorSkipTarget(program, tracker);
  return tracker;
}

void RequestExit() {
  if (MachineErrorRouting().RequestProgramExit) {
    MachineErrorRouting().RequestProgramExit();
  } else if (QCoreApplication::instance()) {
    QCoreApplication::exit(0);
  }
}

// The operator sees the error.
void ShowToOperator(CVTXpart_program* program, const CString& text) {
  if (MachineErrorRouting().ShowInExecutionWindow && MachineErrorRouting().ShowInExecutionWindow(program, text)) return;
  if (StartsWithNoCase(text, kAutoCanceled)) {
    if (g_openDialog && !g_closePosted) g_openDialog->PostOk();
    g_closePosted = true;
    return;
  }
  if (g_openDialog) {
    g_openDialog->SetText(MergeErrorText(g_openDialog->GetText(), text));
    return;
  }
  if (global_error_dialog_disabled || !MachineErrorRouting().CreateErrorDialog) return;
  CErrorDialogView* dialog = MachineErrorRouting().CreateErrorDialog(text);
  if (!dialog) return;
  g_openDialog = dialog;
  g_closePosted = false;
  dialog->RunModal();
  const bool shutDown = dialog->ShutDownRequested();
  g_openDialog = nullptr;
  delete dialog;
  if (shutDown) RequestExit();
}

}  // namespace

CMachineErrorRouting& MachineErrorRouting() {
  static CMachineErrorRouting routing;
  return routing;
}

CString EncodeRelayText(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    switch (text[i]) {
      case L'\\': out += L"\\\\"; break;
      case L'\n': out += L"\\n"; break;
      case L'\r': out += L"\\r"; break;
      default: out += text[i]; break;
    }
  }
  return out;
}

CString DecodeRelayText(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] != L'\\' || i + 1 == text.GetLength()) {
      out += text[i];
      continue;
    }
    const wchar_t c = text[++i];
    out += c == L'n' ? L'\n' : c == L'r' ? L'\r' : c;
  }
  return out;
}

CString MergeErrorText(const CString& shown, const CString& text) {
  int start = 0;
  while (start < text.GetLength()) {
    int end = text.Find(L'\n', start);
    const CString line = end < 0 ? text.Mid(start) : text.Mid(start, end - start + 1);
    if (shown.Find(line) < 0) return shown + L"\n" + text;
    if (end < 0) break;
    start = end + 1;
  }
  return shown;
}

int show_error(CMachineInterface* machine, CString& text, int kind, int inManual) {
  CVTXpart_program* program =
      HitReportServices().ProgramOfMachine ? HitReportServices().ProgramOfMachine(machine) : nullptr;
  global_show_error_count = global_show_error_count + 1;
  if (inManual < 0)
    inManual = MachineErrorRouting().MachineInManual ? MachineErrorRouting().MachineInManual(machine) : 1;

  if (HitReportServices().IsSlaveStation && HitReportServices().IsSlaveStation(program)) {
    CString line;
    line.Format(L"ERR%d,%d,%s\n", kind, inManual, EncodeRelayText(text).GetString());
    if (HitReportServices().SendArmRelayLine) HitReportServices().SendArmRelayLine(machine, line);
    return 0;
  }
  if (HitReportServices().IppDrivesProgram && HitReportServices().IppDrivesProgram(program)) {
    if (MachineErrorRouting().IppReportMachineError) MachineErrorRouting().IppReportMachineError(text, kind);
    return 0;
  }
  debug.PrintMessage(L"SHOWERROR: scan_can_recover=%d, cmm_in_manual=%d str=%s\n", kind, inManual, text.GetString());

  if (kind != 0 && MachineErrorRouting().RecoveringScanTakes &&
      MachineErrorRouting().RecoveringScanTakes(program, kind)) {
    debug.PrintMessage(L"SHOWERROR: Handled by Basic Scan Object\n");
    SendEvents(machine, text, kind);
    return kind;
  }

  CVTXcommand* owner = nullptr;
  int missed = -99999, unexpected = -99998;
  if (MachineErrorRouting().ActiveRequestOwner &&
      MachineErrorRouting().ActiveRequestOwner(program, &owner, &missed, &unexpected) && owner &&
      ((kind == 2 && missed != -99999) || (kind == 1 && unexpected != -99998))) {
    debug.PrintMessage(L"SHOWERROR: Handled by global_active_interface=%X, owner cmd = %x\n", 0u,
                       static_cast<unsigned>(reinterpret_cast<uintptr_t>(owner)));
    if (MachineErrorRouting().ReenterRequestOwner)
      MachineErrorRouting().ReenterRequestOwner(program, owner, kind == 1 ? unexpected : missed);
    SendEvents(machine, text, kind);
    return kind;
  }

  if (kind != 0) {
    if (MachineErrorRouting().CatchScriptMotionError && MachineErrorRouting().CatchScriptMotionError(program)) {
      debug.PrintMessage(L"SHOWERROR: Handled by SBX_CatchMotionError\n");
      SendEvents(machine, text, kind);
      return kind;
    }
    CVTXcommand* tracker = MarkErrorTracker(program, kind);
    if ((kind == 1 || kind == 2) && MachineErrorRouting().ApplyOnError &&
        MachineErrorRouting().ApplyOnError(program, kind)) {
      SendEvents(machine, text, kind);
      return kind;
    }
    if (Has(tracker, COMMAND_TRACKS_ERRORS)) {
      tracker->sbit(COMMAND_TRACKS_ERRORS, 0);
      return kind;
    }
  }

  ShowToOperator(program, text);
  SendEvents(machine, text, kind);
  return 0;
}

int show_error(CMachineInterface* machine, const wchar_t* text, int kind, int inManual) {
  CString s(text ? text : L"");
  return show_error(machine, s, kind, inManual);
}

int show_error(CMachineInterface* machine, UINT stringId, int kind, int inManual) {
  CString s;
  s.LoadString(stringId);
  return show_error(machine, s, kind, inManual);
}
