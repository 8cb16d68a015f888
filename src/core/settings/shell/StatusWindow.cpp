#include "core/settings/shell/StatusWindow.h"

#include "core/settings/ShellServices.h"
#include <QDockWidget>
#include <QMainWindow>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "core/helpers/MessageBox.h"

namespace {

CStatusDisplayView::StatusPainter& Painter() {
  static CStatusDisplayView::StatusPainter painter;
  return painter;
}

int ShowFailureBox(const CString& text) { return VTXMessageBox(nullptr, text.GetString(), L"", MB_OK); }

const wchar_t* const kTitle = L"Status Window";
const wchar_t* const kViewClass = L"CStatusDisplayView";

}  // namespace

void CStatusDisplayView::SetStatusPainter(StatusPainter painter) { Painter() = std::move(painter); }

CStatusDisplayView::CStatusDisplayView(QWidget* parent) : QAbstractScrollArea(parent) {}

void CStatusDisplayView::OnInitialUpdate() { SetScrollSizes(SIZE{1000, 1000}); }

void CStatusDisplayView::SetScrollSizes(SIZE total) {
  m_total = SIZE{std::max<LONG>(total.cx, 0), std::max<LONG>(total.cy, 0)};
  UpdateScrollBars();
}

void CStatusDisplayView::UpdateScrollBars() {
  const QSize page = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(m_total.cx) - page.width()));
  horizontalScrollBar()->setPageStep(page.width());
  verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(m_total.cy) - page.height()));
  verticalScrollBar()->setPageStep(page.height());
}

QPoint CStatusDisplayView::GetScrollPosition() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CStatusDisplayView::ScrollToPosition(QPoint position) {
  horizontalScrollBar()->setValue(position.x());
  verticalScrollBar()->setValue(position.y());
}

SIZE CStatusDisplayView::OnSize(int cx, int cy) {
  // A view squeezed to almost nothing still lays out a usable page.
  m_layout = cx <= 100 && cy <= 100 ? SIZE{101, 101} : SIZE{cx, cy};
  UpdateScrollBars();
  return m_layout;
}

void CStatusDisplayView::OnDraw(QPainter& painter) {
  painter.fillRect(viewport()->rect(), Qt::white);
  if (Painter()) Painter()(painter);
}

void CStatusDisplayView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.translate(-GetScrollPosition());
  OnDraw(painter);
}

void CStatusDisplayView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  OnSize(event->size().width(), event->size().height());
}

void CStatusDisplayView::scrollContentsBy(int, int) {
  // The report paints at absolute positions: redraw it all rather than shift pixels.
  viewport()->update();
}


std::unique_ptr<CStatusWindow> CStatusWindow::CreateFor(QMainWindow* frame) {
  CViewBar::RegisterViewClass(kViewClass, [](QWidget* parent) { return new CStatusDisplayView(parent); });
  auto bar = std::make_unique<CStatusWindow>();
  if (!bar->Create(frame, kViewClass, kTitle, ID_STATUS_WINDOW_BAR) || bar->AddView(kViewClass, kTitle) != 0) {
    ShellServices().statusWindow.ShowFailure(L"Failed to Create Docking Status View Bar");
    return nullptr;
  }
  bar->Window()->setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
  auto* view = static_cast<CStatusDisplayView*>(bar->ShownWindow());
  view->OnInitialUpdate();
  bar->SetDisplayView(view);
  bar->DockTo(AFX_IDW_DOCKBAR_BOTTOM);
  bar->ToggleHide();
  return bar;
}

void CStatusWindow::Repaint() {
  if (!m_view) return;
  m_view->viewport()->repaint();
}

void CStatusWindow::SetContentSize(const RECT& content) {
  if (!m_view) return;
  m_view->SetScrollSizes(SIZE{content.right - content.left, content.bottom - content.top});
  if (m_view->verticalScrollBar()->maximum() > 0)
    m_view->ScrollToPosition(QPoint(m_view->GetScrollPosition().x(), static_cast<int>(content.bottom) - 20));
}


namespace {
const bool kShellRegistered = [] {
  ShellServices().statusWindow.ShowFailure = ShowFailureBox;
  return true;
}();
}  // namespace
