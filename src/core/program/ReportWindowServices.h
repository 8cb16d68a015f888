#pragma once
// What opening the program's report window uses of the report documents, which later
// folders build. An empty entry is a report library that is not there.
#include "platform/afx/CString.h"

class CVTXpart_program;
class CReportWindow;

struct CReportWindowServices {
  // A report frame for the program from a template file; null when none opens.
  // Empty: null. Provided by: the reports.
  CReportWindow* (*OpenReportFrame)(CVTXpart_program* program, const CString& templatePath) = nullptr;
  // Loads the program's custom report into the frame, with the template's image cache
  // and the program's report modifications.
  // Empty: nothing is done. Provided by: the reports.
  void (*LoadCustomReport)(CVTXpart_program* program, CReportWindow* frame, const CString& templatePath) = nullptr;
  // The report view of the frame's document keeps its scroll bars off.
  // Empty: nothing is done. Provided by: the reports.
  void (*SetNoScrollBars)(CReportWindow* frame) = nullptr;
};
CReportWindowServices& ReportWindowServices();
