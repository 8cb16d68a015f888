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
  const bool dialogExecution = (DisplayState & DIALOG_EXECUTION) != 0;
  if (ExecuteLayoutServices().ReportStart) ExecuteLayoutServices().ReportStart(this, dialogExecution);
  if (!EditWindow) return;
  if (!ExecutionWindowsShown) {
    ExecutionWindowsShown = 1;
    if (ExecuteLayoutServices().SaveFrameLayout) ExecuteLayoutServices().SaveFrameLayout(this);
    if (!KeepsLayoutDuringExecution()) LoadExecutionLayout();
  }
  if (dialogExecution) DisplayState &= ~DIALOG_EXECUTION;
  if (ExecuteLayoutServices().EditWindowStartExecute) ExecuteLayoutServices().EditWindowStartExecute(this);
  if (ExecuteLayoutServices().RefreshProbeToolboxPage) ExecuteLayoutServices().RefreshProbeToolboxPage(this, kProbeToolboxPage);
}

void CVTXpart_program::LoadExecutionLayout() {
  const CString path = ExecuteBarStatePath();
  std::error_code ec;
  DWORD bits = 0, mask = 0;
  if (!std::filesystem::exists(path.ToUtf8(), ec) || !ExecuteLayoutServices().LoadLayoutFile ||
      !ExecuteLayoutServices().LoadLayoutFile(this, path, &bits, &mask)) {
    if (ExecuteLayoutServices().ApplyDefaultExecutionLayout) ExecuteLayoutServices().ApplyDefaultExecutionLayout(this);
    return;
  }
  CVTXcommand* start =
      ExecuteLayoutServices().GetEditStartCommand ? ExecuteLayoutServices().GetEditStartCommand(this) : nullptr;
  ProgramTrace(L"global start_execute setting editor sge to GetCurrentCommand %X %X %X\n", Low32(start),
               Low32(CurrentCommand), Low32(this));
  if (ExecuteLayoutServices().SetEditStartCommand) ExecuteLayoutServices().SetEditStartCommand(this, CurrentCommand);
  ProgramTrace(L"global start_execute set editor sge to GetCurrentCommand %X %X %X\n", Low32(start),
               Low32(CurrentCommand), Low32(this));
  if (ExecuteLayoutServices().ArrangeReportPane) ExecuteLayoutServices().ArrangeReportPane(this);
  DisplayState = (DisplayState & ~mask) | (bits & mask);
  DisplayState &= ~static_cast<DWORD>(64);
}

void CVTXpart_program::EndExecuteInEditor(int endMode) {
  if (!EditWindow) return;
  if (ExecutionWindowsShown) {
    ExecutionWindowsShown = 0;
    if (ExecuteLayoutServices().EditWindowEndExecute)
      ExecuteLayoutServices().EditWindowEndExecute(this, endMode);  // 2: cancelled
    if (!KeepsLayoutDuringExecution()) {
      // A layout file that cannot be written is skipped.
      const CString path = ExecuteBarStatePath();
      std::error_code ec;
      std::filesystem::create_directories(std::filesystem::path(GetUserPath().ToUtf8()), ec);
      if (ExecuteLayoutServices().WriteLayoutFile) ExecuteLayoutServices().WriteLayoutFile(this, path);
      if (ExecuteLayoutServices().RestoreFrameLayout) ExecuteLayoutServices().RestoreFrameLayout(this);
    }
    if ((DisplayState & 1) && !(DisplayState & DIALOG_EXECUTION) && ExecuteLayoutServices().TextShownAfterRestore &&
        ExecuteLayoutServices().TextShownAfterRestore(this) && ExecuteLayoutServices().RebuildEditWindowText)
      ExecuteLayoutServices().RebuildEditWindowText(this);
    if (ExecuteLayoutServices().RedrawMainFrame) ExecuteLayoutServices().RedrawMainFrame(this);
    if (ExecuteLayoutServices().RefreshProbeToolboxPage)
      ExecuteLayoutServices().RefreshProbeToolboxPage(this, kProbeToolboxPage);
  }
  if (ExecuteLayoutServices().ReportFinish) ExecuteLayoutServices().ReportFinish(this);
}
