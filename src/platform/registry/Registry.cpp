#include "platform/registry/Registry.h"

#include "platform/registry/RegistryLocation.h"
#include "platform/registry/RegistryRoot.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

const REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | WRITE_DAC | WRITE_OWNER;
const size_t kMaxKeyName = 255;
const int kRootCount = static_cast<int>(RegistryRootId::Count);

struct OpenKey {
  RegistryRootId root = RegistryRootId::CurrentUser;
  std::vector<std::wstring> path;  // below the root
  REGSAM access = 0;
};

struct RegistryState {
  std::mutex mutex;
  std::unique_ptr<CRegistryRoot> roots[kRootCount];
  std::map<ULONG_PTR, OpenKey> handles;
  ULONG_PTR next = 0x10000;

  // Changes of keys left open are written when the program ends.
  ~RegistryState() { SaveAll(); }
  void SaveAll() {
    for (auto& root : roots) {
      if (!root || !root->Dirty()) continue;
      const LONG rc = root->Save();
      if (rc != ERROR_SUCCESS)
        std::fprintf(stderr, "registry: %s could not be written (error %ld); its last changes are lost\n",
                     root->File().c_str(), static_cast<long>(rc));
    }
  }
};

RegistryState& State() {
  static RegistryState state;
  return state;
}

LONG SaveIfDirty(RegistryState& s, RegistryRootId id) {
  const auto& root = s.roots[static_cast<int>(id)];
  return root && root->Dirty() ? root->Save() : ERROR_SUCCESS;
}

bool IsPredefined(HKEY h, RegistryRootId& id) {
  if (h == HKEY_CLASSES_ROOT) id = RegistryRootId::ClassesRoot;
  else if (h == HKEY_CURRENT_USER) id = RegistryRootId::CurrentUser;
  else if (h == HKEY_LOCAL_MACHINE) id = RegistryRootId::LocalMachine;
  else if (h == HKEY_USERS) id = RegistryRootId::Users;
  else return false;
  return true;
}

CRegistryRoot& Root(RegistryState& s, RegistryRootId id) {
  auto& root = s.roots[static_cast<int>(id)];
  if (!root)
    root = std::make_unique<CRegistryRoot>(RegistryRootFile(id), id == RegistryRootId::Users,
                                           id == RegistryRootId::CurrentUser ? 0600 : 0644);
  return *root;
}

LONG SplitPath(LPCTSTR sub, std::vector<std::wstring>& parts) {
  parts.clear();
  if (!sub || !*sub) return ERROR_SUCCESS;
  if (*sub == L'\\') return ERROR_BAD_PATHNAME;
  std::wstring name;
  for (const wchar_t* p = sub;; ++p) {
    if (*p == L'\\' || *p == 0) {
      if (name.empty()) {
        if (*p == 0) break;  // a trailing backslash is allowed
        return ERROR_BAD_PATHNAME;
      }
      if (name.size() > kMaxKeyName) return ERROR_INVALID_PARAMETER;
      parts.push_back(std::move(name));
      name.clear();
      if (*p == 0) break;
    } else {
      name += *p;
    }
  }
  return ERROR_SUCCESS;
}

CRegistryKeyNode* Walk(CRegistryKeyNode* node, const std::vector<std::wstring>& path, size_t count) {
  for (size_t i = 0; i < count && node; ++i) node = node->FindSubkey(path[i]);
  return node;
}

// The key behind a handle, with its root brought up to date. `needed` are the rights
// the call needs on the handle.
struct Target {
  OpenKey key;
  CRegistryRoot* root = nullptr;
  CRegistryKeyNode* node = nullptr;
};

