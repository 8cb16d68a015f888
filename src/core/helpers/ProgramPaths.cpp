#include "core/helpers/ProgramPaths.h"

#include "platform/registry/RegistryLocation.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/afx/CFileException.h"
#include "platform/dl/Library.h"
#include "platform/win/CWinApp.h"
#include "platform/win/CWinThread.h"
#include "platform/win/WindowApi.h"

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

CString GetUserPath() { return CString(UserDataFolder().c_str()); }

namespace {
CString g_release;
bool g_releaseRead = false;
}  // namespace

CString GetReleaseInfo() {
  if (g_releaseRead) return g_release;
  g_releaseRead = true;
  g_release = L"4.2 MR2 Release Candidate";
  std::FILE* f = std::fopen((GetAppPath() + L"/RelInfo.Dat").ToUtf8().c_str(), "r");
  if (!f) return g_release;
  char line[1024];
  if (std::fgets(line, sizeof line, f)) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    g_release = CString(text.c_str());
  }
  std::fclose(f);
  return g_release;
}

LPCWSTR VTXAPPGetVersStr() {
  static CString version;
  version.Format(L"vtxapp.exe %S %s %s", __DATE__, L"release", GetReleaseInfo().GetString());
  return version;
}

CString GetLongPathForm(const CString& path) {
  const bool trailing = path.Right(1) == L"/";
  CString rest = path;
  CString result;
  if (rest.Left(1) == L"/") {
    result = L"/";
    rest = rest.Mid(1);
  }
  CString search = result;
  while (!rest.IsEmpty()) {
    int cut = rest.Find(L'/');
    CString part = cut < 0 ? rest : rest.Left(cut);
    rest = cut < 0 ? CString() : rest.Mid(cut + 1);
    search += part;
    struct stat st {};
    if (stat(search.ToUtf8().c_str(), &st) != 0) {
      result += part;
      if (!rest.IsEmpty()) result += L"/" + rest;
      rest.Empty();
      break;
    }
    result += part;
    if (!rest.IsEmpty()) {
      result += L"/";
      search += L"/";
    }
  }
  if (trailing && result.Right(1) != L"/") result += L"/";
  return result;
}

CString GetTempFilePath(const CString& name) {
  const char* tmp = std::getenv("TMPDIR");
  CString folder(tmp && *tmp ? tmp : "/tmp");
  if (folder.Right(1) != L"/") folder += L"/";
  return folder + name;
}

CString GetCFileOpenErrorCause(const CFileException& e) {
  UINT id = 61734;
  switch (e.m_cause) {
    case CFileException::fileNotFound: id = 61729; break;
    case CFileException::badPath: id = 3471; break;
    case CFileException::tooManyOpenFiles: id = 5741; break;
    case CFileException::accessDenied: id = e.m_lOsError == 19 || e.m_lOsError == EROFS ? 5905 : 61732; break;
    case CFileException::directoryFull: id = 2380; break;
    case CFileException::sharingViolation: id = 5483; break;
    case CFileException::diskFull: id = 61730; break;
  }
  CString format;
  if (!format.LoadString(id)) format = L"%s";
  // The resource text takes the file name as its one insert.
  CString text = format;
  int at = text.Find(L"%s");
  if (at >= 0) text = text.Left(at) + e.m_strFileName + text.Mid(at + 2);
  return text;
}

int GetFileAccessFlags(LPCWSTR path) {
  if (!path) return 0;
  std::string p = CString(path).ToUtf8();
  struct stat st {};
  int flags = 0;
  auto tryOpen = [&](int mode) {
    int fd = ::open(p.c_str(), mode);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  };
  if (stat(p.c_str(), &st) == 0) {
    flags |= 1;
    if (!(st.st_mode & S_IWUSR)) flags |= 0x10;  // the owner may not write: read-only
    if (tryOpen(O_RDONLY)) flags |= 2;
    if (tryOpen(O_WRONLY)) flags |= 4;
    if (tryOpen(O_RDWR)) flags |= 8;
    return flags;
  }
  for (auto [mode, bit] : {std::pair{O_WRONLY, 4}, std::pair{O_RDWR, 8}}) {
    int fd = ::open(p.c_str(), mode | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
      flags |= bit;
      ::close(fd);
      ::unlink(p.c_str());
    }
  }
  return flags;
}

CString SetLocaleToAppLanguage(int languageSetting) {
  const char* codePage = ".1252";
  switch (languageSetting) {
    case 22895: codePage = ".932"; break;
    case 22896: codePage = ".936"; break;
    case 23141: codePage = ".949"; break;
    case 23221: codePage = ".950"; break;
  }
  const char* current = std::setlocale(LC_ALL, nullptr);
  CString previous(current ? current : "");
  // The code pages map onto the locales Linux knows for those languages.
  const char* name = std::strcmp(codePage, ".932") == 0   ? "ja_JP.UTF-8"
                     : std::strcmp(codePage, ".936") == 0 ? "zh_CN.UTF-8"
                     : std::strcmp(codePage, ".949") == 0 ? "ko_KR.UTF-8"
                     : std::strcmp(codePage, ".950") == 0 ? "zh_TW.UTF-8"
                                                          : "C.UTF-8";
  if (!std::setlocale(LC_ALL, name)) return CString();
  // Numbers keep the program's own conventions.
  std::setlocale(LC_NUMERIC, "C");
  return previous;
}

int ShutDownVeltrix(const CString& imageName) {
  CString wanted = imageName;
  if (wanted.Right(4).CompareNoCase(L".exe") == 0) wanted = wanted.Left(wanted.GetLength() - 4);
  const std::string folder = GetAppPath().ToUtf8();
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  const uid_t me = getuid();
  const pid_t self = getpid();
  while (dirent* entry = readdir(proc)) {
    char* end = nullptr;
    long pid = std::strtol(entry->d_name, &end, 10);
    if (!end || *end || pid <= 0 || pid == self) continue;
    std::string base = std::string("/proc/") + entry->d_name;
    struct stat st {};
    if (stat(base.c_str(), &st) != 0 || st.st_uid != me) continue;
    char exe[4096];
    ssize_t n = readlink((base + "/exe").c_str(), exe, sizeof exe - 1);
    if (n <= 0) continue;
    exe[n] = 0;
    std::string exePath(exe);
    size_t slash = exePath.rfind('/');
    if (slash == std::string::npos || exePath.substr(0, slash) != folder) continue;
    if (CString(exePath.substr(slash + 1).c_str()).CompareNoCase(wanted) != 0) continue;
    kill(static_cast<pid_t>(pid), SIGTERM);
    break;
  }
  closedir(proc);
  return 0;
}

int pump_messages(CWinApp* app, CWinThread* thread, int idle) {
  static bool idleWanted = true;
  static LONG count = 0;
  if (!thread) thread = app;
  if (!thread) return 1;
  MSG msg;
  while (idleWanted && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (!idle || !thread->OnIdle(count++)) {
      idleWanted = false;
      count = 0;
    }
  }
  if (!thread->PumpMessage()) return thread->ExitInstance();
  if (idle && thread->IsIdleMessage(&thread->m_msgCur)) idleWanted = true;
  return 1;
}

int pump_pending_messages() {
  CWinThread* thread = AfxGetThread();
  if (!thread) return 1;
  LONG count = 0;
  MSG msg;
  while (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
    if (!thread->OnIdle(count++)) break;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (!thread->PumpMessage()) return thread->ExitInstance();
    if (thread->IsIdleMessage(&thread->m_msgCur)) count = 0;
  }
  return 1;
}
