#pragma once
// The status window: the view bar docked at the bottom of the CAD and live-image child
// frame. Its one view, CStatusDisplayView, paints the active part program's status
// report, which belongs to the report view of a later folder: that view registers the
// painter.
#include <QAbstractScrollArea>
#include <functional>
#include <memory>

#include "core/settings/shell/ViewBar.h"

class QPainter;

// The status window's control id, and the bottom dock bar it starts on.
constexpr UINT ID_STATUS_WINDOW_BAR = 59428;

class CStatusDisplayView : public QAbstractScrollArea {
 public:
  // Paints the active program's status report; false when there is no report to paint.
  using StatusPainter = std::function<bool(QPainter& painter)>;
  static void SetStatusPainter(StatusPainter painter);

  explicit CStatusDisplayView(QWidget* parent = nullptr);
  // Scroll sizes 1000 by 1000 pixels.
  void OnInitialUpdate();
  void SetScrollSizes(SIZE total);
  SIZE GetTotalSize() const { return m_total; }
  QPoint GetScrollPosition() const;
  void ScrollToPosition(QPoint position);
  // The size the view lays itself out with: 101 by 101 when both sides are 100 or less.
  SIZE OnSize(int cx, int cy);
  SIZE LayoutSize() const { return m_layout; }
  void OnDraw(QPainter& painter);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void UpdateScrollBars();
  SIZE m_total = {};
  SIZE m_layout = {};
};

class CStatusWindow : public CViewBar {
 public:
  // Makes and docks the status window of `frame`, hidden; nullptr (after telling the
  // user) when it cannot be created.
  static std::unique_ptr<CStatusWindow> CreateFor(QMainWindow* frame);
  // Shows the failure message; replaced by tests.

  CStatusDisplayView* DisplayView() const { return m_view; }
  void SetDisplayView(CStatusDisplayView* view) { m_view = view; }
  // Invalidates and updates the display view at once.
  void Repaint();
  // `content` is the status content's rectangle; keeps its end in sight.
  void SetContentSize(const RECT& content);

 private:
  CStatusDisplayView* m_view = nullptr;  // owned by the bar's window
};
