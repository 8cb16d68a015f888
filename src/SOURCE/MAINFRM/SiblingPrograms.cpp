#include "SOURCE/MAINFRM/SiblingPrograms.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr UINT kTorvik = 23118;

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// The folder and the file joined by one separator.
CString Join(const CString& folder, const wchar_t* file) {
  if (folder.IsEmpty() || IsSeparator(folder[folder.GetLength() - 1])) return folder + file;
  return folder + L"/" + file;
}

// Words split at blanks; a double-quoted part keeps its blanks (the quotes go).
std::vector<CString> SplitWords(const CString& text) {
  std::vector<CString> words;
  CString current;
  bool quoted = false, any = false;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (c == L'"') {
      quoted = !quoted;
      any = true;
    } else if ((c == L' ' || c == L'\t') && !quoted) {
      if (any) words.push_back(current);
      current.Empty();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  if (any) words.push_back(current);
  return words;
}

}  // namespace

bool StartProgramProcess(const std::vector<CString>& arguments, const CString& folder) {
  if (arguments.empty() || arguments[0].IsEmpty()) return false;
  std::vector<std::string> args;
  for (const CString& a : arguments) args.push_back(a.ToUtf8());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string program = args[0];
  struct stat st;
  if (::stat(program.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(program.c_str(), X_OK) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string dir = folder.ToUtf8();
  // The new process starts in its folder; it closes nothing of ours it does not inherit.
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int result = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return result == 0;
}

std::vector<CString> ToolArguments(const CString& filePath) {
  std::vector<CString> arguments;
  // The program file ends three characters after a dot, where a blank or the end of
  // the path follows; the first such place counts (arguments may hold dots too).
  int end = -1;
  for (int dot = filePath.Find(L'.'); dot >= 0 && end < 0; dot = filePath.Find(L'.', dot + 1)) {
    const int candidate = std::min(filePath.GetLength(), dot + 4);
    if (candidate == filePath.GetLength() || filePath[candidate] == L' ') end = candidate;
  }
  if (end < 0) end = filePath.GetLength();
  CString program = filePath.Left(end);
  program.Trim(L'"');
  if (program.IsEmpty()) return arguments;
  arguments.push_back(program);
  if (end < filePath.GetLength())
    for (const CString& word : SplitWords(filePath.Mid(end + 1))) arguments.push_back(word);
  return arguments;
}

const std::vector<CSiblingProgram>& SiblingPrograms() {
  static const std::vector<CSiblingProgram> programs = {
      {kTorvik, "Torvik_Win_Install_Drive", L"Torvik.ksh", true},
      {23119, "BrakoRunPath", L"BrakoRun", false},
      {23120, "VARSEN_EXEC", L"vbvarsen", true},
      {24192, "Playcore", L"Playcore", false},
      {23121, "LeadjobPath", L"Leadjob", false},
  };
  return programs;
}

const CSiblingProgram* FindSiblingProgram(UINT command) {
  for (const CSiblingProgram& p : SiblingPrograms())
    if (p.command == command) return &p;
  return nullptr;
}

std::vector<CString> SiblingArguments(const CSiblingProgram& program, const char* variableValue,
                                      const CString& programFolder) {
  std::vector<CString> arguments;
  if (!variableValue || !*variableValue) return arguments;
  // The value names a folder (260 characters at most are read).
  const std::string value = std::string(variableValue).substr(0, 259);
  arguments.push_back(Join(CString(value.c_str()), program.fileName));
  if (program.command == kTorvik) arguments.push_back(programFolder);
  return arguments;
}
