// Reporting into the main frame's status window through a hidden report frame, the
// switch of the report target, and the shared cache of rendered CAD report images.
#include <algorithm>

#include "core/command/command.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ReportServices.h"
#include "core/program/part_program.h"

namespace {

// Non-zero while a status report is being produced: report code may pump messages.
int g_statusReportDepth = 0;

// The switch of the report target does not nest: one saved copy per process.
CString g_savedTemplatePath;
BYTE g_savedTargetFlag = 0;

}  // namespace

CReportServices& ReportServices() {
  static CReportServices services;
  return services;
}

void CVTXpart_program::SetReportTarget(CReportWindow* window) {
  if (window) {
    SavedReportTarget = ReportWindow;
    g_savedTemplatePath = ReportTemplatePath;
    g_savedTargetFlag = ReportTargetFlag;
    ReportWindow = window;
    return;
  }
  ReportTargetFlag = g_savedTargetFlag;
  ReportWindow = SavedReportTarget;
  SavedReportTarget = nullptr;
  ReportTemplatePath = g_savedTemplatePath;
}

std::shared_ptr<CadReportingImageCache> CVTXpart_program::GetCadReportImageCache() {
  if (!CadReportImageCache) {
    if (auto create = ReportServices().CreateImageCache) CadReportImageCache = create();
  }
  return CadReportImageCache;
}

void CVTXpart_program::ShowCommandsInStatusWindow(CVTXcommand* first, CVTXcommand* last) {
  if (!first || !last) return;
  if (auto blockEnd = ReportServices().DimensionBlockEnd)
    if (CVTXcommand* end = blockEnd(last)) last = end;
  std::vector<CVTXcommand*> commands;
  for (CVTXcommand* c = first; c; c = c->GetNext()) {
    commands.push_back(c);
    if (c == last) break;
  }
  FlushReportQueue(commands);
}

void CVTXpart_program::FlushReportQueue(std::vector<CVTXcommand*>& commands) {
  if (this != global_part_program_active) return;
  if (ReportServices().IsReportCommand) std::erase_if(commands, ReportServices().IsReportCommand);
  if (commands.empty() || g_statusReportDepth || StatusReportHold || RecalculationBusy) return;
  if (ReportServices().IsStatusWindowShowing && !ReportServices().IsStatusWindowShowing(MainProgram)) return;
  if (!ReportServices().IsEditWindowBusy || ReportServices().IsEditWindowBusy(this)) return;
  const int savedDepth = g_statusReportDepth;
  g_statusReportDepth = 1;
  // The status report must not reach the run's own report output.
  CModalSettingsBase* mainList = MainProgram->ActiveSettings;
  const bool executing = mainList && mainList->ExecuteMode != 0;
  const BYTE savedReportOutput = executing ? mainList->ReportOutput : 0;
  if (executing) mainList->ReportOutput = 0;
  if (!ReportWindow2 && ReportServices().CreateReportFrame) {
    CString directory = ReportServices().ReportingDirectory ? ReportServices().ReportingDirectory() : CString();
    CString file =
        ReportServices().StatusReportTemplate ? ReportServices().StatusReportTemplate() : CString(L"textonly.rtp");
    if (!directory.IsEmpty() && directory[directory.GetLength() - 1] != L'\\') directory += L"\\";
    ReportWindow2.reset(ReportServices().CreateReportFrame(directory + file, this, 0));
  }
  if (ReportWindow2) {
    SetReportTarget(ReportWindow2.get());
    if (ReportServices().ReportCommandsInFrame) ReportServices().ReportCommandsInFrame(this, commands, 1);
    SetReportTarget(nullptr);
    if (ReportServices().RefreshStatusWindow) ReportServices().RefreshStatusWindow(this);
  }
  if (executing) mainList->ReportOutput = savedReportOutput;
  g_statusReportDepth = savedDepth;
}

void CVTXpart_program::ReportFrameDeleter::operator()(CReportWindow* frame) const {
  if (auto destroy = ReportServices().DestroyReportFrame) destroy(frame);
}
