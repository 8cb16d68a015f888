#pragma once
// One registered user setting: section and entry, a kind, the registered default and
// one value per machine (index 0 to 4 for machines 1 to 5), kept in the registry under
// "Software\ORX\Veltrix\<section>[_CMMn]". Only the slot array of the setting's kind
// is meaningful.
#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

// Kind codes.
enum : int {
  SETTING_INT = 5,
  SETTING_DWORD = 9,
  SETTING_DOUBLE = 13,
  SETTING_BOOL = 15,
  SETTING_STRING = 19,
  SETTING_COLOR = 26,
};

// m_nFlags bits.
enum : BYTE {
  SETTING_ANY_USER = 0x01,     // any user may change the setting
  SETTING_PER_COMPUTER = 0x04, // kept under HKEY_LOCAL_MACHINE, else HKEY_CURRENT_USER
};

class CSetting : public CObject {
 public:
  static constexpr int kMachines = 5;

  // Each constructor reads every machine's value from the registry; m_bStored records
  // which were found.
  CSetting(LPCWSTR section, LPCWSTR entry, int def, int kind, BOOL anyUser, BOOL perComputer);
  CSetting(LPCWSTR section, LPCWSTR entry, DWORD def, int kind, BOOL anyUser, BOOL perComputer);
  CSetting(LPCWSTR section, LPCWSTR entry, double def, int kind, BOOL anyUser, BOOL perComputer);
  CSetting(LPCWSTR section, LPCWSTR entry, bool def, int kind, BOOL anyUser, BOOL perComputer);
  CSetting(LPCWSTR section, LPCWSTR entry, LPCWSTR def, int kind, BOOL anyUser, BOOL perComputer);
  ~CSetting() override;

  // Value of machine index m converted to the asked type. An index outside 0 to 4
  // reads as the type's zero (empty text).
  int GetIntValue(int m) const;
  DWORD GetDWORDValue(int m) const;
  double GetDoubleValue(int m) const;
  float GetFloatValue(int m) const { return static_cast<float>(GetDoubleValue(m)); }
  bool GetBoolValue(int m) const;
  // Doubles: "%.10lf" with trailing zeros and decimal point trimmed, "-0" as "0";
  // without `keep` a magnitude above 1e99 or below 1e-99 is first set to 0.
  CString GetValueText(int m, bool keep);

  bool IsStored(int m) const { return m >= 0 && m < kMachines && m_bStored[m]; }
  bool AnyUser() const { return (m_nFlags & SETTING_ANY_USER) != 0; }
  bool PerComputer() const { return (m_nFlags & SETTING_PER_COMPUTER) != 0; }

  // Typed set operations for machine index m: the value is converted into the
  // setting's kind and written to the registry. When the write fails the slot keeps
  // its former value and the result is false.
  bool SetIntValue(int m, int value);
  bool SetDWORDValue(int m, DWORD value);
  bool SetDoubleValue(int m, double value);
  bool SetBoolValue(int m, bool value);
  bool SetStringValue(int m, const CString& value);

  // Registry access for machine index m.
  bool ReadValue(int m);
  // Writes slot m. A text of 256 characters or more could not be read back, so it is
  // refused (false) rather than stored. For a setting kept per user the result is the
  // user's own write; the mirror under the default profile is best effort.
  bool WriteValue(int m);
  // Deletes the value (true also when it was never stored).
  bool DeleteValue(int m);
  bool KeyExists(int m) const;
  bool CanWrite(int m) const;
  // Deletes machine m's whole section key, per user (and its default-profile mirror)
  // or else per computer; true when neither exists.
  bool DeleteSectionKey(int m);
  // Every machine back to the registered default, nothing stored.
  void ResetToDefaults();
  CString SectionName(int m) const;
  CString KeyPath(int m) const;

  bool m_bStored[kMachines] = {};
  bool m_bValue[kMachines] = {};
  int m_nKind = 0;
  int m_nValue[kMachines] = {};
  double m_dValue[kMachines] = {};
  CString m_strSection;
  CString m_strEntry;
  CString m_strValue[kMachines];
  CString m_strKey;      // upper-cased section followed by entry
  CString m_strDefault;  // the registered default as text
  BYTE m_nFlags = 0;
  HKEY m_hKey = nullptr;  // open only during one registry operation
  int m_nRegType = 0;     // 1 text, 4 32-bit number
  DWORD m_dwValue[kMachines] = {};

 private:
  void Init(LPCWSTR section, LPCWSTR entry, int kind, BOOL anyUser, BOOL perComputer);
  void ReadAll();
};

// Longest text a setting keeps: the registry value is read back through 256 characters
// including the terminating zero.
constexpr int kMaxSettingText = 255;

// Deletes a registry key with all its subkeys; ERROR_BADKEY for an empty path.
LONG DeleteKeyTree(HKEY root, const CString& path);

// The application's administrator switch: every setting may be written while it is set.
extern BOOL AdminPrivileges;

// The tree's key of a setting.
inline const CString& TemplateBtreeKey(const CSetting* s, int) { return s->m_strKey; }

// Text conversions shared by the setting kinds.
bool SettingTextToBool(const CString& text);
DWORD SettingTextToDWORD(const CString& text);
