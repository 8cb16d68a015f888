#include "core/settings/Terminal.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <thread>

#include "core/helpers/ProgramPaths.h"
#include "platform/afx/StringHelpers.h"
#include "platform/afx/WideFormat.h"
#include "platform/registry/Registry.h"
#include "suite/Keystash/Keystash.h"

CTerminal debug;
int global_force_debug = 0;
unsigned global_DebugBit = 0;

namespace {

const wchar_t kNeverMatches[] = L"~+!_@)willnevermatch";

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

std::wstring FormatV(const wchar_t* format, va_list args) {
  std::wstring out;
  AfxAppendFormatV(out, format, args);
  return out;
}

bool IsConversion(wchar_t c) { return c && std::wcschr(L"cCdiouxXeEfgGaAnpsS%", c) != nullptr; }

}  // namespace

CTerminal::CTerminal(int lines, int columns)
    : m_nMaxLines(lines > 0 ? lines : kDefaultLines),
      m_nColumns(columns > 0 ? columns : kDefaultColumns),
      m_hideText(kNeverMatches),
      m_showText(kNeverMatches) {
  m_lines.emplace_back();
}

// "DebugFlush" of the user's options turns flushing on. Read when the first file is
// opened rather than at construction: the system's terminal is a static object, made
// before the registry may be used.
void CTerminal::ReadFlushSetting() {
  if (m_flushRead) return;
  m_flushRead = true;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, L"SOFTWARE\\ORX\\Veltrix\\Option", 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  DWORD value = 0, size = sizeof value, type = 0;
  if (RegQueryValueEx(key, L"DebugFlush", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) == ERROR_SUCCESS &&
      type == REG_DWORD && value != 0) {
    m_bFlush = true;
  }
  RegCloseKey(key);
}

CTerminal::~CTerminal() {
  if (m_pFile) std::fclose(m_pFile);
}

bool CTerminal::Lock() { return m_mutex.try_lock_for(std::chrono::milliseconds(kWaitMs)); }

std::wstring CTerminal::FixFormat(const wchar_t* format) {
  std::wstring f(format ? format : L"");
  const size_t at = f.find(L'%');
  if (at == std::wstring::npos) return f;
  size_t i = at + 1;
  while (i < f.size() && std::wcschr(L"-+#0", f[i])) ++i;
  while (i < f.size() && (std::iswdigit(f[i]) || f[i] == L'*')) ++i;
  if (i < f.size() && f[i] == L'.') {
    ++i;
    while (i < f.size() && (std::iswdigit(f[i]) || f[i] == L'*')) ++i;
  }
  if (f.compare(i, 3, L"I64") == 0 || f.compare(i, 3, L"I32") == 0) i += 3;
  else if (f.compare(i, 2, L"ll") == 0 || f.compare(i, 2, L"hh") == 0) i += 2;
  else if (i < f.size() && std::wcschr(L"hlLIzjtw", f[i])) ++i;
  if (i < f.size() && IsConversion(f[i])) return f;
  f.insert(at, 1, L'%');
  return f;
}

void CTerminal::EndLine() {
  m_lines.emplace_back();
  while (static_cast<int>(m_lines.size()) > m_nMaxLines) m_lines.pop_front();
}

void CTerminal::AddText(const wchar_t* text, int length) {
  if (!text || !WindowLive()) return;
  std::wstring t = length < 0 ? std::wstring(text) : std::wstring(text, static_cast<size_t>(length));
  const std::wstring head = t.substr(0, 100);
  const bool hidden = m_bHideAll || head.find(m_hideText) != std::wstring::npos;
  if (hidden && head.find(m_showText) == std::wstring::npos) return;
  for (wchar_t c : t) {
    std::wstring& line = m_lines.back();
    switch (c) {
      case L'\n': EndLine(); continue;
      case L'\x01':
        if (!line.empty()) EndLine();
        continue;
      case L'\b':
        if (!line.empty()) line.pop_back();
        continue;
      case L'\t': line.append(4 - line.size() % 4, L' '); break;
      case L'\r': line.clear(); continue;
      default: line.push_back(c); break;
    }
    if (static_cast<int>(m_lines.back().size()) >= m_nColumns) EndLine();
  }
  if (m_pView) m_pView->Repaint();
}

