#pragma once
// What the program's status-window reporting needs of the report folders and the main
// frame, registered by them at start-up. An empty entry means there is none.
#include <memory>
#include <vector>

#include "platform/afx/CString.h"

class CVTXpart_program;
class CVTXcommand;
class CReportWindow;
class CadReportingImageCache;

struct CReportServices {
  // A hidden report frame made from a template file for the status window (null when
  // the template cannot be read). The program owns the frame and frees it with
  // DestroyReportFrame.
  // Empty: null. Provided by: the reports.
  CReportWindow* (*CreateReportFrame)(const CString& templatePath, CVTXpart_program* program, int flags) = nullptr;
  // Empty: nothing is done. Provided by: the reports.
  void (*DestroyReportFrame)(CReportWindow* frame) = nullptr;
  // Reports the commands into the program's current report target.
  // Empty: nothing is done. Provided by: the reports.
  void (*ReportCommandsInFrame)(CVTXpart_program* program, const std::vector<CVTXcommand*>& commands,
                                int flag) = nullptr;
  // The main frame's status window: exists and is visible; refresh after a report.
  // Empty: 0. Provided by: the reports.
  int (*IsStatusWindowShowing)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the reports.
  void (*RefreshStatusWindow)(CVTXpart_program* program) = nullptr;
  // The edit window is loading or rebuilding its text.
  // Empty: 0. Provided by: the edit window.
  int (*IsEditWindowBusy)(CVTXpart_program* program) = nullptr;
  // Report commands themselves are left out of status reports.
  // Empty: 0. Provided by: the reports.
  int (*IsReportCommand)(CVTXcommand* command) = nullptr;
  // The end command of the location or true-position block `command` belongs to
  // (null when it is in none).
  // Empty: null. Provided by: the reports.
  CVTXcommand* (*DimensionBlockEnd)(CVTXcommand* command) = nullptr;
  // The user's default reporting folder and the "StatusWindow"/"ReportTemplate" setting.
  // Empty: an empty text. Provided by: the reports.
  CString (*ReportingDirectory)() = nullptr;
  // Empty: an empty text. Provided by: the reports.
  CString (*StatusReportTemplate)() = nullptr;
  // An empty image cache (67 buckets), owned through the shared pointer.
  // Empty: 0. Provided by: the reports.
  std::shared_ptr<CadReportingImageCache> (*CreateImageCache)() = nullptr;
  // The cache in a template's "CadImageCache" stream: the entry count, then per entry
  // its key and its image with the output-conversion settings. Reading adds the
  // entries to the cache; a damaged stream throws the archive's exception.
  // Empty: nothing is done. Provided by: the reports.
  void (*WriteImageCache)(class CArchive& ar, CadReportingImageCache& cache) = nullptr;
  // Empty: nothing is done. Provided by: the reports.
  void (*ReadImageCache)(class CArchive& ar, CadReportingImageCache& cache) = nullptr;
  // A report template document: its file (empty when it has none), and the template's
  // own save and load of itself.
  // Empty: an empty text. Provided by: the reports.
  CString (*TemplateDocumentPath)(void* document) = nullptr;
  // Empty: 0. Provided by: the reports.
  int (*SaveTemplateDocument)(void* document, int options) = nullptr;
  // Empty: 0. Provided by: the reports.
  int (*LoadTemplateDocument)(void* document, int options) = nullptr;
};

CReportServices& ReportServices();
