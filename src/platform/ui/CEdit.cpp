#include "platform/ui/CEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/ui/WidgetPeer.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL MessageBeep(UINT) {
  QApplication::beep();
  return TRUE;
}

namespace {

// Hands each typed character to the control's OnChar before the edit sees it.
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

QPlainTextEdit* Lines(const CWnd* w) { return qobject_cast<QPlainTextEdit*>(AfxGetWidget(w)); }

}  // namespace

CEdit::CEdit() = default;

CEdit::~CEdit() { DestroyWindow(); }

QLineEdit* CEdit::Window() const { return qobject_cast<QLineEdit*>(AfxGetWidget(this)); }

void CEdit::InstallFilter() {
  if (QWidget* w = AfxGetWidget(this)) {
    m_filter = std::make_unique<CEditFilter>(this);
    w->installEventFilter(m_filter.get());
  }
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* pParentWnd, UINT id) {
  if (pParentWnd && !AfxGetWidget(pParentWnd)) return FALSE;
  AfxEnsureWidgetsApplication();
  DestroyWindow();
  if (!CreateEx(0, L"EDIT", L"", style, rect, pParentWnd, id)) return FALSE;
  auto* edit = new QLineEdit(AfxGetWidget(pParentWnd));
  AfxAttachWidget(this, edit, true);
  InstallFilter();
  CWnd::MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  if (pParentWnd) edit->show();
  return TRUE;
}

BOOL CEdit::Create(DWORD style, const RECT& rect, QWidget* parent, UINT id) {
  AfxEnsureWidgetsApplication();
  DestroyWindow();
  if (!CreateEx(0, L"EDIT", L"", style, rect, nullptr, id)) return FALSE;
  SetDlgCtrlID(static_cast<int>(id));
  auto* edit = new QLineEdit(parent);
  AfxAttachWidget(this, edit, true);
  InstallFilter();
  CWnd::MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  if (parent) edit->show();
  return TRUE;
}

BOOL CEdit::DestroyWindow() {
  const BOOL destroyed = m_hWnd != nullptr ? CWnd::DestroyWindow() : FALSE;
  m_filter.reset();
  return destroyed;
}

void CEdit::PreSubclassWindow() { InstallFilter(); }

void CEdit::GetWindowRect(RECT* rect) const {
  if (!rect) return;
  *rect = RECT{};
  QWidget* w = AfxGetWidget(this);
  if (!w) return;
  const QRect g = w->geometry();
  *rect = RECT{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

void CEdit::GetSel(int& start, int& end) const {
  start = end = 0;
  if (QLineEdit* e = Window()) {
    if (e->hasSelectedText()) {
      start = e->selectionStart();
      end = e->selectionEnd();
    } else {
      start = end = e->cursorPosition();
    }
  } else if (QPlainTextEdit* p = Lines(this)) {
    start = p->textCursor().selectionStart();
    end = p->textCursor().selectionEnd();
  }
}

void CEdit::SetSel(int start, int end, BOOL) {
  if (QLineEdit* e = Window()) {
    const int length = static_cast<int>(e->text().size());
    start = start < 0 ? 0 : (start > length ? length : start);
    end = end < 0 ? length : (end > length ? length : end);
    if (start == end) e->setCursorPosition(start);
    else e->setSelection(start, end - start);
  } else if (QPlainTextEdit* p = Lines(this)) {
    const int length = static_cast<int>(p->toPlainText().size());
    start = start < 0 ? 0 : (start > length ? length : start);
    end = end < 0 ? length : (end > length ? length : end);
    QTextCursor cursor = p->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    p->setTextCursor(cursor);
  }
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL) {
  const QString text = AfxQ(CString(lpszNewText ? lpszNewText : L""));
  if (QLineEdit* e = Window()) e->insert(text);
  else if (QPlainTextEdit* p = Lines(this)) p->insertPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void CEdit::ScrollCaret() {
  // The edit keeps its caret in view itself; a repaint lays the text out again.
  if (QLineEdit* e = Window()) e->update();
  else if (QPlainTextEdit* p = Lines(this)) p->ensureCursorVisible();
}

int CEdit::GetFirstVisibleChar() const {
  QLineEdit* e = Window();
  if (!e) return 0;
  // The character at the left edge of the text area.
  const QRect area = e->contentsRect();
  return e->cursorPositionAt(QPoint(area.left() + 3, area.center().y()));
}

void CEdit::SetLimitText(UINT nMax) {
  if (QLineEdit* e = Window()) e->setMaxLength(nMax == 0 ? 32767 : static_cast<int>(nMax));
}

UINT CEdit::GetLimitText() const {
  QLineEdit* e = Window();
  return e ? static_cast<UINT>(e->maxLength()) : 0;
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
  if (QLineEdit* e = Window()) e->setReadOnly(bReadOnly != FALSE);
  else if (QPlainTextEdit* p = Lines(this)) p->setReadOnly(bReadOnly != FALSE);
  else return FALSE;
  return TRUE;
}

int CEdit::GetLineCount() const {
  if (QPlainTextEdit* p = Lines(this)) return p->blockCount();
  return AfxGetWidget(this) ? 1 : 0;
}

void CEdit::SendChar(wchar_t c) {
  QWidget* w = AfxGetWidget(this);
  if (!w) return;
  const QString text(QChar(static_cast<char16_t>(c)));
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
}
