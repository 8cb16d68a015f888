#pragma once
// The program's settings, registered at start-up: each folder lists the settings it
// owns (section, entry, default as text, kind, flags) in a table of its own and adds the
// table here with VTX_REGISTER_SETTINGS; the start-up registers every listed setting in
// the settings store, whose stored values are read at that moment. Reads of a setting
// that no folder lists answer the caller's default and writes to it are refused.
#include <cstddef>

struct CSettingDefinition {
  const wchar_t* section;
  const wchar_t* entry;
  const wchar_t* def;  // the default as text, converted by the kind
  int kind;            // SETTING_INT ... SETTING_COLOR
  bool anyUser;        // any user may change it
  bool perComputer;    // kept for the computer, not the user
};

// Adds a folder's table (static storage); answers true so that it can initialise a
// static flag.
bool AddSettingDefinitions(const CSettingDefinition* first, size_t count);
// Registers every setting of every added table (a key registered already is kept).
void RegisterProgramSettings();
// How many definitions the added tables hold.
size_t SettingDefinitionCount();

#define VTX_REGISTER_SETTINGS(table) \
  static const bool table##_added = AddSettingDefinitions(table, sizeof(table) / sizeof(table[0]));
