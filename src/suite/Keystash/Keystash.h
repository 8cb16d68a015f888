#pragma once
// The registry helper library: values by section and entry under the program's key
// "Software\ORX\Veltrix\<section>", per user (HKEY_CURRENT_USER) unless a value was
// registered as kept per computer (HKEY_LOCAL_MACHINE). Texts only; callers convert.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

// Registers a value: its default, kind and flags decide where it is kept and what the
// listing shows. Registering an entry again replaces the registration.
void AddRegSetting(LPCWSTR section, LPCWSTR entry, LPCWSTR def, int kind, int tag, BOOL anyUser, BOOL second,
                   BOOL perComputer);
// The stored text, or the default (the registered default when `def` is null).
CString GetRegString(LPCWSTR section, LPCWSTR entry, LPCWSTR def);
// Stores the text; false when the registry refuses it.
bool WriteRegString(LPCWSTR section, LPCWSTR entry, LPCWSTR value);
bool RegKeyExists(LPCWSTR section);
bool RegValueExists(LPCWSTR section, LPCWSTR entry);
// True when the value is gone (also when it never existed).
bool DeleteRegValue(LPCWSTR section, LPCWSTR entry);
// The user has administrator rights (the superuser here).
bool IsAdmin();
// Writes every registered value, one "section\entry = value" line each, to the file;
// false when the file cannot be written.
bool WriteRegSettingsToDebugFile(LPCWSTR path);
// Forgets every registration (tests, and a new start of the settings tables).
void ClearRegSettings();
