#pragma once

// The in-memory tree of one registry root. Key and value names keep the letter case
// they were created with and are looked up without regard to it, as on Windows.

#include "platform/afx/WinTypes.h"

#include <cwctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Simple per-character case folding; enough for the key and value names the program uses.
inline int RegistryCompareNoCase(const std::wstring& a, const std::wstring& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const wint_t ca = std::towupper(static_cast<wint_t>(a[i]));
    const wint_t cb = std::towupper(static_cast<wint_t>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

struct RegistryNoCaseLess {
  bool operator()(const std::wstring& a, const std::wstring& b) const { return RegistryCompareNoCase(a, b) < 0; }
};

// Data as the caller handed it to RegSetValueEx: text types hold wchar_t characters
// with their terminating zero.
struct CRegistryValue {
  std::wstring name;
  DWORD type = 0;
  std::vector<BYTE> data;
};

struct CRegistryKeyNode {
  std::wstring name;
  // Subkeys enumerate in name order (case-insensitive), values in creation order.
  std::map<std::wstring, std::unique_ptr<CRegistryKeyNode>, RegistryNoCaseLess> subkeys;
  std::vector<CRegistryValue> values;

  CRegistryKeyNode* FindSubkey(const std::wstring& key) const {
    auto it = subkeys.find(key);
    return it == subkeys.end() ? nullptr : it->second.get();
  }
  int FindValue(const std::wstring& value) const {
    for (size_t i = 0; i < values.size(); ++i)
      if (RegistryCompareNoCase(values[i].name, value) == 0) return static_cast<int>(i);
    return -1;
  }
};
