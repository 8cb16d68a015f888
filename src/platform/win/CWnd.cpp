#include "platform/win/CWnd.h"

#include <cerrno>
#include <cstdint>
#include <cwchar>

#include "platform/win/CHandleMap.h"
#include "platform/win/CWndPeer.h"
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
  delete m_pPeer;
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
  m_nCtrlID = parent != nullptr ? static_cast<int>(nIDorHMenu) : 0;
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
  if (m_pPeer != nullptr) m_pPeer->WindowDestroyed();
  delete m_pPeer;
  m_pPeer = nullptr;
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
  if (message == WM_NOTIFY) return OnNotify(wParam, lParam, pResult);
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
  if (entry == nullptr) return FALSE;
  *pResult = entry->pfn(this, 0, wParam, lParam, nullptr);
  return TRUE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
  if (pHdr == nullptr || pHdr->idFrom == 0) return FALSE;
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_NOTIFY, pHdr->code, static_cast<UINT>(pHdr->idFrom));
  if (entry == nullptr) return FALSE;
  *pResult = 0;
  entry->pfn(this, static_cast<UINT>(pHdr->idFrom), 0, lParam, pResult);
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
  if (!rect) return;
  if (m_pPeer != nullptr) m_pPeer->GetRect(rect);
  else *rect = m_windowRect;
}

void CWnd::GetClientRect(RECT* rect) const {
  if (!rect) return;
  RECT window{};
  GetWindowRect(&window);
  *rect = RECT{0, 0, window.right - window.left, window.bottom - window.top};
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
  if (m_pPeer != nullptr) m_pPeer->Move(x, y, width, height);
  return TRUE;
}

void CWnd::SetPeer(CWndPeer* pPeer) {
  if (pPeer == m_pPeer) return;
  delete m_pPeer;
  m_pPeer = pPeer;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
  const BOOL wasDisabled = IsWindowEnabled() ? FALSE : TRUE;
  if (m_pPeer != nullptr) m_pPeer->Enable(bEnable != FALSE);
  else m_bEnabled = bEnable != FALSE;
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
  return (m_pPeer != nullptr ? m_pPeer->IsEnabled() : m_bEnabled) ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
  const BOOL wasVisible = IsWindowVisible();
  if (m_pPeer != nullptr) m_pPeer->Show(nCmdShow);
  else m_bVisible = nCmdShow != SW_HIDE;
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  return (m_pPeer != nullptr ? m_pPeer->IsVisible() : m_bVisible) ? TRUE : FALSE;
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
  const CString text = lpszString != nullptr ? CString(lpszString) : CString();
  if (m_pPeer != nullptr) m_pPeer->SetText(text);
  else m_strText = text;
}

void CWnd::GetWindowText(CString& rString) const { rString = m_pPeer != nullptr ? m_pPeer->GetText() : m_strText; }

int CWnd::GetWindowTextLength() const {
  CString text;
  GetWindowText(text);
  return text.GetLength();
}

CWnd* CWnd::SetFocus() {
  if (m_pPeer != nullptr) m_pPeer->SetFocus();
  return nullptr;
}

BOOL CWnd::HasFocus() const { return m_pPeer != nullptr && m_pPeer->HasFocus() ? TRUE : FALSE; }

int CWnd::SetDlgCtrlID(int nID) {
  const int old = m_nCtrlID;
  m_nCtrlID = nID;
  return old;
}

CWnd* CWnd::GetDlgItem(int nID) const {
  if (m_pPeer != nullptr) return m_pPeer->FindControl(nID);
  for (HWND child : CHandleMap::Children(m_hWnd))
    if (CWnd* pChild = CHandleMap::Lookup(child); pChild != nullptr && pChild->m_nCtrlID == nID) return pChild;
  return nullptr;
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
  if (CWnd* pItem = GetDlgItem(nID)) pItem->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  rString.Empty();
  if (CWnd* pItem = GetDlgItem(nID)) pItem->GetWindowText(rString);
  return rString.GetLength();
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  if (lpTrans) *lpTrans = FALSE;
  CString text;
  if (GetDlgItem(nID) == nullptr) return 0;
  GetDlgItemText(nID, text);
  const wchar_t* s = text.GetString();
  while (*s == L' ' || *s == L'\t') ++s;
  if (!bSigned && *s == L'-') return 0;
  wchar_t* end = nullptr;
  errno = 0;
  const long long value = std::wcstoll(s, &end, 10);
  if (end == s || errno == ERANGE) return 0;
  while (*end == L' ' || *end == L'\t') ++end;
  if (*end != 0) return 0;
  if (bSigned ? (value < INT32_MIN || value > INT32_MAX) : (value > UINT32_MAX)) return 0;
  if (lpTrans) *lpTrans = TRUE;
  return static_cast<UINT>(value);
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  CString text;
  if (bSigned) text.Format(L"%d", static_cast<int>(nValue));
  else text.Format(L"%u", nValue);
  SetDlgItemText(nID, text);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
  if (CWnd* pItem = GetDlgItem(nIDButton); pItem != nullptr && pItem->m_pPeer != nullptr) pItem->m_pPeer->SetCheck(nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  CWnd* pItem = GetDlgItem(nIDButton);
  return pItem != nullptr && pItem->m_pPeer != nullptr ? pItem->m_pPeer->GetCheck() : 0;
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (IsDlgButtonChecked(id) == BST_CHECKED) return id;
  return 0;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (pParent == nullptr || pParent->m_pPeer == nullptr || m_hWnd != nullptr) return FALSE;
  return pParent->m_pPeer->SubclassControl(static_cast<int>(nID), this);
}

void CWnd::PreSubclassWindow() {}
