#include "platform/ui/CControlBar.h"

#include <QMainWindow>

namespace {

Qt::DockWidgetArea AreaOf(int dockBarId) {
  switch (dockBarId) {
    case AFX_IDW_DOCKBAR_LEFT: return Qt::LeftDockWidgetArea;
    case AFX_IDW_DOCKBAR_RIGHT: return Qt::RightDockWidgetArea;
    case AFX_IDW_DOCKBAR_BOTTOM: return Qt::BottomDockWidgetArea;
    default: return Qt::TopDockWidgetArea;
  }
}

}  // namespace

CControlBar::~CControlBar() { delete m_bar.data(); }

BOOL CControlBar::Create(QMainWindow* frame, const CString& title, UINT id) {
  if (!frame || m_bar) return FALSE;
  m_frame = frame;
  m_id = id;
  m_bar = new QDockWidget(QString::fromWCharArray(title.GetString()), frame);
  frame->addDockWidget(Qt::TopDockWidgetArea, m_bar);
  return TRUE;
}

void CControlBar::SetWindowText(const CString& title) {
  if (m_bar) m_bar->setWindowTitle(QString::fromWCharArray(title.GetString()));
}

void CControlBar::DockTo(int dockBarId, const RECT* rect) {
  if (!m_bar) return;
  m_bar->setFloating(false);
  m_frame->addDockWidget(AreaOf(dockBarId), m_bar);
  if (rect) m_bar->resize(static_cast<int>(rect->right - rect->left), static_cast<int>(rect->bottom - rect->top));
}

void CControlBar::Float(const RECT& rect) {
  if (!m_bar) return;
  m_bar->setFloating(true);
  m_bar->setGeometry(static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right - rect.left),
                     static_cast<int>(rect.bottom - rect.top));
}

BOOL CControlBar::IsFloating() const { return m_bar && m_bar->isFloating() ? TRUE : FALSE; }

int CControlBar::GetDockBarId() const {
  if (!m_bar || m_bar->isFloating()) return 0;
  switch (m_frame->dockWidgetArea(m_bar)) {
    case Qt::LeftDockWidgetArea: return AFX_IDW_DOCKBAR_LEFT;
    case Qt::RightDockWidgetArea: return AFX_IDW_DOCKBAR_RIGHT;
    case Qt::BottomDockWidgetArea: return AFX_IDW_DOCKBAR_BOTTOM;
    default: return AFX_IDW_DOCKBAR_TOP;
  }
}

void CControlBar::GetWindowRect(RECT* rect) const {
  if (!rect) return;
  *rect = RECT{};
  if (!m_bar) return;
  const QPoint topLeft = m_bar->isFloating() ? m_bar->pos() : m_bar->mapToGlobal(QPoint(0, 0));
  rect->left = topLeft.x();
  rect->top = topLeft.y();
  rect->right = topLeft.x() + m_bar->width();
  rect->bottom = topLeft.y() + m_bar->height();
}

void CControlBar::ShowBar(BOOL show) {
  if (m_bar) m_bar->setVisible(show != FALSE);
}

BOOL CControlBar::IsBarVisible() const { return m_bar && !m_bar->isHidden() ? TRUE : FALSE; }
