// The editor's execution layout: switched to when an execution starts from the editor,
// saved and left when it ends.
#include <cstdint>
#include <filesystem>

#include "core/helpers/ProgramPaths.h"
#include "core/program/ExecuteLayout.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"

namespace {
constexpr int kProbeToolboxPage = 18;
// An address as the 32-bit number the trace prints.
unsigned Low32(const void* p) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)); }
}  // namespace

CExecuteLayoutServices& ExecuteLayoutServices() {
  static CExecuteLayoutServices services;
  return services;
}

CString ExecuteBarStatePath() { return GetUserPath() + L"/executebarstate.dat"; }

bool CVTXpart_program::KeepsLayoutDuringExecution() const {
  const CModalSettingsBase* list = ActiveSettings;
  return (list && list->StepMode) || (LayoutOptions & KEEP_LAYOUT_DURING_EXECUTION) ||
         (DisplayState & DIALOG_EXECUTION);
}

void CVTXpart_program::StartExecuteInEditor() {
  const CExecuteLayoutServices& s = ExecuteLayoutServices();
  const bool dialogExecution = (DisplayState & DIALOG_EXECUTION) != 0;
  if (s.ReportStart) s.ReportStart(this, dialogExecution);
  if (!EditWindow) return;
  if (!ExecutionWindowsShown) {
    ExecutionWindowsShown = 1;
    if (s.SaveFrameLayout) s.SaveFrameLayout(this);
    if (!KeepsLayoutDuringExecution()) LoadExecutionLayout();
  }
  if (dialogExecution) DisplayState &= ~DIALOG_EXECUTION;
  if (s.EditWindowStartExecute) s.EditWindowStartExecute(this);
  if (s.RefreshProbeToolbox) s.RefreshProbeToolbox(this, kProbeToolboxPage);
}

void CVTXpart_program::LoadExecutionLayout() {
  const CExecuteLayoutServices& s = ExecuteLayoutServices();
  const CString path = ExecuteBarStatePath();
  std::error_code ec;
  DWORD bits = 0, mask = 0;
  if (!std::filesystem::exists(path.ToUtf8(), ec) || !s.LoadLayoutFile || !s.LoadLayoutFile(this, path, &bits, &mask)) {
    if (s.ApplyDefaultExecutionLayout) s.ApplyDefaultExecutionLayout(this);
    return;
  }
  CVTXcommand* start = s.GetEditStartCommand ? s.GetEditStartCommand(this) : nullptr;
  ProgramTrace(L"global start_execute setting editor sge to GetCurrentCommand %X %X %X\n", Low32(start),
               Low32(CurrentCommand), Low32(this));
  if (s.SetEditStartCommand) s.SetEditStartCommand(this, CurrentCommand);
  ProgramTrace(L"global start_execute set editor sge to GetCurrentCommand %X %X %X\n", Low32(start),
               Low32(CurrentCommand), Low32(this));
  if (s.ArrangeReportPane) s.ArrangeReportPane(this);
  DisplayState = (DisplayState & ~mask) | (bits & mask);
  DisplayState &= ~static_cast<DWORD>(64);
}

void CVTXpart_program::EndExecuteInEditor(int endMode) {
  const CExecuteLayoutServices& s = ExecuteLayoutServices();
  if (!EditWindow) return;
  if (ExecutionWindowsShown) {
    ExecutionWindowsShown = 0;
    if (s.EditWindowEndExecute) s.EditWindowEndExecute(this, endMode);  // 2: cancelled
    if (!KeepsLayoutDuringExecution()) {
      // A layout file that cannot be written is skipped.
      const CString path = ExecuteBarStatePath();
      std::error_code ec;
      std::filesystem::create_directories(std::filesystem::path(GetUserPath().ToUtf8()), ec);
      if (s.WriteLayoutFile) s.WriteLayoutFile(this, path);
      if (s.RestoreFrameLayout) s.RestoreFrameLayout(this);
    }
    if ((DisplayState & 1) && !(DisplayState & DIALOG_EXECUTION) && s.TextShownAfterRestore &&
        s.TextShownAfterRestore(this) && s.RebuildEditWindowText)
      s.RebuildEditWindowText(this);
    if (s.RedrawMainFrame) s.RedrawMainFrame(this);
    if (s.RefreshProbeToolbox) s.RefreshProbeToolbox(this, kProbeToolboxPage);
  }
  if (s.ReportFinish) s.ReportFinish(this);
}
