#include "core/helpers/ProgramPaths.h"

#include <pwd.h>
#include <unistd.h>

#include "platform/dl/Library.h"

namespace {
CString ExecutableFolder() {
  wchar_t buffer[4096] = {};
  DWORD n = GetModuleFileName(nullptr, buffer, 4096);
  CString path(buffer, static_cast<int>(n));
  int slash = path.ReverseFind(L'/');
  return slash < 0 ? CString() : path.Left(slash + 1);
}
}  // namespace

CString global_inst_path = ExecutableFolder();

CString GetAppPath() {
  static const CString path = [] {
    CString p = ExecutableFolder();
    p.TrimRight(L'/');
    return p;
  }();
  return path;
}

CString GetUserNameW() {
  const passwd* pw = getpwuid(geteuid());
  if (!pw || !pw->pw_name) return CString();
  CString name(pw->pw_name);
  return name.GetLength() > 199 ? name.Left(199) : name;
}

CString GetUserPath() { return GetAppPath() + L"/" + GetUserNameW(); }
