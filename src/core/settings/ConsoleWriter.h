#pragma once
// The debug terminal's companion writer: a console of its own (here the terminal the
// program runs in, that is standard error) and an optional file. Writes go to the
// console, the file or both by a flag word.
#include <cstdio>
#include <mutex>

#include "platform/afx/CString.h"

class CConsoleWriter {
 public:
  enum : unsigned { TO_FILE = 1, TO_CONSOLE = 2 };

  CConsoleWriter() = default;
  ~CConsoleWriter();
  CConsoleWriter(const CConsoleWriter&) = delete;
  CConsoleWriter& operator=(const CConsoleWriter&) = delete;

  // "Opens" the console: standard error, titled when it is a terminal.
  bool OpenConsole(const wchar_t* title);
  void CloseConsole();
  bool IsConsoleOpen() const { return m_console; }
  void SetTitle(const wchar_t* title);
  // Text colour attributes (7 is the plain colour); ignored when not a terminal.
  void SetColor(int attributes);
  bool OpenFile(const wchar_t* name);
  void CloseFile();
  // Writes to the console and/or the file by `where`; with `reopen` the file is
  // closed and opened again for appending after the write. Returns the characters.
  int Write(unsigned where, bool reopen, const wchar_t* format, ...);

 private:
  std::mutex m_mutex;
  bool m_console = false;
  bool m_tty = false;
  FILE* m_file = nullptr;
  CString m_fileName;
};
