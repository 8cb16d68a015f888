#pragma once
// The index of the program's registration tables: every table of nullable function
// pointers through which an earlier area reaches a later one is listed here once, with
// its accessor, its struct, the header that declares it (below src/) and the process-wide
// instance, so that the census can read which entries are filled at run time.
//
// A table holds function pointers only, each one declared with a comment that states
// what the program does while it is empty and which area fills it, in the form
//   // <what it does>. Empty: <the neutral answer>. Provided by: <area>.
// where <area> is one of the names of ProgramAreas(). One comment may cover a run of
// declarations that follow it without a blank line.
//
// Tables of core are listed in RegistrationIndex.cpp; a table that a later folder
// declares is listed from that folder with VTX_INDEX_REGISTRATION_TABLE.
#include <cstddef>
#include <vector>

struct CRegistrationTable {
  const char* accessor;  // "ProgramServices"
  const char* type;      // "CProgramServices"
  const char* header;    // "core/program/ProgramServices.h"
  const void* table;     // the process-wide instance
  size_t size;           // sizeof the struct: a whole number of function pointers
};

// Every indexed table, in the order listed.
const std::vector<CRegistrationTable>& RegistrationTables();
// Adds a table to the index; a second listing of the same accessor is ignored.
bool IndexRegistrationTable(const CRegistrationTable& table);

#define VTX_INDEX_REGISTRATION_TABLE(Accessor, Type, Header)                                    \
  static const bool Accessor##_indexed = IndexRegistrationTable(                                \
      CRegistrationTable{#Accessor, #Type, Header, &Accessor(), sizeof(Type)});
