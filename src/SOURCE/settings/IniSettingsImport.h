#pragma once
// The old installation's settings file and the section an unclaimed old key goes to.
#include "platform/afx/CString.h"

CString IniSettingsFile();
CString RemapIniSection(const CString& section, const CString& key);
