// The report tables are read and built at start-up and saved when the application ends.
#include "SOURCE/app/ApplicationServices.h"
#include "dimensions/ReportTables.h"

namespace {
const bool registered = [] {
  ApplicationServices().SaveCustomTables = &SaveCustomTables;
  ApplicationServices().LoadReportTables = [] {
    LoadCustomTables();
    BuildStandardTables();
  };
  return true;
}();
}  // namespace
