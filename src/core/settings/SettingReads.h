#pragma once
// The program's own reads of the settings store. Unlike the exported VTXGetProfile
// readers they answer the registered default when a machine's value was never stored;
// the caller's default only when no setting is registered under the key (after the
// "_CMM" machine selector and the "USER_" variant).
#include "geometry/core/Point3.h"
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CSetting;

// Upper-cased section followed by the entry.
CString MakeSettingKey(LPCWSTR section, LPCWSTR entry);
// The setting for a key with its machine selector already cut out, or the "USER_"
// variant when that is kept per computer and any user may change it.
CSetting* FindSetting(const CString& key);

CString GetSettingString(LPCWSTR section, LPCWSTR entry, LPCWSTR def);
int GetSettingInt(LPCWSTR section, LPCWSTR entry, int def);
DWORD GetSettingDWORD(LPCWSTR section, LPCWSTR entry, DWORD def);
double GetSettingDouble(LPCWSTR section, LPCWSTR entry, double def);
bool GetSettingBool(LPCWSTR section, LPCWSTR entry, bool def);
// An entry with "?" reads X, Y and Z in its place; without one the default is returned.
CPoint3 GetSettingCPoint3(LPCWSTR section, LPCWSTR entry, const CPoint3& def);

// Registers one setting at start-up with its default given as text (kinds 5, 9, 13,
// 15, 19, 26). A setting kept per computer that any user may change is registered in
// the section with "USER_" in front. A key that is registered already is left alone.
// The setting's stored values are read from the registry at once.
void RegisterSetting(LPCWSTR section, LPCWSTR entry, LPCWSTR def, int kind, BOOL anyUser, BOOL perComputer);
