#include "platform/dl/Library.h"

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

// wchar_t holds UTF-32 here; file names go to the system as UTF-8.
std::string ToUtf8(const std::wstring& w) {
  std::string out;
  for (wchar_t wc : w) {
    auto c = static_cast<char32_t>(wc);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Invalid sequences become U+FFFD; system messages and paths are UTF-8 in practice.
std::wstring FromUtf8(const char* s) {
  std::wstring out;
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    unsigned char b = *p;
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) {
      out += L'\xFFFD';
      ++p;
      continue;
    }
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    int i = 1;
    for (; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) break;
      c = (c << 6) | (p[i] & 0x3F);
    }
    if (i <= extra) {
      out += L'\xFFFD';
      p += i;
      continue;
    }
    out += static_cast<wchar_t>(c);
    p += extra + 1;
  }
  return out;
}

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
