// Opening the program's report window from its report template.
#include <filesystem>

#include "core/Globals.h"
#include "core/program/ReportWindowServices.h"
#include "core/program/part_program.h"

CReportWindowServices& ReportWindowServices() {
  static CReportWindowServices services;
  return services;
}

namespace {

bool FileExists(const CString& path) {
  std::error_code ec;
  return !path.IsEmpty() && std::filesystem::is_regular_file(path.ToUtf8(), ec);
}

// The position of the last folder separator; -1 for a bare name.
int LastSeparator(const CString& path) {
  int back = path.ReverseFind(L'\\'), slash = path.ReverseFind(L'/');
  return back > slash ? back : slash;
}

}  // namespace

void CVTXpart_program::ChooseReportTemplatePath() {
  const CString& folder = global_user_set_default_reporting_directory;
  const CString& fallback = global_user_set_default_report_template;
  if (ReportTemplateName.IsEmpty()) {
    if (!fallback.IsEmpty()) ReportTemplatePath = folder + fallback;
    return;
  }
  if (FileExists(ReportTemplateName)) {
    ReportTemplatePath = ReportTemplateName;
  } else {
    // A missing template is looked for by its file name in the default folder.
    int sep = LastSeparator(ReportTemplateName);
    ReportTemplatePath = sep < 0 ? folder + fallback : folder + ReportTemplateName.Mid(sep + 1);
  }
  ReportTargetFlag = ReportTemplateFlag;
}

int CVTXpart_program::OpenReportWindow() {
  ChooseReportTemplatePath();
  CReportWindow* frame = ReportWindowServices().OpenReportFrame
                             ? ReportWindowServices().OpenReportFrame(this, ReportTemplatePath)
                             : nullptr;
  if (!frame) return 1;
  if (HasCustomReport(ReportTemplatePath) && ReportWindowServices().LoadCustomReport)
    ReportWindowServices().LoadCustomReport(this, frame, ReportTemplatePath);
  ReportWindow = frame;
  if (ReportWindowServices().SetNoScrollBars) ReportWindowServices().SetNoScrollBars(frame);
  return 1;
}
