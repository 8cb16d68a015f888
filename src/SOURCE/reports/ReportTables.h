#pragma once
// The report tables: the standard ones and the operator's custom tables, kept from run
// to run in the user's custom tables file.
class CReportTables {
 public:
  // Writes the custom tables file; false when it could not be written.
  bool Save();
};
