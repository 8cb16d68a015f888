#pragma once
// Registering every setting of the program in the settings store, the registry layout
// of their values, and the operations over all of them: moving values stored under old
// names, copying the default user's values to a new user, deleting every stored value,
// the dump to the debug terminal, the settings text file and the workspace import.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

// The registry root of the program's settings below each hive.
inline constexpr const wchar_t* kSettingsRoot = L"Software\\ORX\\Veltrix";

// Registers one setting. accessLevel: any user may change it; group: kept for the
// machine, not the user. A setting with both flags lives in "USER_" plus its section.
// The first registration of a key wins; an unknown kind registers nothing. The tag and
// the third flag are accepted for the callers' sake; nothing reads them.
void AddRegistrySetting(LPCWSTR section, LPCWSTR key, LPCWSTR def, int kind, int tag, BOOL accessLevel,
                        BOOL third, BOOL group);
// Registers the whole table; `largeToolbarsChoice` is set when the command line asks for
// the toolbar size of the machine kind.
void RegisterAllSettings(bool largeToolbarsChoice = false);
// How many registrations RegisterAllSettings makes.
int RegisteredSettingRows();

// Moves machine 1's (or the "_CMM" machine's) value stored under the old location to the
// setting registered under the new names; without such a setting the old value is only
// removed.
void MigrateINISettingValue(LPCWSTR oldSection, LPCWSTR oldKey, int kind, BOOL accessLevel, BOOL group,
                            LPCWSTR newSection, LPCWSTR newKey);

bool UserSettingsExist();
bool DefaultUserSettingsExist();
bool CopyDefaultUserSettings();
void DeleteAllSettingKeys();
// Writes every stored value to the debug terminal between two marker lines.
void WriteRegistrySettings();
// One line per stored value: section (with "_CMM<n>" for machines 2 to 5), key, value.
int ExportRegistrySettings(LPCWSTR path);
int ImportRegistrySettings(LPCWSTR path);
// Extracts a workspace archive's files into the user's data folder and imports the
// settings file it carries. Only plain file names are extracted.
void ImportWorkspace(LPCWSTR path);
