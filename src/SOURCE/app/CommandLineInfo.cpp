#include "SOURCE/app/CommandLineInfo.h"

#include <cwchar>
#include <fstream>
#include <string>

#include "core/Globals.h"
#include "core/helpers/ProgramPaths.h"
#include "platform/afx/StringHelpers.h"

CStringArray global_CommandLineFiles;
int global_portable_mode = 0;
int global_install_run = 0;
int global_first_run = 0;

namespace {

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

// The text after the first ':' (the whole text without one).
CString AfterColon(const CString& text) {
  const int colon = text.Find(L':');
  return colon < 0 ? text : text.Mid(colon + 1);
}

struct PortableDevice {
  const wchar_t* name;
  int kind;
};
const PortableDevice kPortableDevices[] = {{L"Morvik", 198}, {L"Voskaren", 180}, {L"Kalto", 166}, {L"Tundar", 204}};

}  // namespace

void CVTXCommandLineInfo::Parse(const std::vector<CString>& arguments) {
  m_arguments = arguments;
  global_CommandLineFiles.RemoveAll();
  for (size_t i = 0; i < arguments.size(); ++i) {
    const CString& arg = arguments[i];
    const bool isFlag = m_nPrintToLeft == 0 && IsSwitch(arg);
    ParseParam(isFlag ? arg.Mid(1) : arg, isFlag, i + 1 == arguments.size());
  }
}

void CVTXCommandLineInfo::ParseParam(const CString& text, bool isFlag, bool isLast) {
  if (isFlag) {
    ParseKnownFlag(text);
    StoreSwitch(text);
  } else if (m_nPrintToLeft == 0) {
    global_CommandLineFiles.Add(text);
  }
  // The framework's own switches and the file name.
  if (isFlag) {
    if (text.CompareNoCase(L"embedding") == 0) {
      m_bRunEmbedded = true;
      m_bShowSplash = false;
      m_nShellCommand = FileNothing;
    } else if (text.CompareNoCase(L"automation") == 0) {
      m_bRunAutomated = true;
      m_bShowSplash = false;
      m_nShellCommand = FileNothing;
    } else if (text.CompareNoCase(L"pt") == 0) {
      m_nShellCommand = FilePrintTo;
      m_nPrintToLeft = 4;
    }
  } else if (m_nPrintToLeft > 0) {
    CString* fields[4] = {&m_strFileName, &m_strPrinterName, &m_strDriverName, &m_strPortName};
    *fields[4 - m_nPrintToLeft] = text;
    --m_nPrintToLeft;
  } else if (m_strFileName.IsEmpty()) {
    m_strFileName = text;
    if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
  }
  if (isLast && (m_bRunEmbedded || m_bRunAutomated))
    ReadAutomationStartupOptions(GetAppPath() + L"/AutomationStartupOptions.txt");
}

void CVTXCommandLineInfo::ParseKnownFlag(const CString& text) {
  if (text == L"d") {
    m_bForceDebug = 1;
  } else if (text.Left(5) == L"help:") {
    int a = 0, b = 0;
    if (std::swscanf(text.Mid(4).GetString(), L":%d:%d", &a, &b) == 2) {
      m_nLanguageFirst = a;
      m_nLanguageSecond = b;
    } else {
      m_nLanguageFirst = m_nLanguageSecond = 0;
    }
  } else if (text == L"VK") {
    m_bKeyPad = 1;
  } else if (text == L"o") {
    m_bOperatorMode = 1;
  } else if (text == L"r") {
    m_bReverseAxes = 1;
  } else if (text == L"s") {
    global_first_run = 1;
  } else if (text == L"u") {
    m_bNotAdministrator = 1;
  } else if (text == L"install") {
    global_install_run = 1;
  } else if (text.Find(L"portable") >= 0) {
    const CString device = AfterColon(text);
    for (const PortableDevice& d : kPortableDevices)
      if (device.CompareNoCase(d.name) == 0) global_portable_mode = d.kind;
  } else if (text.Find(L"skin") >= 0) {
    global_skin_name = AfterColon(text);
  }
}

void CVTXCommandLineInfo::StoreSwitch(const CString& text) {
  int stop = -1;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] == L' ' || text[i] == L':') {
      stop = i;
      break;
    }
  if (stop < 0) {
    CString name = text;
    name.MakeLower();
    m_mapVals[name.GetString()] = L"";
    return;
  }
  CString name = text.Left(stop);
  name.MakeLower();
  if (name.IsEmpty()) return;
  if (text[stop] == L':' && stop + 1 < text.GetLength()) {
    CString value = text.Mid(stop + 1);
    // The quotes a shell would have removed.
    if (value.GetLength() >= 2 && value[0] == L'"' && value[value.GetLength() - 1] == L'"')
      value = value.Mid(1, value.GetLength() - 2);
    if (value == L"on") m_mapVals.erase(name.GetString());
    else m_mapVals[name.GetString()] = value.GetString();
    return;
  }
  m_mapVals[name.GetString()] = L"";
}

bool CVTXCommandLineInfo::ReadAutomationStartupOptions(const CString& file) {
  std::ifstream in(file.ToUtf8());
  if (!in) return false;
  m_mapVals.clear();
  m_bShowSplash = false;
  m_bOperatorMode = m_bForceDebug = m_bReverseAxes = m_bNotAdministrator = 0;
  m_nLanguageFirst = m_nLanguageSecond = 0;
  std::string first;
  std::getline(in, first);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  const CString line(AfxUtf8ToWide(first).c_str());
  int start = line.Find(L'/');
  if (start < 0) start = line.Find(L'-');
  if (start < 0) return true;
  const CString words = line.Mid(start);
  int from = 0;
  while (from <= words.GetLength()) {
    int blank = words.Find(L' ', from);
    if (blank < 0) blank = words.GetLength();
    const CString word = words.Mid(from, blank - from);
    if (word.GetLength() > 1) ParseKnownFlag(word.Mid(1));
    from = blank + 1;
  }
  return true;
}

bool CVTXCommandLineInfo::HasSwitch(const wchar_t* name) const { return name && m_mapVals.count(name) != 0; }

bool CVTXCommandLineInfo::HasSwitchValue(const wchar_t* name) const {
  if (!name) return false;
  const auto it = m_mapVals.find(name);
  return it != m_mapVals.end() && !it->second.empty();
}

CString CVTXCommandLineInfo::GetSwitchValue(const wchar_t* name) const {
  if (!name) return CString();
  const auto it = m_mapVals.find(name);
  return it == m_mapVals.end() ? CString() : CString(it->second.c_str());
}
