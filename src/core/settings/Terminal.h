#pragma once
// The debug terminal: the trace sink of the whole system. It keeps a bounded history
// of the last lines (shown in a window when one is attached) and optionally writes
// every trace to a file. One mutex serialises every writer: the GUI thread, worker
// threads and the controller driver; a writer that does not get it within 5000 ms
// drops its line.
//
// The history is the window's model; a window that shows it registers as the view
// (see CTerminalView) and is told to repaint after each change.
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

// The window that shows a terminal's history.
class CTerminalView {
 public:
  virtual ~CTerminalView() = default;
  virtual void Create(const CString& title, bool topmost) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void Repaint() = 0;
};

class CTerminal {
 public:
  static constexpr int kDefaultLines = 300;
  static constexpr int kDefaultColumns = 80;
  static constexpr int kWaitMs = 5000;

  CTerminal() : CTerminal(kDefaultLines, kDefaultColumns) {}
  CTerminal(int lines, int columns);
  virtual ~CTerminal();
  CTerminal(const CTerminal&) = delete;
  CTerminal& operator=(const CTerminal&) = delete;

  // Opens the trace file unless one is open: "debug.txt" without a name; a name
  // without "." gets ".txt" (and is stored as "DebugFile" of `section` when given); a
  // name without a folder lies in the program's folder. 0 when it cannot be created.
  int OpenFile(const wchar_t* name = nullptr, int value = 0, const wchar_t* section = nullptr);
  int CloseFile();
  // Deletes the file and opens it again empty.
  int RestartFile();
  // Makes what was written reach the disk (reopens the file for appending).
  void Flush();
  void SetFlush(int flush) { m_bFlush = flush != 0; }

  // Shows the window, creating it the first time; 0 when it is shown already.
  int Show(const wchar_t* title, int topmost = 0, void* notifyWnd = nullptr, int notifyCommand = 0);
  // Hides the window and clears the history.
  void Hide();
  int IsShown() const { return m_nState != 0 ? 1 : 0; }
  int IsFileOpen() const { return m_pFile ? 1 : 0; }
  // Whether text written now reaches the file or a live window (so that callers can
  // skip formatting what nobody would see).
  bool Writes() const { return m_pFile || WindowLive(); }

  // Formatted writes to the window (unless paused) and the file. The result is the
  // characters written, -1 without a format or with neither file nor live window, 0
  // when the lock was not obtained. PrintMessage prints a stray "%" that begins no
  // conversion as a percent sign; Printf and PrintRaw format as given.
  int PrintMessage(const wchar_t* format, ...);
  int Printf(const wchar_t* format, ...);
  int PrintRaw(int ignored, const wchar_t* format, ...);
  int PutString(const wchar_t* text);
  int FilePrintf(const wchar_t* format, ...);
  int WindowPrintf(const wchar_t* format, ...);
  int WindowPutString(const wchar_t* text);
  // "System error code: 0x%x, text: %s\n" with the system's text for the code.
  void ReportSystemError(unsigned code);
  void ReportLastError();

  void SetHideText(const wchar_t* text);
  void SetShowText(const wchar_t* text);
  void HideAll();
  void ShowAll();
  // Pausing stops the window (not the file); resuming reports how long it lasted.
  void SetPaused(bool paused);
  bool IsPaused() const { return m_bPaused; }
  void Clear();

  // The window attached to this terminal (not owned); null for none.
  void SetView(CTerminalView* view) { m_pView = view; }
  const std::deque<std::wstring>& History() const { return m_lines; }
  const CString& FilePath() const { return m_strFilePath; }

  // The correction PrintMessage applies: the first "%" that does not begin a valid
  // conversion (flags, width, precision, size such as l, ll or I64, and a conversion
  // character) is doubled. A "%" followed by a blank is printed as it stands.
  static std::wstring FixFormat(const wchar_t* format);

 protected:
  // Appends text to the history (-1: the whole text), honouring the display filter.
  void AddText(const wchar_t* text, int length = -1);

 private:
  bool Lock();
  void Unlock() { m_mutex.unlock(); }
  bool WindowLive() const { return m_nState == 1 && !m_bPaused; }
  int WriteFormatted(const std::wstring& text);
  int OpenFileLocked(const CString& path);
  void EndLine();
  void ReadFlushSetting();

  std::timed_mutex m_mutex;
  std::deque<std::wstring> m_lines;  // the last line is the one being written
  int m_nMaxLines;
  int m_nColumns;
  int m_nState = 0;  // 0 never shown, 1 shown, -1 hidden again
  bool m_bPaused = false;
  bool m_bFlush = false;
  bool m_flushRead = false;
  bool m_bTopmost = false;
  std::chrono::steady_clock::time_point m_pauseStart;
  FILE* m_pFile = nullptr;
  CString m_strFilePath;
  CString m_strTitle;
  void* m_pNotifyWnd = nullptr;
  int m_nNotifyCommand = 0;
  bool m_bHideAll = false;
  std::wstring m_hideText;
  std::wstring m_showText;
  int m_nOpenValue = 0;
  CString m_strOpenSection;
  CTerminalView* m_pView = nullptr;
};

// Reports each pointer once.
class CTerminalPtrMap : public CTerminal {
 public:
  using CTerminal::CTerminal;
  // Writes "name: 0x%08x"; 1 when the pointer was reported before.
  int ReportPointerOnce(const void* pointer, const wchar_t* name);
  void ForgetPointers() { m_seen.clear(); }

 private:
  std::map<const void*, const void*> m_seen;
};

// The system's terminal and the trace category bits the callers test.
extern CTerminal debug;
extern int global_force_debug;
extern unsigned global_DebugBit;
