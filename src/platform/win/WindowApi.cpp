#include "platform/win/WindowApi.h"

#include "platform/win/CHandleMap.h"
#include "platform/win/CMessageQueue.h"
#include "platform/win/CWnd.h"

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return CMessageQueue::Instance().Post(hWnd, Msg, wParam, lParam);
}

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return CMessageQueue::Instance().Send(hWnd, Msg, wParam, lParam);
}

void PostQuitMessage(int nExitCode) { CMessageQueue::Instance().PostQuit(nExitCode); }

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  return CMessageQueue::Instance().Peek(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg);
}

LRESULT DispatchMessage(const MSG* lpMsg) { return CMessageQueue::Instance().Dispatch(lpMsg); }

BOOL IsWindow(HWND hWnd) { return CHandleMap::IsLive(hWnd) ? TRUE : FALSE; }

BOOL DestroyWindow(HWND hWnd) {
  if (!CMessageQueue::IsGuiThread()) return FALSE;
  CWnd* pWnd = CHandleMap::Lookup(hWnd);
  return pWnd != nullptr ? pWnd->DestroyWindow() : FALSE;
}

HWND GetParent(HWND hWnd) { return CHandleMap::GetParent(hWnd); }

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  return CMessageQueue::Instance().SetTimer(hWnd, nIDEvent, uElapse, lpTimerFunc);
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) { return CMessageQueue::Instance().KillTimer(hWnd, uIDEvent); }
