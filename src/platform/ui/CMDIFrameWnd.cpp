#include "platform/ui/CMDIFrameWnd.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/ui/CDialog.h"

CMDIFrameWnd::CMDIFrameWnd() {
  AfxEnsureWidgetsApplication();
  m_window = new QMainWindow;
  m_client = new QMdiArea(m_window);
  m_window->setCentralWidget(m_client);
}

CMDIFrameWnd::~CMDIFrameWnd() { delete m_window; }

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(bool* maximized) const {
  // The current child, whether or not the frame itself has the focus.
  QMdiSubWindow* sub = m_client->currentSubWindow();
  auto* child = sub ? static_cast<CMDIChildWnd*>(sub->property("vtxChild").value<void*>()) : nullptr;
  if (maximized) *maximized = sub && sub->isMaximized();
  return child;
}
