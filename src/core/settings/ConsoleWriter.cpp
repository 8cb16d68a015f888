#include "core/settings/ConsoleWriter.h"

#include <cstdarg>
#include <unistd.h>

#include "platform/afx/StringHelpers.h"
#include "platform/afx/WideFormat.h"

CConsoleWriter::~CConsoleWriter() {
  CloseFile();
  CloseConsole();
}

bool CConsoleWriter::OpenConsole(const wchar_t* title) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_console = true;
  m_tty = ::isatty(STDERR_FILENO) == 1;
  if (m_tty && title) std::fprintf(stderr, "\033]0;%s\007", AfxWideToUtf8(title).c_str());
  return true;
}

void CConsoleWriter::CloseConsole() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_console && m_tty) std::fprintf(stderr, "\033[0m");
  m_console = false;
}

void CConsoleWriter::SetTitle(const wchar_t* title) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_console && m_tty && title) std::fprintf(stderr, "\033]0;%s\007", AfxWideToUtf8(title).c_str());
}

void CConsoleWriter::SetColor(int attributes) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_console || !m_tty) return;
  // Console attributes: low three bits blue, green, red of the text; bit 3 bright.
  static const int kAnsi[8] = {30, 34, 32, 36, 31, 35, 33, 37};
  std::fprintf(stderr, "\033[%d;%dm", (attributes & 8) ? 1 : 22, kAnsi[attributes & 7]);
}

bool CConsoleWriter::OpenFile(const wchar_t* name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_file) std::fclose(m_file);
  m_fileName = name ? name : L"";
  m_file = std::fopen(AfxWideToUtf8(m_fileName.GetString()).c_str(), "a");
  return m_file != nullptr;
}

void CConsoleWriter::CloseFile() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

int CConsoleWriter::Write(unsigned where, bool reopen, const wchar_t* format, ...) {
  if (!format) return -1;
  std::wstring text;
  va_list args;
  va_start(args, format);
  AfxAppendFormatV(text, format, args);
  va_end(args);
  const std::string bytes = AfxWideToUtf8(text);
  std::lock_guard<std::mutex> lock(m_mutex);
  if ((where & TO_CONSOLE) && m_console) std::fwrite(bytes.data(), 1, bytes.size(), stderr);
  if ((where & TO_FILE) && m_file) {
    std::fwrite(bytes.data(), 1, bytes.size(), m_file);
    if (reopen) {
      std::fclose(m_file);
      m_file = std::fopen(AfxWideToUtf8(m_fileName.GetString()).c_str(), "a");
    }
  }
  return static_cast<int>(text.size());
}