int CTerminal::WriteFormatted(const std::wstring& text) {
  if (!m_bPaused) AddText(text.c_str());
  if (m_pFile) {
    const std::string bytes = AfxWideToUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), m_pFile);
    if (m_bFlush) {
      std::fclose(m_pFile);
      m_pFile = std::fopen(AfxWideToUtf8(m_strFilePath.GetString()).c_str(), "a");
    }
  }
  return static_cast<int>(text.size());
}

int CTerminal::PrintMessage(const wchar_t* format, ...) {
  if (!format || (!m_pFile && !WindowLive())) return -1;
  if (!Lock()) return 0;
  const std::wstring fixed = FixFormat(format);
  va_list args;
  va_start(args, format);
  const std::wstring text = FormatV(fixed.c_str(), args);
  va_end(args);
  const int n = WriteFormatted(text);
  Unlock();
  return n;
}

int CTerminal::Printf(const wchar_t* format, ...) {
  if (!format || (!m_pFile && !WindowLive())) return -1;
  if (!Lock()) return 0;
  va_list args;
  va_start(args, format);
  const std::wstring text = FormatV(format, args);
  va_end(args);
  const int n = WriteFormatted(text);
  Unlock();
  return n;
}

int CTerminal::PrintRaw(int, const wchar_t* format, ...) {
  if (!format || (!m_pFile && !WindowLive())) return -1;
  if (!Lock()) return 0;
  va_list args;
  va_start(args, format);
  const std::wstring text = FormatV(format, args);
  va_end(args);
  const int n = WriteFormatted(text);
  Unlock();
  return n;
}

int CTerminal::PutString(const wchar_t* text) {
  if (!text || (!m_pFile && !WindowLive())) return -1;
  if (!Lock()) return 0;
  const int n = WriteFormatted(text);
  Unlock();
  return n;
}

int CTerminal::FilePrintf(const wchar_t* format, ...) {
  if (!format || !m_pFile) return -1;
  if (!Lock()) return 0;
  va_list args;
  va_start(args, format);
  const std::wstring text = FormatV(format, args);
  va_end(args);
  int n = -1;
  if (m_pFile) {
    const std::string bytes = AfxWideToUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), m_pFile);
    n = static_cast<int>(text.size());
  }
  Unlock();
  return n;
}

int CTerminal::WindowPrintf(const wchar_t* format, ...) {
  if (!format || !WindowLive()) return -1;
  if (!Lock()) return 0;
  va_list args;
  va_start(args, format);
  const std::wstring text = FormatV(format, args);
  va_end(args);
  AddText(text.c_str());
  Unlock();
  return static_cast<int>(text.size());
}

int CTerminal::WindowPutString(const wchar_t* text) {
  if (!text || !WindowLive()) return -1;
  if (!Lock()) return 0;
  AddText(text);
  Unlock();
  return static_cast<int>(std::wcslen(text));
}

void CTerminal::ReportSystemError(unsigned code) {
  const char* text = std::strerror(static_cast<int>(code));
  if (text && *text && std::strncmp(text, "Unknown error", 13) != 0) {
    const CString message(text);
    Printf(L"System error code: 0x%x, text: %s\n", code, message.GetString());
  } else {
    Printf(L"System error code: 0x%x, text: <text not available>\n", code);
  }
}

void CTerminal::ReportLastError() { ReportSystemError(static_cast<unsigned>(errno)); }

int CTerminal::OpenFileLocked(const CString& path) {
  ReadFlushSetting();
  m_pFile = std::fopen(AfxWideToUtf8(path.GetString()).c_str(), "w");
  if (!m_pFile) return 0;
  m_strFilePath = path;
  char stamp[128] = {};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%H:%M:%S %A, %B %d, %Y\n", &local);
  std::fputs(stamp, m_pFile);
  return 1;
}

