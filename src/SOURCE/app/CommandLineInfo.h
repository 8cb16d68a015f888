#pragma once
// The parsed command line. Each parameter goes through ParseParam: a switch (a leading
// "/" or "-", removed) sets the known fields and globals and is recorded in a map from
// its lower-cased name to its value; any other parameter is a file to open. Started for
// automation or embedding, the switches of "AutomationStartupOptions.txt" beside the
// program replace the command line's.
#include <map>
#include <string>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/CStringArray.h"

class CVTXCommandLineInfo {
 public:
  enum ShellCommand { FileNew, FileOpen, FilePrintTo, FileNothing };

  // The framework's loop: every argument after the program name, in order. A switch
  // begins with '-' or with '/' (an absolute path is a file: its word before any ':'
  // holds a further '/').
  void Parse(const std::vector<CString>& arguments);
  // One parameter: the text without its prefix for a switch.
  void ParseParam(const CString& text, bool isFlag, bool isLast);
  // The program's known switches, compared case-sensitively.
  void ParseKnownFlag(const CString& text);
  // Records the switch in the map: "name", "name:value" ("on" removes the name).
  void StoreSwitch(const CString& text);
  // Replaces the switches by the first line of the file; false when it cannot be read.
  bool ReadAutomationStartupOptions(const CString& file);

  // The queries take lower-case names.
  bool HasSwitch(const wchar_t* name) const;
  bool HasSwitchValue(const wchar_t* name) const;
  CString GetSwitchValue(const wchar_t* name) const;

  // The framework's fields.
  bool m_bShowSplash = true;
  bool m_bRunEmbedded = false;
  bool m_bRunAutomated = false;
  ShellCommand m_nShellCommand = FileNew;
  CString m_strFileName;      // the first file named
  CString m_strPrinterName;   // "/pt <file> <printer> <driver> <port>"
  CString m_strDriverName;
  CString m_strPortName;
  // The program's.
  int m_bOperatorMode = 0;       // "o"
  int m_bForceDebug = 0;         // "d"
  int m_bReverseAxes = 0;        // "r"
  int m_bNotAdministrator = 0;   // "u"
  int m_bKeyPad = 0;             // "VK"
  // A pending language switch ("help:<first>:<second>"); both 0 when there is none.
  int m_nLanguageFirst = 0;
  int m_nLanguageSecond = 0;
  // Every argument as given, for a restart with the same command line.
  std::vector<CString> m_arguments;

 private:
  std::map<std::wstring, std::wstring> m_mapVals;
  int m_nPrintToLeft = 0;  // parameters of "/pt" still to come
};

// The files named by the non-switch arguments of this start.
extern CStringArray global_CommandLineFiles;
// Set by the switches "portable:<device>" and "install" (the skin name is a global of
// the core, core/Globals.h).
extern int global_portable_mode;
extern int global_install_run;
// Set by the switch "s" and when the default user's settings are missing.
extern int global_first_run;
