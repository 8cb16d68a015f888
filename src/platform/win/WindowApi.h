#pragma once

// The Windows calls on window handles and the message queue (see CMessageQueue for
// how they sit on Qt's event loop). Every window belongs to the GUI thread; posting,
// sending and IsWindow work from any thread, everything else is for the GUI thread.

#include "platform/win/Messages.h"

// Queues a message for the window (in posting order with every other message).
// FALSE, and nothing queued, when hWnd is not a live window. A null hWnd posts a
// message for the thread object, which only PreTranslateMessage sees.
BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// Runs the window's procedure and returns its result (0 for a window that is not
// live). From another thread the call waits for the GUI thread to run it.
LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// Asks the message loop to end with nExitCode once the queued messages are done.
void PostQuitMessage(int nExitCode);

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
LRESULT DispatchMessage(const MSG* lpMsg);

// Keyboard messages are delivered as they come; there is nothing to translate.
inline BOOL TranslateMessage(const MSG*) { return FALSE; }

BOOL IsWindow(HWND hWnd);
BOOL DestroyWindow(HWND hWnd);
HWND GetParent(HWND hWnd);

// Window timers: WM_TIMER with wParam nIDEvent every uElapse ms, or the callback
// instead when one is given. Null hWnd (thread timers) is not supported: 0.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);
