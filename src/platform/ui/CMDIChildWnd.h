#pragma once
// A child frame inside a CMDIFrameWnd's client area. The frame must outlive its
// children; the child's window is destroyed with the child. Closing the child's Qt
// window sends WM_CLOSE to the child's window procedure when it has a window of the
// message system (Create), and otherwise hides it. Commands routed to the child go to
// its own map, then to its active view.
#include <QPointer>
#include <QMdiSubWindow>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"
#include "platform/win/CWnd.h"

class CMDIFrameWnd;
class QWidget;

class CMDIChildWnd : public CWnd {
 public:
  CMDIChildWnd(CMDIFrameWnd* frame, const CString& title);
  ~CMDIChildWnd() override;
  CMDIChildWnd(const CMDIChildWnd&) = delete;
  CMDIChildWnd& operator=(const CMDIChildWnd&) = delete;

  // Makes the child a window of the message system, a child of the frame's window.
  BOOL Create();

  BOOL IsWindowVisible() const;
  void ShowWindow(BOOL show);
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();
  BOOL IsZoomed() const;
  BOOL IsIconic() const;
  void SetWindowText(const CString& title);
  CString GetWindowText() const;

  // The widget that fills the child (owned by the child's window from then on).
  void SetClientWidget(QWidget* widget);
  QWidget* ClientWidget() const;

  // The view that commands reach after the child itself (not owned; null none).
  void SetActiveView(CCmdTarget* view) { m_pActiveView = view; }
  CCmdTarget* GetActiveView() const { return m_pActiveView; }
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  CMDIFrameWnd* Frame() const { return m_frame; }
  QMdiSubWindow* Window() const { return m_window; }

 protected:
  // WM_CLOSE without a handler of the derived class: the window is hidden, the object
  // stays (its owner deletes it).
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  DECLARE_MESSAGE_MAP()

 private:
  friend class CChildQtWindow;
  CMDIFrameWnd* m_frame;            // not owned
  QPointer<QMdiSubWindow> m_window; // owned; null once the client area destroyed it
  CCmdTarget* m_pActiveView = nullptr;  // not owned
};
