#pragma once
// The parsed command line: switches (stored lower-cased), the files named by the other
// arguments, and the values that some switches carry.
#include <set>
#include <string>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/CStringArray.h"

class CVTXCommandLineInfo {
 public:
  enum ShellCommand { FileNew, FileOpen, FilePrintTo, FileNothing };

  // Reads the arguments after the program name. A switch begins with '-' or with '/'
  // (an absolute path is a file: its word before any ':' holds a further '/').
  void Parse(const std::vector<CString>& arguments);
  // Whether the switch word was given (compared lower-cased).
  bool HasSwitch(const wchar_t* word) const;

  bool m_bRunEmbedded = false;
  bool m_bRunAutomated = false;
  ShellCommand m_nShellCommand = FileNew;
  CString m_strFileName;      // the first file named
  CString m_strPrinterName;   // "/pt <file> <printer> <driver> <port>"
  CString m_strDriverName;
  CString m_strPortName;
  CString m_strWorkspace;     // "/workspace:<path>"
  bool m_bOffline = false;    // "/f"
  bool m_bOperator = false;   // "/o"
  bool m_bReverseAxes = false;  // "/r"
  // A pending language switch ("/help:<old>:<new>"); both 0 when there is none.
  int m_nOldLanguage = 0;
  int m_nNewLanguage = 0;
  // Every argument as given, for a restart with the same command line.
  std::vector<CString> m_arguments;

 private:
  std::set<std::wstring> m_switches;
};

// The files named by the non-switch arguments of this start.
extern CStringArray global_CommandLineFiles;
