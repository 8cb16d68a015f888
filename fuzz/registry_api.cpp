// The registry calls over a per-user file from outside: every key and value is walked,
// queried and changed, and the file the calls write must read again without being set
// aside as damaged.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/registry/Registry.h"

namespace {

void Walk(HKEY key, int depth, int& budget) {
  for (DWORD i = 0; budget > 0; ++i, --budget) {
    wchar_t name[256];
    DWORD chars = 256;
    if (RegEnumKeyEx(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY sub = nullptr;
    if (depth < 16 && RegOpenKeyEx(key, name, 0, KEY_READ, &sub) == ERROR_SUCCESS) {
      Walk(sub, depth + 1, budget);
      RegCloseKey(sub);
    }
  }
  for (DWORD i = 0; budget > 0; ++i, --budget) {
    wchar_t name[256];
    DWORD chars = 256, type = 0, bytes = 0;
    const LSTATUS r = RegEnumValue(key, i, name, &chars, nullptr, &type, nullptr, &bytes);
    if (r != ERROR_SUCCESS && r != ERROR_MORE_DATA) break;
    if (r != ERROR_SUCCESS) continue;
    std::vector<BYTE> value(bytes + 2);
    DWORD got = static_cast<DWORD>(value.size());
    if (RegQueryValueEx(key, name, nullptr, &type, value.data(), &got) == ERROR_SUCCESS)
      RegSetValueEx(key, name, 0, type, value.data(), got);  // written back as read
  }
}

bool SetAside() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(fuzz::PathOf("registry"), ec))
    if (e.path().filename().string().find(".damaged-") != std::string::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RegistryReset();
  std::error_code ec;
  std::filesystem::remove_all(fuzz::PathOf("registry"), ec);
  std::filesystem::create_directories(fuzz::PathOf("registry"), ec);
  fuzz::WriteFile("registry/HKEY_CURRENT_USER.txt", data, size);
  int budget = 2000;
  HKEY root = HKEY_CURRENT_USER;
  Walk(root, 0, budget);
  const bool damaged = SetAside();
  HKEY added = nullptr;
  if (RegCreateKeyEx(root, L"Fuzz\\Added", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &added, nullptr) ==
      ERROR_SUCCESS) {
    const DWORD one = 1;
    RegSetValueEx(added, L"One", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
    RegCloseKey(added);
  }
  RegistryReset();  // writes the file and forgets it
  if (!damaged) {
    HKEY again = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, L"Fuzz\\Added", 0, KEY_READ, &again) == ERROR_SUCCESS) RegCloseKey(again);
    if (SetAside()) {
      std::fprintf(stderr, "a registry file the calls wrote was set aside as damaged\n");
      std::abort();
    }
  }
  RegistryReset();
  return 0;
}
