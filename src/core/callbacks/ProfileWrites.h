#pragma once
// The exported write side of the settings store. A write finds the setting that the
// start-up registered (same key rules as the readers: upper-cased section and entry,
// "_CMM<n>" selects machine n, the "USER_" variant for settings kept per computer
// that any user may change), checks that the current user may change it and hands the
// value to the setting, which converts it to its own kind and persists it.
//
// Results: 1 when the value was stored and persisted, 0 otherwise. The trailing flag
// of every write has no effect.
#include "geometry/core/Point3.h"
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

int VTXWriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value, bool flag = false);
int VTXWriteProfileDouble(LPCWSTR section, LPCWSTR entry, double value, bool flag = false);
int VTXWriteProfileFloat(LPCWSTR section, LPCWSTR entry, float value, bool flag = false);
int VTXWriteProfileInt(LPCWSTR section, LPCWSTR entry, int value, bool flag = false);
int VTXWriteProfileBool(LPCWSTR section, LPCWSTR entry, bool value, bool flag = false);
int VTXWriteProfileDWORD(LPCWSTR section, LPCWSTR entry, DWORD value, bool flag = false);
// An entry with "?" writes X, Y and Z in its place (1 only when all three succeed);
// without one only x is written, under the entry itself.
int VTXWriteProfileCPoint3(LPCWSTR section, LPCWSTR entry, const CPoint3& value, bool flag = false);

// Deletes the entry's registry value and removes the setting from the store until the
// next start. True when the value is gone.
bool VTXDeleteSection(LPCWSTR section);
bool VTXDeleteEntry(LPCWSTR section, LPCWSTR entry);

// The id letter group an options entry ("FLtrs3", "DLtrs15", ...) names; false for an
// entry that names none. `upper` tells whether the letters are upper-cased.
bool IdLetterGroupOfEntry(const CString& entry, int* family, int* index, bool* upper);
