#pragma once
// The widget of an edit window: paints its rows with QPainter (fixed-pitch fonts, field
// colours, the margin of marks, the selection and a caret), turns keys, the mouse and the
// scroll bars into the window's operations, and runs its timers.
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QRect>

class CEditWin;

class CEditWinView : public QAbstractScrollArea {
 public:
  CEditWinView(CEditWin* window, QWidget* parent);
  ~CEditWinView() override;

  CEditWin* Window() const { return m_window; }
  // The window goes away first: nothing is reached through it afterwards.
  void Detach() { m_window = nullptr; }

  void RequestPaint();
  void SyncScrollBars();
  void PlaceCaret(bool shown, int x, int y, int height, int width);
  void CursorMoved();
  // The queued command-text updates are applied once the current event is done.
  void ScheduleTextUpdates();
  QRect CaretRect() const { return m_caretShown ? m_caret : QRect(); }
  // One key as the keyboard gives it; false when the window did nothing with it.
  bool HandleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void MoveVertically(int rows, bool extend);
  void MoveHorizontally(int columns, bool extend);
  void ExtendOrClear(bool extend, int oldRow, int oldColumn);

  CEditWin* m_window;  // not owned: the window owns this widget's life when it has no parent
  QRect m_caret;
  bool m_caretShown = false;
  bool m_caretOn = true;
  bool m_syncing = false;
  bool m_dragging = false;
  QBasicTimer m_blink;
  QBasicTimer m_updates;
};
