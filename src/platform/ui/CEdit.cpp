#include "platform/ui/CEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ui/CDialog.h"

BOOL MessageBeep(UINT) {
  QApplication::beep();
  return TRUE;
}

// Hands each typed character to the control's OnChar before the line edit sees it.
class CEditFilter : public QObject {
 public:
  explicit CEditFilter(CEdit* owner) : m_owner(owner) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.size() != 1 || !text[0].isPrint()) return false;
    return !m_owner->OnChar(static_cast<wchar_t>(text[0].unicode()));
  }

 private:
  CEdit* m_owner;
};

CEdit::CEdit() = default;

CEdit::~CEdit() { DestroyWindow(); }

BOOL CEdit::Create(DWORD, const RECT& rect, QWidget* parent, UINT id) {
  AfxEnsureWidgetsApplication();
  DestroyWindow();
  m_edit = new QLineEdit(parent);
  m_filter = new CEditFilter(this);
  m_edit->installEventFilter(m_filter);
  // A parent window may delete the box first.
  QObject::connect(m_edit, &QObject::destroyed, m_filter, [this] { m_edit = nullptr; });
  m_id = id;
  MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  if (parent) m_edit->show();
  return TRUE;
}

void CEdit::DestroyWindow() {
  delete m_edit;
  m_edit = nullptr;
  delete m_filter;
  m_filter = nullptr;
}

void CEdit::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  if (!m_edit) return;
  m_edit->setGeometry(x, y, width < 0 ? 0 : width, height < 0 ? 0 : height);
  if (repaint) m_edit->update();
}

void CEdit::GetWindowRect(RECT* rect) const {
  if (!rect) return;
  *rect = RECT{};
  if (!m_edit) return;
  const QRect g = m_edit->geometry();
  *rect = RECT{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

void CEdit::SetWindowText(const CString& text) {
  if (m_edit) m_edit->setText(QString::fromWCharArray(text.GetString()));
}

CString CEdit::GetWindowText() const {
  return m_edit ? CString(m_edit->text().toStdWString().c_str()) : CString();
}

void CEdit::GetSel(int& start, int& end) const {
  start = end = 0;
  if (!m_edit) return;
  if (m_edit->hasSelectedText()) {
    start = m_edit->selectionStart();
    end = m_edit->selectionEnd();
  } else {
    start = end = m_edit->cursorPosition();
  }
}

void CEdit::SetSel(int start, int end) {
  if (!m_edit) return;
  const int length = static_cast<int>(m_edit->text().size());
  start = start < 0 ? 0 : (start > length ? length : start);
  end = end < 0 ? length : (end > length ? length : end);
  if (start == end)
    m_edit->setCursorPosition(start);
  else
    m_edit->setSelection(start, end - start);
}

void CEdit::ScrollCaret() {
  // The line edit keeps its caret in view itself; moving the caret to where it is
  // makes it lay the text out again.
  if (m_edit) m_edit->update();
}

int CEdit::GetFirstVisibleChar() const {
  if (!m_edit) return 0;
  // The character at the left edge of the text area.
  const QRect area = m_edit->contentsRect();
  return m_edit->cursorPositionAt(QPoint(area.left() + 3, area.center().y()));
}

void CEdit::SendChar(wchar_t c) {
  if (!m_edit) return;
  const QString text(QChar(static_cast<char16_t>(c)));
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
  QApplication::sendEvent(m_edit, &press);
}
