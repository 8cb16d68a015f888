#include "platform/dl/Library.h"

#include "platform/afx/StringHelpers.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

struct LoadedLibrary {
  std::wstring path;   // as the caller gave it
  int loads = 0;       // LoadLibrary calls not yet matched by FreeLibrary
};

// Every library handed out, keyed by the system loader's handle.
std::mutex g_lock;
std::map<void*, LoadedLibrary>& Libraries() {
  static std::map<void*, LoadedLibrary> libraries;
  return libraries;
}

thread_local std::wstring t_lastError;

void Fail(std::wstring text) { t_lastError = std::move(text); }
void Succeed() { t_lastError.clear(); }

// wchar_t holds UTF-32 here; file names and system texts are UTF-8.
std::string ToUtf8(const std::wstring& w) { return AfxWideToUtf8(w); }
std::wstring FromUtf8(const char* s) { return AfxUtf8ToWide(s); }

std::wstring SystemError() {
  const char* e = dlerror();
  return e ? FromUtf8(e) : std::wstring(L"unknown error");
}

DWORD CopyOut(const std::wstring& path, LPTSTR buffer, DWORD size) {
  if (path.size() < size) {
    std::wmemcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
  }
  std::wmemcpy(buffer, path.c_str(), size - 1);
  buffer[size - 1] = L'\0';
  Fail(L"GetModuleFileName: the buffer is too small for " + path);
  return size;
}

}  // namespace

HMODULE LoadLibrary(LPCTSTR lpLibFileName) {
  if (lpLibFileName == nullptr || lpLibFileName[0] == L'\0') {
    Fail(L"LoadLibrary: no file name");
    return nullptr;
  }
  std::wstring path(lpLibFileName);
  if (path[0] != L'/') {
    Fail(L"LoadLibrary: " + path + L" is not an absolute path; libraries are opened only by absolute path");
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(g_lock);
  dlerror();
  void* handle = dlopen(ToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    Fail(L"LoadLibrary: " + SystemError());
    return nullptr;
  }
  LoadedLibrary& entry = Libraries()[handle];
  if (entry.loads == 0) entry.path = path;
  ++entry.loads;
  Succeed();
  return reinterpret_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  if (reinterpret_cast<UINT_PTR>(lpProcName) < 0x10000) {
    Fail(L"GetProcAddress: no entry name (ordinals are not supported)");
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(g_lock);
  void* handle = reinterpret_cast<void*>(hModule);
  if (Libraries().count(handle) == 0) {
    Fail(L"GetProcAddress: not a loaded library");
    return nullptr;
  }
  dlerror();
  void* address = dlsym(handle, lpProcName);
  if (address == nullptr) {
    Fail(L"GetProcAddress: " + FromUtf8(lpProcName) + L" not found: " + SystemError());
    return nullptr;
  }
  Succeed();
  // The system loader hands out data and function addresses alike as void*.
  return reinterpret_cast<FARPROC>(address);
}

BOOL FreeLibrary(HMODULE hModule) {
  std::lock_guard<std::mutex> lock(g_lock);
  void* handle = reinterpret_cast<void*>(hModule);
  auto it = Libraries().find(handle);
  if (it == Libraries().end()) {
    Fail(L"FreeLibrary: not a loaded library");
    return FALSE;
  }
  if (--it->second.loads == 0) Libraries().erase(it);
  dlerror();
  if (dlclose(handle) != 0) {
    Fail(L"FreeLibrary: " + SystemError());
    return FALSE;
  }
  Succeed();
  return TRUE;
}

DWORD GetModuleFileName(HMODULE hModule, LPTSTR lpFilename, DWORD nSize) {
  if (lpFilename == nullptr || nSize == 0) {
    Fail(L"GetModuleFileName: no buffer");
    return 0;
  }
  std::wstring path;
  if (hModule == nullptr) {
    char link[4096];
    ssize_t n = readlink("/proc/self/exe", link, sizeof link - 1);
    if (n <= 0) {
      Fail(L"GetModuleFileName: the executable's path cannot be read: " + FromUtf8(std::strerror(errno)));
      lpFilename[0] = L'\0';
      return 0;
    }
    link[n] = '\0';
    path = FromUtf8(link);
  } else {
    std::lock_guard<std::mutex> lock(g_lock);
    auto it = Libraries().find(reinterpret_cast<void*>(hModule));
    if (it == Libraries().end()) {
      Fail(L"GetModuleFileName: not a loaded library");
      lpFilename[0] = L'\0';
      return 0;
    }
    path = it->second.path;
  }
  Succeed();
  return CopyOut(path, lpFilename, nSize);
}

std::wstring DlLastErrorText() { return t_lastError; }
