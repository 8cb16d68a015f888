#include "platform/win/CWnd.h"

#include "platform/win/CHandleMap.h"
#include "platform/win/CMessageQueue.h"
#include "platform/win/WindowApi.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {
// The message the innermost window procedure on this thread is handling.
thread_local MSG t_lastSentMsg{};
}  // namespace

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  MSG saved = t_lastSentMsg;
  t_lastSentMsg = MSG{hWnd, nMsg, wParam, lParam, 0, POINT{0, 0}};
  // pWnd may be deleted by the handler (PostNcDestroy); it is not touched after.
  LRESULT result = pWnd->WindowProc(nMsg, wParam, lParam);
  t_lastSentMsg = saved;
  return result;
}

CWnd::~CWnd() {
  if (m_hWnd != nullptr && !DestroyWindow()) {
    // Off the GUI thread nothing can be sent any more; the handle must still die
    // with the object, so that nothing reaches freed memory through it.
    CHandleMap::Remove(m_hWnd);
    CMessageQueue::Instance().ForgetWindow(m_hWnd);
    m_hWnd = nullptr;
  }
}

CWnd* CWnd::FromHandle(HWND hWnd) { return CHandleMap::Lookup(hWnd); }

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, UINT_PTR nIDorHMenu, LPVOID lpParam) {
  if (m_hWnd != nullptr || !CMessageQueue::IsGuiThread()) return FALSE;
  CREATESTRUCT cs{lpParam,
                  nullptr,
                  reinterpret_cast<void*>(nIDorHMenu),
                  hWndParent,
                  nHeight,
                  nWidth,
                  y,
                  x,
                  static_cast<LONG>(dwStyle),
                  lpszWindowName,
                  lpszClassName,
                  dwExStyle};
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  HWND parent = cs.hwndParent == HWND_MESSAGE ? nullptr : cs.hwndParent;
  if (parent != nullptr && !CHandleMap::IsLive(parent)) return FALSE;
  m_hWnd = CHandleMap::Add(this, parent);
  m_windowRect = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
  if (AfxCallWndProc(this, m_hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr, nID, lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, lpParam);
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr || m_bDestroying || !CMessageQueue::IsGuiThread()) return FALSE;
  m_bDestroying = true;
  HWND hWnd = m_hWnd;
  AfxCallWndProc(this, hWnd, WM_DESTROY, 0, 0);
  for (HWND child : CHandleMap::Children(hWnd)) ::DestroyWindow(child);
  AfxCallWndProc(this, hWnd, WM_NCDESTROY, 0, 0);
  // From here on the handle is dead: posts to it fail and nothing of it is delivered.
  CHandleMap::Remove(hWnd);
  CMessageQueue::Instance().ForgetWindow(hWnd);
  m_hWnd = nullptr;
  m_bDestroying = false;
  PostNcDestroy();
  return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = CHandleMap::GetParent(hWnd)) {
    CWnd* pWnd = CHandleMap::Lookup(hWnd);
    if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg)) return TRUE;
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

CWnd* CWnd::GetParent() const { return CHandleMap::Lookup(CHandleMap::GetParent(m_hWnd)); }

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
  for (HWND child : CHandleMap::Children(m_hWnd)) {
    ::SendMessage(child, message, wParam, lParam);
    if (bDeep)
      if (CWnd* pChild = CHandleMap::Lookup(child)) pChild->SendMessageToDescendants(message, wParam, lParam, TRUE);
  }
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

LRESULT CWnd::Default() {
  return DefWindowProc(t_lastSentMsg.message, t_lastSentMsg.wParam, t_lastSentMsg.lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow();
  return 0;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *pResult = 1;
    return TRUE;
  }
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
  if (entry == nullptr) return FALSE;
  *pResult = entry->pfn(this, 0, wParam, lParam, nullptr);
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  int nCode = lParam == 0 ? CN_COMMAND : HIWORD(wParam);
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

void CWnd::PostNcDestroy() {}

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }

void CWnd::GetWindowRect(RECT* rect) const {
  if (rect) *rect = m_windowRect;
}

void CWnd::GetClientRect(RECT* rect) const {
  if (rect) *rect = RECT{0, 0, m_windowRect.right - m_windowRect.left, m_windowRect.bottom - m_windowRect.top};
}

void CWnd::ClientToScreen(RECT* rect) const {
  if (!rect) return;
  RECT window{};
  GetWindowRect(&window);
  rect->left += window.left;
  rect->right += window.left;
  rect->top += window.top;
  rect->bottom += window.top;
}

BOOL CWnd::MoveWindow(int x, int y, int width, int height, BOOL) {
  m_windowRect = RECT{x, y, x + width, y + height};
  return TRUE;
}
