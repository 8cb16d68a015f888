#pragma once

// The GUI thread's object: its message loop with idle processing and the hooks that
// the application overrides. There is one, the application object (CWinApp); the
// program's worker threads have none.

#include "platform/win/CCmdTarget.h"
#include "platform/win/Messages.h"

class CWnd;
class CWinApp;

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread() = default;
  ~CWinThread() override = default;

  CWnd* m_pMainWnd = nullptr;   // not owned
  MSG m_msgCur{};               // the message last taken from the queue

  virtual BOOL InitInstance();
  // The loop's result: the exit code of the quit message.
  virtual int ExitInstance();

  // The message loop: while no message waits, OnIdle with a count that starts at 0
  // and rises until OnIdle returns FALSE; then pump messages while any waits, and
  // start idle processing again (count 0) after any message for which
  // IsIdleMessage holds. Returns ExitInstance() when the quit message arrives.
  virtual int Run();

  // Waits for one message and dispatches it; FALSE on the quit message.
  virtual BOOL PumpMessage();

  // Idle work for one call; TRUE while more idle calls are wanted. Count 0 sends
  // WM_IDLEUPDATECMDUI to the main window and its descendants; the thread wants no
  // more calls after that.
  virtual BOOL OnIdle(LONG lCount);

  // FALSE for messages that must not restart idle processing: a mouse move to the
  // point of the last one, WM_PAINT and WM_SYSTIMER.
  virtual BOOL IsIdleMessage(MSG* pMsg);

  // Offers a queued message to the windows from its target up to the main window;
  // TRUE when it was handled and must not be dispatched.
  virtual BOOL PreTranslateMessage(MSG* pMsg);

  // Message filter of modal loops (code: where the filter runs); FALSE when the
  // message was not handled.
  virtual BOOL ProcessMessageFilter(int code, LPMSG lpMsg);

  virtual CWnd* GetMainWnd() { return m_pMainWnd; }

 private:
  POINT m_ptLastMouse{-1, -1};
  UINT m_nLastMouseMsg = 0;
};

// The thread object of the calling thread: the application on the GUI thread, null
// on other threads or before the application object exists.
CWinThread* AfxGetThread();
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// One step of the loop of the current thread object (or of the bare queue when
// there is none); FALSE on the quit message.
BOOL AfxPumpMessage();

// The message the loop took last.
MSG* AfxGetCurrentMessage();
