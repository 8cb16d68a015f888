#include "suite/resources/ResourceLibrary.h"

#include "platform/afx/CString.h"
#include "platform/afx/StringHelpers.h"
#include "suite/resources/LanguageSets.h"
#include "suite/resources/StringTable.h"

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Module {
  std::string file;
  int references = 0;
  CStringTable table;
};

struct Libraries {
  std::mutex mutex;
  std::map<ULONG_PTR, std::unique_ptr<Module>> modules;  // by handle; handles are never reused
  ULONG_PTR next = 0x400000;
  ULONG_PTR current = 0;
};

Libraries& TheLibraries() {
  static Libraries libraries;
  return libraries;
}

std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string exe(path, static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

std::string TableFile(LPCTSTR name) {
  std::wstring base(name);
  if (base.find(L'/') != std::wstring::npos) return AfxWideToUtf8(base);
  if (base.size() > 4 && wcscasecmp(base.c_str() + base.size() - 4, L".dll") == 0) base.resize(base.size() - 4);
  for (wchar_t& c : base) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return ResourceFolder() + "/" + AfxWideToUtf8(base) + ".txt";
}

Module* Find(Libraries& libs, HINSTANCE h) {
  auto it = libs.modules.find(reinterpret_cast<ULONG_PTR>(h));
  return it == libs.modules.end() ? nullptr : it->second.get();
}

// CString::LoadString reads the current resource module.
BOOL LoadFromCurrent(UINT nID, CString& text) {
  Libraries& libs = TheLibraries();
  std::lock_guard<std::mutex> lock(libs.mutex);
  auto it = libs.modules.find(libs.current);
  const std::wstring* found = it == libs.modules.end() ? nullptr : it->second->table.Find(nID);
  if (!found || found->empty()) return FALSE;
  text = CString(found->c_str(), static_cast<int>(found->size()));
  return TRUE;
}

const bool g_loaderInstalled = (AfxSetStringLoader(&LoadFromCurrent), true);

}  // namespace

std::string ResourceBaseFolder() {
  const char* dir = std::getenv("VTX_RESOURCE_DIR");
  if (dir && *dir) return dir;
  return ProgramFolder() + "/resources";
}

std::string ResourceFolder() {
  const std::string base = ResourceBaseFolder();
  const std::string chosen = ChosenLanguageFolder();
  if (!chosen.empty()) {
    struct stat st;
    const std::string folder = base + "/" + chosen;
    if (::stat((folder + "/resource.txt").c_str(), &st) == 0) return folder;
  }
  return base;
}

HINSTANCE LoadResourceLibrary(LPCTSTR lpLibFileName) {
  if (!lpLibFileName || !*lpLibFileName) return nullptr;
  const std::string file = TableFile(lpLibFileName);
  Libraries& libs = TheLibraries();
  std::lock_guard<std::mutex> lock(libs.mutex);
  for (auto& [handle, module] : libs.modules) {
    if (module->file == file) {
      ++module->references;
      return reinterpret_cast<HINSTANCE>(handle);
    }
  }
  auto module = std::make_unique<Module>();
  if (!module->table.Load(file)) return nullptr;
  module->file = file;
  module->references = 1;
  const ULONG_PTR handle = libs.next;
  libs.next += 0x1000;
  libs.modules.emplace(handle, std::move(module));
  return reinterpret_cast<HINSTANCE>(handle);
}

BOOL FreeResourceLibrary(HINSTANCE hLibModule) {
  Libraries& libs = TheLibraries();
  std::lock_guard<std::mutex> lock(libs.mutex);
  auto it = libs.modules.find(reinterpret_cast<ULONG_PTR>(hLibModule));
  if (it == libs.modules.end()) return FALSE;
  if (--it->second->references == 0) libs.modules.erase(it);
  return TRUE;
}

HINSTANCE AfxGetResourceHandle() {
  Libraries& libs = TheLibraries();
  std::lock_guard<std::mutex> lock(libs.mutex);
  return reinterpret_cast<HINSTANCE>(libs.current);
}

void AfxSetResourceHandle(HINSTANCE hInstResource) {
  (void)g_loaderInstalled;
  Libraries& libs = TheLibraries();
  std::lock_guard<std::mutex> lock(libs.mutex);
  libs.current = reinterpret_cast<ULONG_PTR>(hInstResource);
}

int LoadString(HINSTANCE hInstance, UINT uID, LPTSTR lpBuffer, int cchBufferMax) {
  if (!lpBuffer || cchBufferMax <= 0) return 0;
  lpBuffer[0] = 0;
  Libraries& libs = TheLibraries();
  std::lock_guard<std::mutex> lock(libs.mutex);
  Module* module = Find(libs, hInstance);
  const std::wstring* text = module ? module->table.Find(uID) : nullptr;
  if (!text) return 0;
  const size_t n = std::min(text->size(), static_cast<size_t>(cchBufferMax - 1));
  std::wmemcpy(lpBuffer, text->data(), n);
  lpBuffer[n] = 0;
  return static_cast<int>(n);
}

LONG ResourceLibraryLanguage(HINSTANCE hInstance) {
  Libraries& libs = TheLibraries();
  std::lock_guard<std::mutex> lock(libs.mutex);
  Module* module = Find(libs, hInstance);
  return module ? module->table.Language() : 0;
}
