#pragma once

// The program's one message queue, on QtCore's event loop. The GUI thread is the
// thread of the QCoreApplication (or QApplication); every window lives on it.
//
// Posting (any thread) appends the message to the queue and posts a wake-up event to
// a small object on the GUI thread, so that whichever loop runs there (the program's
// own pump, a QEventLoop, QCoreApplication::exec, a Qt dialog's exec) delivers the
// queued messages in the order they were posted, one per wake-up. The program's
// pump (PumpOne) takes messages straight from the queue and otherwise lets Qt wait
// for and deliver events. A window timer is a Qt timer that queues WM_TIMER when it
// is due; at most one WM_TIMER per timer waits in the queue, as on Windows.
//
// The calls behind the Windows functions of WindowApi.h; code uses those.

#include <memory>

#include "platform/win/Messages.h"

class CMessageQueue {
 public:
  static CMessageQueue& Instance();
  CMessageQueue(const CMessageQueue&) = delete;
  CMessageQueue& operator=(const CMessageQueue&) = delete;

  // Thread-safe. FALSE when hWnd is neither null (a message for the thread object)
  // nor a live window; nothing is queued then.
  BOOL Post(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

  // Makes the pump return FALSE once the messages already queued have been
  // delivered, and ends any Qt event loop running on the GUI thread. GUI thread.
  void PostQuit(int nExitCode);

  // Calls the window's procedure now on the GUI thread; from another thread, waits
  // until the GUI thread has run it. 0 for a window that is not live.
  LRESULT Send(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

  // Looks at the queue without waiting and without delivering anything: the first
  // message for hWnd (null: any) within the filter range (0, 0: any), or the quit
  // message when the queue holds nothing else. Due timers are queued first. GUI
  // thread; FALSE on any other thread.
  BOOL Peek(MSG* pMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);

  // Waits for the next message and delivers it: pre-translation by the thread object
  // (AfxGetThread), then the window procedure or timer callback. Returns TRUE with the
  // message in *pMsg, or FALSE with the WM_QUIT message (wParam the exit code). GUI
  // thread only; elsewhere FALSE at once with WM_NULL.
  BOOL PumpOne(MSG* pMsg);

  // Delivers one message to its window procedure or timer callback, without
  // pre-translation. Messages for windows that are gone are dropped (result 0).
  LRESULT Dispatch(const MSG* pMsg);

  // Window timers; GUI thread, live windows only. Elapse is clamped to
  // USER_TIMER_MINIMUM..USER_TIMER_MAXIMUM ms. Setting an id again restarts it with
  // the new period and callback. SetTimer returns the id (1 for id 0), or 0.
  UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
  BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

  // Stops the timers and drops the queued messages of a window being destroyed.
  void ForgetWindow(HWND hWnd);

  // Creates the GUI-thread side when an application object exists and it is
  // missing; wake-ups are then posted for the messages already queued.
  void AttachToApplication();

  static bool IsGuiThread();

  struct Impl;

 private:
  CMessageQueue();
  ~CMessageQueue();
  std::unique_ptr<Impl> d;
};
