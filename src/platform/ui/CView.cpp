#include "platform/ui/CView.h"

#include <QWidget>

#include "platform/ui/CDocument.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::~CView() {
  AttachDocument(nullptr);
  if (m_ownsWidget && m_widget) delete m_widget.data();
}

void CView::AttachDocument(CDocument* document) {
  if (m_pDocument) m_pDocument->RemoveView(this);
  m_pDocument = document;
  if (m_pDocument) m_pDocument->AddView(this);
}

void CView::SetWidget(QWidget* widget, bool owned) {
  m_widget = widget;
  m_ownsWidget = owned;
}

void CView::PostNcDestroy() {
  AttachDocument(nullptr);
  CWnd::PostNcDestroy();
}

void CView::GetClientRect(RECT* rect) const {
  if (!rect) return;
  if (!m_widget) {
    CWnd::GetClientRect(rect);
    return;
  }
  *rect = RECT{0, 0, m_widget->width(), m_widget->height()};
}

void CView::GetWindowRect(RECT* rect) const {
  if (!rect) return;
  if (!m_widget) {
    CWnd::GetWindowRect(rect);
    return;
  }
  const QPoint at = m_widget->mapToGlobal(QPoint(0, 0));
  *rect = RECT{at.x(), at.y(), at.x() + m_widget->width(), at.y() + m_widget->height()};
}
