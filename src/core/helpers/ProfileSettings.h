#pragma once
// The readers of the settings store. A setting is addressed by section and entry; its
// key is the two joined and upper-cased. "_CMM" followed by a machine digit anywhere
// in the key selects machine 1 to 5 and is cut out of the key. A key that is not in
// the store is tried again with "USER_" in front, accepted only for a setting that any
// user may change and that is kept per computer. A setting that has no value stored
// for the selected machine yields the caller's default.
//
// None of the readers fails: whatever is missing gives the caller's default.
#include "core/helpers/TemplateBtree.h"
#include "geometry/core/Point3.h"
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CSetting;

using CSettingsTree = CTemplateBtree<CSetting*>;

// The one settings tree of the application, filled by the registration of every
// setting at start-up; it owns its settings.
CSettingsTree& GetSettingsTree();

// Machine selector of a joined, upper-cased key: cuts "_CMM" and the character after
// it out of `key` and returns the machine index (digit minus 1), 0 without "_CMM".
// A digit outside 1 to 5 (or a missing one) returns -1: no machine slot.
int TakeMachineSelector(CString& key);
// The setting a reader uses for section and entry, with its machine index; null when
// there is none.
CSetting* FindProfileSetting(LPCWSTR section, LPCWSTR entry, int* machine);

CString VTXGetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR def);
double VTXGetProfileDouble(LPCWSTR section, LPCWSTR entry, double def);
float VTXGetProfileFloat(LPCWSTR section, LPCWSTR entry, float def);
float VTXGetProfileFloat(LPCWSTR section, LPCWSTR entry, double def);
int VTXGetProfileInt(LPCWSTR section, LPCWSTR entry, int def);
bool VTXGetProfileBool(LPCWSTR section, LPCWSTR entry, bool def);
// The value's bits as a signed 32-bit number.
int VTXGetProfileDWORD(LPCWSTR section, LPCWSTR entry, DWORD def);
// The entry must hold a "?": X, Y and Z in its place name the three coordinates.
CPoint3 VTXGetProfileCPoint3(LPCWSTR section, LPCWSTR entry, const CPoint3& def);
// The key (machine selector applied, no "USER_" variant) is registered and stored.
bool VTXEntryExists(LPCWSTR section, LPCWSTR entry);
// The section's registry key exists for the selected machine, per user or per computer.
bool VTXSectionExists(LPCWSTR section);

// Moves a value stored under an old section and entry to the setting now registered
// under the new ones. The application object does the work; it registers it here.
using MigrateINISettingHandler = void (*)(LPCWSTR oldSection, LPCWSTR oldEntry, int kind, BOOL anyUser,
                                          BOOL perComputer, LPCWSTR newSection, LPCWSTR newEntry);
void SetMigrateINISettingHandler(MigrateINISettingHandler handler);
void MigrateINISetting(LPCWSTR oldSection, LPCWSTR oldEntry, int kind, BOOL anyUser, BOOL perComputer,
                       LPCWSTR newSection, LPCWSTR newEntry);

// Appends "<UTC time>  <text>" to ProbefileActivityLog.txt in the program folder when
// the setting Option/ProbefileActivityLog is on. Callers end the text with a line feed.
void LogProbefileActivity(LPCWSTR text);
