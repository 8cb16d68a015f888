#pragma once
// Output settings a report object applies while it works and restores afterwards:
// the process-wide report decimals and two values of the program's current modal
// settings (its decimals and one further value). -1: not requested / nothing saved.
class CVTXpart_program;

class CReportSettingsOverride {
 public:
  CReportSettingsOverride() = default;
  CReportSettingsOverride(const CReportSettingsOverride& other);
  CReportSettingsOverride& operator=(const CReportSettingsOverride& other);
  // From null: an empty request.
  CReportSettingsOverride& operator=(const CReportSettingsOverride* other);

  void Capture(CVTXpart_program* program);
  void Apply(CVTXpart_program* program);
  void Restore(CVTXpart_program* program);

  int m_requested[3] = {-1, -1, -1};
  int m_saved[3] = {-1, -1, -1};
};

// How the three values are read and written; the settings and the execute list
// register them. Without them the values read as -1 and writes are dropped.
struct CReportSettingsAccess {
  // Empty: 0. Provided by: the reports.
  int (*Get)(CVTXpart_program* program, int which) = nullptr;
  // Empty: nothing is done. Provided by: the reports.
  void (*Set)(CVTXpart_program* program, int which, int value) = nullptr;
};
CReportSettingsAccess& ReportSettingsAccess();
