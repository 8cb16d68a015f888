#pragma once

// A window as a message target: a handle in the handle map, a window procedure that
// dispatches through the message map, timers, and the create/destroy protocol.
// Windows here have no pixels; the widget layer builds shown windows on top of
// this. A window created with the parent HWND_MESSAGE (or none) is a hidden window
// that only receives messages.
//
// The object and its window are separate: destroying the window (DestroyWindow)
// leaves the object, with m_hWnd null, unless PostNcDestroy deletes it; deleting the
// object destroys a window that is still live.

#include "platform/afx/CString.h"
#include "platform/win/CCmdTarget.h"
#include "platform/win/Messages.h"

class CWnd;
class CWndPeer;

// Calls pWnd's window procedure for one message and keeps the message as the one
// Default() continues with.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)

 public:
  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }

  // The object of a live handle (every window here is one of ours), else null.
  static CWnd* FromHandle(HWND hWnd);
  static CWnd* FromHandlePermanent(HWND hWnd) { return FromHandle(hWnd); }

  // Creates the window: PreCreateWindow, a new handle, then WM_CREATE with the
  // CREATESTRUCT; a WM_CREATE result of -1 destroys it again. hWndParent null or
  // HWND_MESSAGE gives a top-level window; another parent must be live. FALSE when
  // the object already has a window, off the GUI thread, or when creation failed.
  virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                        int nWidth, int nHeight, HWND hWndParent, UINT_PTR nIDorHMenu, LPVOID lpParam = nullptr);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);

  // Sends WM_DESTROY, destroys the child windows, sends WM_NCDESTROY, stops the
  // window's timers, drops its queued messages, frees the handle and finally calls
  // PostNcDestroy. FALSE when there is no window (or it is already being destroyed).
  virtual BOOL DestroyWindow();

  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

  // Gives the window a look at a queued message before it is dispatched; TRUE when
  // the message was handled and must not be dispatched.
  virtual BOOL PreTranslateMessage(MSG* pMsg);

  // Offers pMsg to PreTranslateMessage of its window and of each parent up to and
  // including hWndStop.
  static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

  CWnd* GetParent() const;

  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Sends to the children (and with bDeep their children, parents first).
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);

  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
  BOOL KillTimer(UINT_PTR nIDEvent);

  // The default processing of the message now being handled.
  LRESULT Default();

  // ---- geometry, in screen pixels ----
  // These windows have no pixels of their own: the rectangle is the one given at
  // creation or by MoveWindow, and a widget-backed window overrides these to follow
  // its widget. The client area is the whole window.
  virtual void GetWindowRect(RECT* rect) const;
  virtual void GetClientRect(RECT* rect) const;
  void ClientToScreen(RECT* rect) const;
  virtual BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);

  // ---- shown windows ----
  // The widget layer's peer of a shown window (owned; deleted with the window); null
  // for a window that only receives messages, which keeps these states itself.
  CWndPeer* GetPeer() const { return m_pPeer; }
  void SetPeer(CWndPeer* pPeer);
  // Both answer whether the window was disabled (EnableWindow) or visible
  // (ShowWindow) before.
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  void SetWindowText(LPCTSTR lpszString);
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  // The window that had the focus before (null here: focus is not tracked across windows).
  CWnd* SetFocus();
  BOOL HasFocus() const;
  // The id of a child window (its control id); 0 for a top-level window.
  int GetDlgCtrlID() const { return m_nCtrlID; }
  int SetDlgCtrlID(int nID);

  // ---- the window's controls by id ----
  // The control with the id, null when there is none. A control nobody subclassed is a
  // child window object of the control's own class (CButton, CEdit ...) that lives
  // until this window is destroyed.
  CWnd* GetDlgItem(int nID) const;
  void SetDlgItemText(int nID, LPCTSTR lpszString);
  int GetDlgItemText(int nID, CString& rString) const;
  // The text as a number; *lpTrans FALSE (and 0) when it is not one.
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  // Checks nIDCheckButton and clears every other button from nIDFirstButton to
  // nIDLastButton.
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  // The checked button's id in the range, 0 when none is checked.
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
  // Takes over the control nID of pParent: from now on this object is the control's
  // window (PreSubclassWindow runs first). FALSE when there is no such control.
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  // A subclassing object sets itself up for its control here (hooks, styles).
  virtual void PreSubclassWindow();

 protected:
  // Dispatches one message: OnWndMsg, and DefWindowProc when nothing handled it.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Default processing: WM_CLOSE destroys the window; everything else gives 0.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Looks the message up in the message map (WM_COMMAND goes to OnCommand).
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // WM_COMMAND: id in LOWORD(wParam); the notification code in HIWORD(wParam) counts
  // only for a control (lParam its handle), menus and accelerators give CN_COMMAND.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // WM_NOTIFY: the NMHDR in lParam names the control (idFrom) and the code; routed to
  // an ON_NOTIFY entry, whose handler sets *pResult.
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Called after the window is gone; windows that own themselves delete this here.
  virtual void PostNcDestroy();

  // Reached through ON_WM_CREATE(), ON_WM_DESTROY(), ON_WM_CLOSE(), ON_WM_TIMER() in
  // a derived class's map; they continue with the default processing.
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg void OnTimer(UINT_PTR nIDEvent);

  friend LRESULT AfxCallWndProc(CWnd*, HWND, UINT, WPARAM, LPARAM);

  DECLARE_MESSAGE_MAP()

 private:
  bool m_bDestroying = false;
  RECT m_windowRect{0, 0, 0, 0};
  CWndPeer* m_pPeer = nullptr;  // owned
  int m_nCtrlID = 0;
  // The shown-window state of a window without a peer.
  bool m_bEnabled = true;
  bool m_bVisible = false;
  CString m_strText;
};
