#pragma once
// Programs of the suite and outside tools started from the main frame. Every start is a
// new process with an argument vector: no shell, no script file, no command line into
// which a path is pasted.
#include <functional>
#include <string>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

// Starts the program (argument 0 is its file) in the folder (the current one when
// empty); false when no process started.
bool StartProgramProcess(const std::vector<CString>& arguments, const CString& folder = CString());

// The argument vector of an outside tool whose stored file path may carry arguments
// after the program file: the program file ends three characters after the first dot
// that a blank (or the end) follows there, the arguments are the words after that blank
// (quoted words keep their blanks). Empty when the path names no file.
std::vector<CString> ToolArguments(const CString& filePath);

// The program switches of the main frame: the command, the environment variable that
// names the program's folder and the program's argument vector built from its value.
struct CSiblingProgram {
  UINT command;
  const char* variable;
  // The program's file in the variable's folder.
  const wchar_t* fileName;
  bool show;
};
const std::vector<CSiblingProgram>& SiblingPrograms();
const CSiblingProgram* FindSiblingProgram(UINT command);

// The argument vector that starts the sibling program, from the value of its variable
// (empty when the variable is missing); the Torvik script gets the program folder as
// its argument.
std::vector<CString> SiblingArguments(const CSiblingProgram& program, const char* variableValue,
                                      const CString& programFolder);
