#include "platform/ui/CComboBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/ui/WidgetPeer.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

QComboBox* Box(const CWnd* w) { return qobject_cast<QComboBox*>(AfxGetWidget(w)); }

// Qt selects the first entry added to an empty drop list; the real control selects none.
void KeepNoSelection(QComboBox* c, int before) {
  if (before < 0 && c->currentIndex() >= 0) c->setCurrentIndex(-1);
}

int Find(const QComboBox* c, int start, const CString& text, bool exact) {
  if (!c || c->count() == 0) return CB_ERR;
  const QString q = AfxQ(text);
  const int n = c->count();
  const int first = start < 0 || start >= n ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    const QString item = c->itemText(i);
    if (exact ? item.compare(q, Qt::CaseInsensitive) == 0 : item.startsWith(q, Qt::CaseInsensitive)) return i;
  }
  return CB_ERR;
}

}  // namespace

int CComboBox::AddString(LPCTSTR lpszString) { return InsertString(-1, lpszString); }

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString) {
  QComboBox* c = Box(this);
  if (!c || nIndex > c->count()) return CB_ERR;
  const QSignalBlocker block(c);
  const int before = c->currentIndex();
  const int at = nIndex < 0 ? c->count() : nIndex;
  c->insertItem(at, AfxQ(CString(lpszString ? lpszString : L"")), QVariant::fromValue<qulonglong>(0));
  KeepNoSelection(c, before);
  return at;
}

int CComboBox::DeleteString(UINT nIndex) {
  QComboBox* c = Box(this);
  if (!c || static_cast<int>(nIndex) >= c->count()) return CB_ERR;
  const QSignalBlocker block(c);
  const int before = c->currentIndex();
  c->removeItem(static_cast<int>(nIndex));
  // Deleting the selected entry leaves none selected.
  if (before == static_cast<int>(nIndex)) c->setCurrentIndex(-1);
  return c->count();
}

void CComboBox::ResetContent() {
  if (QComboBox* c = Box(this)) {
    const QSignalBlocker block(c);
    c->clear();
  }
}

int CComboBox::GetCount() const { return Box(this) ? Box(this)->count() : CB_ERR; }

int CComboBox::GetCurSel() const { return Box(this) ? Box(this)->currentIndex() : CB_ERR; }

int CComboBox::SetCurSel(int nSelect) {
  QComboBox* c = Box(this);
  if (!c) return CB_ERR;
  const QSignalBlocker block(c);
  if (nSelect < 0 || nSelect >= c->count()) {
    c->setCurrentIndex(-1);
    return CB_ERR;
  }
  c->setCurrentIndex(nSelect);
  return nSelect;
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  QComboBox* c = Box(this);
  rString = c && nIndex >= 0 && nIndex < c->count() ? AfxC(c->itemText(nIndex)) : CString();
}

int CComboBox::GetLBTextLen(int nIndex) const {
  QComboBox* c = Box(this);
  return c && nIndex >= 0 && nIndex < c->count() ? static_cast<int>(c->itemText(nIndex).size()) : CB_ERR;
}

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const {
  return Find(Box(this), nStartAfter, CString(lpszString ? lpszString : L""), false);
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  return Find(Box(this), nIndexStart, CString(lpszFind ? lpszFind : L""), true);
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString) {
  const int found = FindString(nStartAfter, lpszString);
  if (found != CB_ERR) SetCurSel(found);
  return found;
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  QComboBox* c = Box(this);
  if (!c || nIndex < 0 || nIndex >= c->count()) return CB_ERR;
  c->setItemData(nIndex, QVariant::fromValue<qulonglong>(dwItemData));
  return 0;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  QComboBox* c = Box(this);
  if (!c || nIndex < 0 || nIndex >= c->count()) return static_cast<DWORD_PTR>(CB_ERR);
  return static_cast<DWORD_PTR>(c->itemData(nIndex).toULongLong());
}

BOOL CComboBox::LimitText(int nMaxChars) {
  QComboBox* c = Box(this);
  if (!c || !c->lineEdit()) return FALSE;
  c->lineEdit()->setMaxLength(nMaxChars <= 0 ? 32767 : nMaxChars);
  return TRUE;
}
