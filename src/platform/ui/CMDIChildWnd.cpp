#include "platform/ui/CMDIChildWnd.h"

#include <QMdiArea>
#include <QWidget>

#include "platform/ui/CMDIFrameWnd.h"

CMDIChildWnd::CMDIChildWnd(CMDIFrameWnd* frame, const CString& title) : m_frame(frame) {
  m_window = frame->Client()->addSubWindow(new QWidget);
  m_window->setWindowTitle(QString::fromWCharArray(title.GetString()));
  m_window->setProperty("vtxChild", QVariant::fromValue<void*>(this));
  m_window->show();
}

CMDIChildWnd::~CMDIChildWnd() {
  if (!m_window) return;
  m_window->setProperty("vtxChild", QVariant::fromValue<void*>(nullptr));
  m_frame->Client()->removeSubWindow(m_window);
  delete m_window.data();
}

BOOL CMDIChildWnd::IsWindowVisible() const { return m_window && !m_window->isHidden() ? TRUE : FALSE; }

void CMDIChildWnd::ShowWindow(BOOL show) {
  if (m_window) m_window->setVisible(show != FALSE);
}

void CMDIChildWnd::MDIActivate() {
  if (m_window) m_frame->Client()->setActiveSubWindow(m_window);
}

void CMDIChildWnd::MDIMaximize() {
  if (m_window) m_window->showMaximized();
}

void CMDIChildWnd::MDIRestore() {
  if (m_window) m_window->showNormal();
}

BOOL CMDIChildWnd::IsZoomed() const { return m_window && m_window->isMaximized() ? TRUE : FALSE; }