int CTerminal::OpenFile(const wchar_t* name, int value, const wchar_t* section) {
  if (m_pFile) return 1;
  CString file(name && *name ? name : L"debug.txt");
  if (file.Find(L'.') < 0) {
    file += L".txt";
    if (section) WriteRegString(section, L"DebugFile", file);
  }
  // Folders may be written either way round.
  if (file.Find(L'\\') < 0 && file.Find(L'/') < 0) file = GetAppPath() + L"/" + file;
  file.Replace(L"\\", L"/");
  Pause();
  if (!Lock()) return 1;
  const int ok = m_pFile ? 1 : OpenFileLocked(file);
  if (ok && section) {
    m_nOpenValue = value;
    m_strOpenSection = section;
  }
  Unlock();
  Pause();
  return ok;
}

int CTerminal::CloseFile() {
  Pause();
  if (!Lock()) return 0;
  if (m_pFile) std::fclose(m_pFile);
  m_pFile = nullptr;
  Unlock();
  Pause();
  return 1;
}

int CTerminal::RestartFile() {
  if (!Lock()) return 0;
  int ok = 1;
  if (m_pFile) {
    std::fclose(m_pFile);
    m_pFile = nullptr;
    std::remove(AfxWideToUtf8(m_strFilePath.GetString()).c_str());
    ok = OpenFileLocked(m_strFilePath);
  }
  Unlock();
  return ok;
}

void CTerminal::Flush() {
  if (!Lock()) return;
  if (m_pFile) {
    std::fclose(m_pFile);
    m_pFile = std::fopen(AfxWideToUtf8(m_strFilePath.GetString()).c_str(), "a");
  }
  Unlock();
}

int CTerminal::Show(const wchar_t* title, int topmost, void* notifyWnd, int notifyCommand) {
  if (m_nState == 1) return 0;
  Pause();
  if (!Lock()) return 0;
  if (m_nState == 0) {
    m_strTitle = title ? title : L"";
    m_bTopmost = topmost != 0;
    if (m_pView) m_pView->Create(m_strTitle, m_bTopmost);
  }
  if (m_pView) m_pView->SetVisible(true);
  m_nState = 1;
  m_pNotifyWnd = notifyWnd;
  m_nNotifyCommand = notifyCommand;
  Unlock();
  Pause();
  return 1;
}

void CTerminal::Hide() {
  Pause();
  if (!Lock()) return;
  m_bPaused = false;
  m_nState = -1;
  m_lines.assign(1, std::wstring());
  if (m_pView) m_pView->SetVisible(false);
  Unlock();
  Pause();
}

void CTerminal::Clear() {
  if (!Lock()) return;
  m_lines.assign(1, std::wstring());
  if (m_pView) m_pView->Repaint();
  Unlock();
}

void CTerminal::SetHideText(const wchar_t* text) { m_hideText = std::wstring(text ? text : L"").substr(0, 100); }
void CTerminal::SetShowText(const wchar_t* text) { m_showText = std::wstring(text ? text : L"").substr(0, 100); }
void CTerminal::HideAll() {
  m_bHideAll = true;
  m_showText = kNeverMatches;
}
void CTerminal::ShowAll() {
  m_bHideAll = false;
  m_hideText = kNeverMatches;
  m_showText = kNeverMatches;
}

void CTerminal::SetPaused(bool paused) {
  if (paused == m_bPaused) return;
  if (paused) {
    m_pauseStart = std::chrono::steady_clock::now();
    AddText(L"\x01<<pausing>>");
    m_bPaused = true;
    return;
  }
  m_bPaused = false;
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_pauseStart).count();
  wchar_t text[64];
  std::swprintf(text, 64, L"\r<<paused %02d:%02d:%02d>>\n", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                static_cast<int>(s % 60));
  AddText(text);
}

int CTerminalPtrMap::ReportPointerOnce(const void* pointer, const wchar_t* name) {
  if (m_seen.count(pointer)) return 1;
  m_seen[pointer] = pointer;
  Printf(L"%s: 0x%08llx", name ? name : L"", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pointer)));
  return 0;
}
