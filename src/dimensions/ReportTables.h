#pragma once
// The report table definitions of the table-format command, by key: the eight standard
// tables built at every start and the operator's custom tables, kept in the user's file
// "CustomTables.dat".
#include "core/helpers/TemplateBtree.h"
#include "dimensions/ReportTableDef.h"

using CReportTableIndex = CTemplateBtree<CReportTableDef*>;

// The index of every definition (owns them).
CReportTableIndex& ReportTableIndex();

// Reads the custom tables file into the index; a definition whose key is present is
// dropped. A damaged file keeps what was read before the damage.
void LoadCustomTables();
// Adds the eight standard definitions; 1, or 0 without an index.
int BuildStandardTables();
// Writes every custom definition in key order; 0 in operator mode or when the file
// could not be written (the old file then stays).
int SaveCustomTables(bool operatorMode);
