// The custom report tables are saved when the application ends.
#include "SOURCE/app/ApplicationServices.h"
#include "dimensions/ReportTables.h"

namespace {
const bool registered = [] {
  ApplicationServices().SaveCustomTables = &SaveCustomTables;
  return true;
}();
}  // namespace