LONG Resolve(RegistryState& s, HKEY h, REGSAM needed, Target& t) {
  RegistryRootId id;
  if (IsPredefined(h, id)) {
    t.key.root = id;
    t.key.path.clear();
    t.key.access = KEY_ALL_ACCESS;
  } else {
    auto it = s.handles.find(reinterpret_cast<ULONG_PTR>(h));
    if (it == s.handles.end()) return ERROR_INVALID_HANDLE;
    t.key = it->second;
  }
  if ((needed & ~t.key.access) != 0) return ERROR_ACCESS_DENIED;
  t.root = &Root(s, t.key.root);
  const LONG rc = t.root->Refresh();
  if (rc != ERROR_SUCCESS) return rc;
  t.node = Walk(&t.root->Tree(), t.key.path, t.key.path.size());
  return t.node ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

HKEY NewHandle(RegistryState& s, const Target& t, const std::vector<std::wstring>& sub, REGSAM access) {
  OpenKey key = t.key;
  key.path.insert(key.path.end(), sub.begin(), sub.end());
  key.access = access & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
  const ULONG_PTR id = s.next;
  s.next += 8;
  s.handles.emplace(id, std::move(key));
  return reinterpret_cast<HKEY>(id);
}

// After a change: through an open key the root is saved when the key is closed
// (so that a run of changes is written once); through a root handle, which is never
// closed, at once, and a failed save undoes the change.
template <class Undo>
LONG Commit(const Target& t, HKEY h, Undo undo) {
  RegistryRootId id;
  if (!IsPredefined(h, id)) {
    t.root->MarkDirty();
    return ERROR_SUCCESS;
  }
  const LONG rc = t.root->Save();
  if (rc != ERROR_SUCCESS) undo();
  return rc;
}

void CopyData(const std::vector<BYTE>& data, LPDWORD type, DWORD valueType, LPBYTE out, LPDWORD cb, LONG& rc) {
  if (type) *type = valueType;
  const DWORD size = static_cast<DWORD>(data.size());
  if (out) {
    if (*cb < size) {
      *cb = size;
      rc = ERROR_MORE_DATA;
      return;
    }
    if (size) std::memcpy(out, data.data(), size);
  }
  if (cb) *cb = size;
  rc = ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegOpenKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  RegistryState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Target t;
  LONG rc = Resolve(s, hKey, 0, t);
  std::vector<std::wstring> parts;
  if (rc == ERROR_SUCCESS) rc = SplitPath(lpSubKey, parts);
  if (rc != ERROR_SUCCESS) return rc;
  if (!Walk(t.node, parts, parts.size())) return ERROR_FILE_NOT_FOUND;
  if ((samDesired & kWriteRights) && !t.root->CanWrite()) return ERROR_ACCESS_DENIED;
  *phkResult = NewHandle(s, t, parts, samDesired);
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD Reserved, LPTSTR lpClass, DWORD dwOptions,
                       REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                       LPDWORD lpdwDisposition) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  RegistryState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Target t;
  LONG rc = Resolve(s, hKey, 0, t);
  std::vector<std::wstring> parts;
  if (rc == ERROR_SUCCESS) rc = SplitPath(lpSubKey, parts);
  if (rc != ERROR_SUCCESS) return rc;

  size_t existing = 0;
  CRegistryKeyNode* node = t.node;
  while (existing < parts.size()) {
    CRegistryKeyNode* next = node->FindSubkey(parts[existing]);
    if (!next) break;
    node = next;
    ++existing;
  }
  const bool creates = existing < parts.size();
  if ((creates || (samDesired & kWriteRights)) && !t.root->CanWrite()) return ERROR_ACCESS_DENIED;
  if (creates && !(t.key.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
  if (creates) {
    CRegistryKeyNode* parent = node;
    for (size_t i = existing; i < parts.size(); ++i) {
      auto fresh = std::make_unique<CRegistryKeyNode>();
      fresh->name = parts[i];
      CRegistryKeyNode* made = fresh.get();
      node->subkeys.emplace(parts[i], std::move(fresh));
      node = made;
    }
    const std::wstring first = parts[existing];
    rc = Commit(t, hKey, [&] { parent->subkeys.erase(first); });
    if (rc != ERROR_SUCCESS) return rc;
  }
  if (lpdwDisposition) *lpdwDisposition = creates ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *phkResult = NewHandle(s, t, parts, samDesired);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY hKey) {
  RegistryRootId id;
  if (IsPredefined(hKey, id)) return ERROR_SUCCESS;
  RegistryState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.handles.find(reinterpret_cast<ULONG_PTR>(hKey));
  if (it == s.handles.end()) return ERROR_INVALID_HANDLE;
  const RegistryRootId root = it->second.root;
  s.handles.erase(it);
  return SaveIfDirty(s, root);
}

LSTATUS RegFlushKey(HKEY hKey) {
  RegistryState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  RegistryRootId root;
  if (!IsPredefined(hKey, root)) {
    auto it = s.handles.find(reinterpret_cast<ULONG_PTR>(hKey));
    if (it == s.handles.end()) return ERROR_INVALID_HANDLE;
    root = it->second.root;
  }
  return SaveIfDirty(s, root);
}

LSTATUS RegQueryValueEx(HKEY hKey, LPCTSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                        LPDWORD lpcbData) {
  if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
  RegistryState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Target t;
  LONG rc = Resolve(s, hKey, KEY_QUERY_VALUE, t);
  if (rc != ERROR_SUCCESS) return rc;
  const int at = t.node->FindValue(lpValueName ? lpValueName : L"");
  if (at < 0) return ERROR_FILE_NOT_FOUND;
  const CRegistryValue& v = t.node->values[at];
  CopyData(v.data, lpType, v.type, lpData, lpcbData, rc);
  return rc;
}

LSTATUS RegSetValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                      DWORD cbData) {
  if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
  RegistryState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Target t;
  LONG rc = Resolve(s, hKey, KEY_SET_VALUE, t);
  if (rc != ERROR_SUCCESS) return rc;
  if (!t.root->CanWrite()) return ERROR_ACCESS_DENIED;
  CRegistryValue value;
  value.name = lpValueName ? lpValueName : L"";
  value.type = dwType;
  if (cbData) value.data.assign(lpData, lpData + cbData);
  auto& values = t.node->values;
  const int at = t.node->FindValue(value.name);
  if (at >= 0) {
    value.name = values[at].name;  // the name keeps the case it was created with
    std::swap(values[at], value);
    return Commit(t, hKey, [&] { std::swap(values[at], value); });
  }
  values.push_back(std::move(value));
  return Commit(t, hKey, [&] { values.pop_back(); });
}

LSTATUS RegDeleteValue(HKEY hKey, LPCTSTR lpValueName) {
  RegistryState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Target t;
  LONG rc = Resolve(s, hKey, KEY_SET_VALUE, t);
  if (rc != ERROR_SUCCESS) return rc;
  auto& values = t.node->values;
  const int at = t.node->FindValue(lpValueName ? lpValueName : L"");
  if (at < 0) return ERROR_FILE_NOT_FOUND;
  if (!t.root->CanWrite()) return ERROR_ACCESS_DENIED;
  CRegistryValue removed = std::move(values[at]);
  values.erase(values.begin() + at);
  return Commit(t, hKey, [&] { values.insert(values.begin() + at, std::move(removed)); });
}

namespace {

// Removes the subkey named by `sub` below the handle's key with everything in it;
// `leafOnly` refuses a key that has subkeys.
LSTATUS DeleteSubkey(HKEY hKey, LPCTSTR sub, bool leafOnly) {
  RegistryState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Target t;
  LONG rc = Resolve(s, hKey, 0, t);
  std::vector<std::wstring> parts;
  if (rc == ERROR_SUCCESS) rc = SplitPath(sub, parts);
  if (rc != ERROR_SUCCESS) return rc;
  if (parts.empty()) {
    if (leafOnly) return ERROR_BADKEY;
    if (!t.root->CanWrite()) return ERROR_ACCESS_DENIED;
    // Empties the handle's own key.
    CRegistryKeyNode emptied;
    std::swap(emptied.subkeys, t.node->subkeys);
    std::swap(emptied.values, t.node->values);
    return Commit(t, hKey, [&] {
      std::swap(emptied.subkeys, t.node->subkeys);
      std::swap(emptied.values, t.node->values);
    });
  }
  CRegistryKeyNode* parent = Walk(t.node, parts, parts.size() - 1);
  CRegistryKeyNode* target = parent ? parent->FindSubkey(parts.back()) : nullptr;
  if (!target) return ERROR_FILE_NOT_FOUND;
  if (leafOnly && !target->subkeys.empty()) return ERROR_ACCESS_DENIED;
  if (!t.root->CanWrite()) return ERROR_ACCESS_DENIED;
  auto removed = parent->subkeys.extract(parts.back());
  return Commit(t, hKey, [&] { parent->subkeys.insert(std::move(removed)); });
}

}  // namespace

LSTATUS RegDeleteKey(HKEY hKey, LPCTSTR lpSubKey) { return DeleteSubkey(hKey, lpSubKey, true); }

LSTATUS RegDeleteTree(HKEY hKey, LPCTSTR lpSubKey) { return DeleteSubkey(hKey, lpSubKey, false); }

LSTATUS RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPTSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                     LPTSTR lpClass, LPDWORD lpcchClass, FILETIME* lpftLastWriteTime) {
  if (!lpName || !lpcchName) return ERROR_INVALID_PARAMETER;
  RegistryState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Target t;
  LONG rc = Resolve(s, hKey, KEY_ENUMERATE_SUB_KEYS, t);
  if (rc != ERROR_SUCCESS) return rc;
  if (dwIndex >= t.node->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  auto it = t.node->subkeys.begin();
  std::advance(it, dwIndex);
  const std::wstring& name = it->second->name;
  if (*lpcchName < name.size() + 1) return ERROR_MORE_DATA;
  std::wmemcpy(lpName, name.c_str(), name.size() + 1);
  *lpcchName = static_cast<DWORD>(name.size());
  if (lpClass && lpcchClass && *lpcchClass) lpClass[0] = 0;
  if (lpcchClass) *lpcchClass = 0;
  if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{0, 0};  // not kept
  return ERROR_SUCCESS;
}

LSTATUS RegEnumValue(HKEY hKey, DWORD dwIndex, LPTSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                     LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (!lpValueName || !lpcchValueName || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  RegistryState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  Target t;
  LONG rc = Resolve(s, hKey, KEY_QUERY_VALUE, t);
  if (rc != ERROR_SUCCESS) return rc;
  if (dwIndex >= t.node->values.size()) return ERROR_NO_MORE_ITEMS;
  const CRegistryValue& v = t.node->values[dwIndex];
  if (*lpcchValueName < v.name.size() + 1) return ERROR_MORE_DATA;
  std::wmemcpy(lpValueName, v.name.c_str(), v.name.size() + 1);
  *lpcchValueName = static_cast<DWORD>(v.name.size());
  CopyData(v.data, lpType, v.type, lpData, lpcbData, rc);
  return rc;
}

void RegistryReset() {
  RegistryState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.SaveAll();
  s.handles.clear();
  for (auto& root : s.roots) root.reset();
}
