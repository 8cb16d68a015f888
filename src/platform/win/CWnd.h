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

#include "platform/win/CCmdTarget.h"
#include "platform/win/Messages.h"

class CWnd;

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
};
