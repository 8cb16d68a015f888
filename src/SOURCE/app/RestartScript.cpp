#include "SOURCE/app/RestartScript.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SOURCE/app/AppGlobals.h"
#include "SOURCE/app/ApplicationServices.h"
#include "SOURCE/app/CommandLineInfo.h"
#include "SOURCE/app/VeltrixlApp.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/ProgramPaths.h"

extern char** environ;

namespace {

// Runs argv to its end; false when it could not be started.
bool RunAndWait(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

std::string ProgramFile() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  path[n] = 0;
  return path;
}

std::vector<std::string> SwitchArguments(const CString& switches) { return SplitCommandLine(switches.ToUtf8()); }

// Copies the file unless the destination has one: the copy is written under a temporary
// name and renamed into place, so a half-written copy never carries the real name.
void CopyFileIfAbsent(const CString& from, const CString& to) {
  std::error_code ec;
  const std::filesystem::path source(from.ToUtf8()), target(to.ToUtf8());
  if (std::filesystem::exists(target, ec) || !std::filesystem::is_regular_file(source, ec)) return;
  std::filesystem::create_directories(target.parent_path(), ec);
  std::filesystem::path temp = target;
  temp += ".part";
  if (!std::filesystem::copy_file(source, temp, std::filesystem::copy_options::overwrite_existing, ec)) return;
  if (std::filesystem::exists(target, ec)) {
    std::filesystem::remove(temp, ec);
    return;
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> out;
  std::string current;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (any) out.push_back(current);
      current.clear();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  if (any) out.push_back(current);
  return out;
}

bool StartAfterExit(const std::vector<std::string>& before, const std::vector<std::string>& program) {
  if (program.empty()) return false;
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child > 0) return true;
  // The child: a new session, so that the end of the old instance does not end it.
  ::setsid();
  for (int i = 0; i < 600 && ::kill(parent, 0) == 0; ++i) ::usleep(100000);
  if (!before.empty()) RunAndWait(before);
  std::vector<char*> args;
  for (const std::string& a : program) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ::execv(args[0], args.data());
  ::_exit(127);
}

CString CVeltrixlApp::RestartSwitches(bool offlineSwitch) const {
  CString s;
  if (offlineSwitch) s += L" /f";
  if (global_operator_mode) s += L" /o";
  if (global_reverse_axes) s += L" /r";
  const int oldId = m_pCmdInfo ? m_pCmdInfo->m_nLanguageFirst : 0;
  const int newId = m_pCmdInfo ? m_pCmdInfo->m_nLanguageSecond : 0;
  if (oldId && newId && oldId != newId) {
    CString help;
    help.Format(L" /help:%d:%d", oldId, newId);
    s += help;
  }
  if (!m_strPendingWorkspace.IsEmpty()) s += L" /workspace:\"" + m_strPendingWorkspace + L"\"";
  return s;
}

void CVeltrixlApp::WriteRestartScript(bool closeAfterStart, bool offlineSwitch) {
  if (m_bRestartStarted) return;  // one new instance per run
  std::vector<std::string> program{ProgramFile()};
  for (const std::string& a : SwitchArguments(RestartSwitches(offlineSwitch))) program.push_back(a);
  if (program[0].empty() || !StartAfterExit({}, program)) return;
  m_bRestartStarted = true;
  if (closeAfterStart && ApplicationServices().PostToMainFrame) ApplicationServices().PostToMainFrame(0xE141);
}

void CVeltrixlApp::StartLaunchCommand() {
  std::vector<std::string> program{ProgramFile()};
  if (m_pCmdInfo)
    for (const CString& a : m_pCmdInfo->m_arguments) program.push_back(a.ToUtf8());
  if (program[0].empty()) return;
  if (StartAfterExit(SplitCommandLine(m_strLaunchCommand.ToUtf8()), program)) m_bRestartStarted = true;
}

void CVeltrixlApp::CopyDefaultUserFile(const CString& folder, const CString& fileName) {
  CopyFileIfAbsent(GetAppPath() + L"/" + fileName, folder + L"/" + fileName);
}

bool CVeltrixlApp::LargeMenusSetting() { return VTXGetProfileBool(L"Option", L"LargeMenus", false); }
