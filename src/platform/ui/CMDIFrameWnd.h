#pragma once
// A frame window whose client area holds child frames (CMDIChildWnd), on QMdiArea.
class QMainWindow;
class QMdiArea;
class CMDIChildWnd;

class CMDIFrameWnd {
 public:
  CMDIFrameWnd();
  virtual ~CMDIFrameWnd();
  CMDIFrameWnd(const CMDIFrameWnd&) = delete;
  CMDIFrameWnd& operator=(const CMDIFrameWnd&) = delete;

  // The active child frame, null when none; `maximized` (when given) tells whether it
  // is maximized.
  CMDIChildWnd* MDIGetActive(bool* maximized = nullptr) const;

  QMainWindow* Window() const { return m_window; }
  QMdiArea* Client() const { return m_client; }

 private:
  QMainWindow* m_window;  // owned
  QMdiArea* m_client;     // owned by the window
};
