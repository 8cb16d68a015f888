#include "platform/ui/CMDIChildWnd.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QWidget>

#include "platform/ui/CMDIFrameWnd.h"

BEGIN_MESSAGE_MAP(CMDIChildWnd, CWnd)
END_MESSAGE_MAP()

// The Qt side of a child frame: a close request goes to the window procedure.
class CChildQtWindow : public QMdiSubWindow {
 public:
  explicit CChildQtWindow(CMDIChildWnd* owner) : m_owner(owner) {}
  void Forget() { m_owner = nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (!m_owner) return;
    if (m_owner->m_hWnd) m_owner->SendMessage(WM_CLOSE);
    else hide();
  }

 private:
  CMDIChildWnd* m_owner;  // not owned; cleared when the child goes
};

CMDIChildWnd::CMDIChildWnd(CMDIFrameWnd* frame, const CString& title) : m_frame(frame) {
  auto* window = new CChildQtWindow(this);
  window->setWidget(new QWidget);
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  m_window = window;
  frame->Client()->addSubWindow(window);
  m_window->setWindowTitle(QString::fromWCharArray(title.GetString()));
  m_window->setProperty("vtxChild", QVariant::fromValue<void*>(this));
  m_window->show();
}

CMDIChildWnd::~CMDIChildWnd() {
  if (m_hWnd) DestroyWindow();
  if (!m_window) return;
  static_cast<CChildQtWindow*>(m_window.data())->Forget();
  m_window->setProperty("vtxChild", QVariant::fromValue<void*>(nullptr));
  m_frame->Client()->removeSubWindow(m_window);
  delete m_window.data();
}

BOOL CMDIChildWnd::Create() {
  const RECT rect{0, 0, m_window ? m_window->width() : 0, m_window ? m_window->height() : 0};
  return CreateEx(0, nullptr, nullptr, 0, rect, m_frame, 0);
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
BOOL CMDIChildWnd::IsIconic() const { return m_window && m_window->isMinimized() ? TRUE : FALSE; }

void CMDIChildWnd::SetWindowText(const CString& title) {
  if (m_window) m_window->setWindowTitle(QString::fromWCharArray(title.GetString()));
}

CString CMDIChildWnd::GetWindowText() const {
  return m_window ? CString(m_window->windowTitle().toStdWString().c_str()) : CString();
}

void CMDIChildWnd::SetClientWidget(QWidget* widget) {
  if (!m_window || !widget) return;
  QWidget* old = m_window->widget();
  m_window->setWidget(widget);
  if (old && old != widget) old->deleteLater();
}

QWidget* CMDIChildWnd::ClientWidget() const { return m_window ? m_window->widget() : nullptr; }

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pActiveView && m_pActiveView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    if (m_window) m_window->hide();
    return 0;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}
