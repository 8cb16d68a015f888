#include "SOURCE/reports/ReportTables.h"

bool CReportTables::Save() { return false; }
