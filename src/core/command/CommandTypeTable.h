#pragma once
// The command-type registry of the application: every row of the command-type table
// in registration order, and a map from type number to the last row of that number.
// Built once at start-up by InitCommandTypes, read-only afterwards.
#include <map>
#include <vector>

#include "core/command/Configuration.h"

struct CCommandTypeTables {
  std::vector<CConfiguration> m_CommandTypes;   // registration order; a type may repeat
  std::map<int, CConfiguration> m_CommandTypeMap;  // the last row of each type number
};

CCommandTypeTables& CommandTypeTables();

// Appends a copy of the record to the registration list.
void RegisterCommandType(CConfiguration record);
// Rows 1 to 165 and 166 to 384 of the table, in row order.
void RegisterCommandTypes1();
void RegisterCommandTypes2();
// Builds the registry from the table (the vocabulary must be loaded): the list, the
// map, the major words and the type toggles. Calling it again rebuilds it.
void InitCommandTypes();
// A copy of the record of a type number; false when the type is not registered.
bool LookupCommandType(int type, CConfiguration& out);
