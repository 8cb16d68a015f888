#pragma once
// A frame window whose client area holds child frames (CMDIChildWnd), on QMainWindow
// with a QMdiArea. The object is a window of the message system once created
// (LoadFrame): the Qt window's close request arrives as WM_CLOSE, resizing as WM_SIZE,
// the first paint as WM_PAINT, and menu items and toolbar buttons as WM_COMMAND with
// their command id. Before a menu opens, each item asks the routing for its state
// (CN_UPDATE_COMMAND_UI). Commands go to the frame's map first, then to the active
// child frame. Destroying the main window of the application ends the event loop.
#include <QWidget>

#include "platform/afx/CString.h"
#include "platform/win/CWnd.h"

class QMainWindow;
class QMdiArea;
class QMenu;
class CMDIChildWnd;
class CMenu;
class CStatusBar;
class CToolBar;

class CMDIFrameWnd : public CWnd {
 public:
  CMDIFrameWnd();
  ~CMDIFrameWnd() override;
  CMDIFrameWnd(const CMDIFrameWnd&) = delete;
  CMDIFrameWnd& operator=(const CMDIFrameWnd&) = delete;

  // Creates the frame's window (WM_CREATE runs OnCreate); the Qt window stays hidden
  // until ShowWindow. FALSE when creation failed.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = 0, CWnd* pParentWnd = nullptr);

  // SW_HIDE 0, SW_SHOWNORMAL 1, SW_SHOWMINIMIZED 2, SW_SHOWMAXIMIZED 3 ...; answers
  // whether the window was visible before.
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  void SetWindowText(const CString& text);
  CString GetWindowText() const;
  void GetWindowRect(RECT* rect) const override;
  void GetClientRect(RECT* rect) const override;
  BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) override;

  // The menu shown in the menu bar (not owned; null shows none). Its popups become
  // the bar's menus.
  void SetMenu(CMenu* menu);
  CMenu* GetMenu() const { return m_menu; }
  // Adds the toolbar (not owned; the frame takes its Qt window as a child) at the top
  // of the frame, on a new row when `newRow`.
  void AddToolBar(CToolBar* bar, bool newRow = false);
  // The status bar (not owned) at the bottom of the frame.
  void SetStatusBar(CStatusBar* bar);

  // The active child frame, null when none; `maximized` (when given) tells whether it
  // is maximized.
  CMDIChildWnd* MDIGetActive(bool* maximized = nullptr) const;
  void MDIActivate(CMDIChildWnd* child);
  void MDINext();
  void MDICascade();
  void MDITile();
  // Every child frame in creation order.
  std::vector<CMDIChildWnd*> MDIChildren() const;

  // Runs the update handlers of every item of the menu (and its submenus) through
  // the frame's routing, as happens before the menu opens.
  void UpdateMenuItems(QMenu* menu);
  // Runs the update handlers of every button of the toolbar.
  void UpdateToolBarButtons(CToolBar* bar);

  // Frame first, then the active child frame (and its view).
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  QMainWindow* Window() const { return m_window; }
  QMdiArea* Client() const { return m_client; }

 protected:
  void PostNcDestroy() override;
  // The Qt window was asked to close (a person closed it): WM_CLOSE.
  virtual void OnCloseRequest();

  DECLARE_MESSAGE_MAP()

 private:
  friend class CFrameQtWindow;
  QMainWindow* m_window;      // owned
  QMdiArea* m_client;         // owned by the window
  CMenu* m_menu = nullptr;    // not owned
  bool m_bPainted = false;
};
