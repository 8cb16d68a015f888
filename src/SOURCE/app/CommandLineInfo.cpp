#include "SOURCE/app/CommandLineInfo.h"

#include <cwchar>

CStringArray global_CommandLineFiles;

namespace {

// Reads ":%d:%d" from the text; both 0 unless it yields two integers.
void ReadLanguagePair(const CString& rest, int* oldId, int* newId) {
  int a = 0, b = 0;
  if (std::swscanf(rest.GetString(), L":%d:%d", &a, &b) == 2) {
    *oldId = a;
    *newId = b;
  } else {
    *oldId = *newId = 0;
  }
}

// A switch begins with '-' or '/'; with '/', the word before any ':' holds no further
// '/', so that an absolute path names a file.
bool IsSwitch(const CString& arg) {
  if (arg.GetLength() < 2) return false;
  if (arg[0] == L'-') return true;
  if (arg[0] != L'/') return false;
  const int colon = arg.Find(L':');
  const CString word = colon < 0 ? arg.Mid(1) : arg.Mid(1, colon - 1);
  return word.Find(L'/') < 0;
}

}  // namespace

void CVTXCommandLineInfo::Parse(const std::vector<CString>& arguments) {
  m_arguments = arguments;
  global_CommandLineFiles.RemoveAll();
  for (size_t i = 0; i < arguments.size(); ++i) {
    const CString& arg = arguments[i];
    const bool isSwitch = IsSwitch(arg);
    if (!isSwitch) {
      if (m_strFileName.IsEmpty()) m_strFileName = arg;
      global_CommandLineFiles.Add(arg);
      if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
      continue;
    }
    CString word = arg.Mid(1);
    CString lower = word;
    lower.MakeLower();
    if (lower.Left(5) == L"help:") {
      ReadLanguagePair(word.Mid(4), &m_nOldLanguage, &m_nNewLanguage);
    } else if (lower.Left(10) == L"workspace:") {
      CString path = word.Mid(10);
      path.Trim(L'"');
      m_strWorkspace = path;
      lower = L"workspace";
    } else if (lower == L"embedding") {
      m_bRunEmbedded = true;
      m_nShellCommand = FileNothing;
    } else if (lower == L"automation") {
      m_bRunAutomated = true;
      m_nShellCommand = FileNothing;
    } else if (lower == L"f") {
      m_bOffline = true;
    } else if (lower == L"o") {
      m_bOperator = true;
    } else if (lower == L"r") {
      m_bReverseAxes = true;
    } else if (lower == L"pt" && i + 4 < arguments.size()) {
      m_nShellCommand = FilePrintTo;
      m_strFileName = arguments[++i];
      m_strPrinterName = arguments[++i];
      m_strDriverName = arguments[++i];
      m_strPortName = arguments[++i];
    }
    m_switches.insert(lower.GetString());
  }
}

bool CVTXCommandLineInfo::HasSwitch(const wchar_t* word) const {
  CString lower(word);
  lower.MakeLower();
  return m_switches.count(lower.GetString()) != 0;
}
