#pragma once
// The settings password that guards the setup options is kept only as a salted hash:
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>". The store's default for the
// password setting stays empty (no password).
#include "platform/afx/CString.h"

// The stored form of a password (a fresh random salt each time); empty for an empty
// password.
CString MakeSettingsPasswordRecord(const CString& password);
// True when the entered text is the password of the stored form. An empty stored form
// accepts only an empty entry. A stored value written in clear text by an older
// version is compared as such (IsLegacySettingsPassword tells the caller to store
// the hashed form instead).
bool SettingsPasswordMatches(const CString& entered, const CString& stored);
bool IsLegacySettingsPassword(const CString& stored);
