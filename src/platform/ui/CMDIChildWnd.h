#pragma once
// A child frame inside a CMDIFrameWnd's client area. The frame must outlive its
// children; the child's window is destroyed with the child.
#include <QPointer>
#include <QMdiSubWindow>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CMDIFrameWnd;

class CMDIChildWnd {
 public:
  CMDIChildWnd(CMDIFrameWnd* frame, const CString& title);
  virtual ~CMDIChildWnd();
  CMDIChildWnd(const CMDIChildWnd&) = delete;
  CMDIChildWnd& operator=(const CMDIChildWnd&) = delete;

  BOOL IsWindowVisible() const;
  void ShowWindow(BOOL show);
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();
  BOOL IsZoomed() const;

  CMDIFrameWnd* Frame() const { return m_frame; }
  QMdiSubWindow* Window() const { return m_window; }

 private:
  CMDIFrameWnd* m_frame;            // not owned
  QPointer<QMdiSubWindow> m_window; // owned; null once the client area destroyed it
};
