#include "platform/ui/CListBox.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "platform/ui/ListPickOrder.h"
#include "platform/ui/WidgetPeer.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

namespace {

// Marks a list whose entries carry check boxes.
const char kCheckList[] = "vtxCheckList";

QListWidget* List(const CWnd* w) { return qobject_cast<QListWidget*>(AfxGetWidget(w)); }

bool Multiple(const QListWidget* l) {
  const auto mode = l->selectionMode();
  return mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection;
}

bool InRange(const QListWidget* l, int i) { return l && i >= 0 && i < l->count(); }

int Find(const QListWidget* l, int start, LPCTSTR text, bool exact) {
  if (!l || l->count() == 0) return LB_ERR;
  const QString q = AfxQ(CString(text ? text : L""));
  const int n = l->count();
  const int first = start < 0 || start >= n ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    const QString item = l->item(i)->text();
    if (exact ? item.compare(q, Qt::CaseInsensitive) == 0 : item.startsWith(q, Qt::CaseInsensitive)) return i;
  }
  return LB_ERR;
}

}  // namespace

int CListBox::AddString(LPCTSTR lpszItem) { return InsertString(-1, lpszItem); }

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem) {
  QListWidget* l = List(this);
  if (!l || nIndex > l->count()) return LB_ERR;
  const QSignalBlocker block(l);
  const int at = nIndex < 0 ? l->count() : nIndex;
  auto* item = new QListWidgetItem(AfxQ(CString(lpszItem ? lpszItem : L"")));
  item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(0));
  if (l->property(kCheckList).toBool()) {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  l->insertItem(at, item);
  return at;
}

int CListBox::DeleteString(UINT nIndex) {
  QListWidget* l = List(this);
  if (!InRange(l, static_cast<int>(nIndex))) return LB_ERR;
  const QSignalBlocker block(l);
  delete l->takeItem(static_cast<int>(nIndex));
  return l->count();
}

void CListBox::ResetContent() {
  if (QListWidget* l = List(this)) {
    const QSignalBlocker block(l);
    l->clear();
  }
}

int CListBox::GetCount() const { return List(this) ? List(this)->count() : LB_ERR; }

int CListBox::GetCurSel() const {
  QListWidget* l = List(this);
  if (!l) return LB_ERR;
  if (Multiple(l)) return l->currentRow();
  const QList<QListWidgetItem*> selected = l->selectedItems();
  return selected.isEmpty() ? LB_ERR : l->row(selected.first());
}

int CListBox::SetCurSel(int nSelect) {
  QListWidget* l = List(this);
  if (!l || Multiple(l)) return LB_ERR;
  const QSignalBlocker block(l);
  if (!InRange(l, nSelect)) {
    l->clearSelection();
    l->setCurrentRow(-1);
    return nSelect == -1 ? 0 : LB_ERR;
  }
  l->setCurrentRow(nSelect, QItemSelectionModel::ClearAndSelect);
  return nSelect;
}

int CListBox::GetText(int nIndex, CString& rString) const {
  QListWidget* l = List(this);
  if (!InRange(l, nIndex)) {
    rString.Empty();
    return LB_ERR;
  }
  rString = AfxC(l->item(nIndex)->text());
  return rString.GetLength();
}

int CListBox::GetTextLen(int nIndex) const {
  QListWidget* l = List(this);
  return InRange(l, nIndex) ? static_cast<int>(l->item(nIndex)->text().size()) : LB_ERR;
}

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const { return Find(List(this), nStartAfter, lpszItem, false); }

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  return Find(List(this), nIndexStart, lpszFind, true);
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem) {
  const int found = FindString(nStartAfter, lpszItem);
  if (found != LB_ERR) SetCurSel(found);
  return found;
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  QListWidget* l = List(this);
  if (!InRange(l, nIndex)) return LB_ERR;
  const QSignalBlocker block(l);
  l->item(nIndex)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(dwItemData));
  return 0;
}

DWORD_PTR CListBox::GetItemData(int nIndex) const {
  QListWidget* l = List(this);
  if (!InRange(l, nIndex)) return static_cast<DWORD_PTR>(LB_ERR);
  return static_cast<DWORD_PTR>(l->item(nIndex)->data(Qt::UserRole).toULongLong());
}

int CListBox::GetTopIndex() const {
  QListWidget* l = List(this);
  if (!l || l->count() == 0) return 0;
  QListWidgetItem* top = l->itemAt(1, 1);
  return top ? l->row(top) : 0;
}

int CListBox::SetTopIndex(int nIndex) {
  QListWidget* l = List(this);
  if (!InRange(l, nIndex)) return LB_ERR;
  l->scrollToItem(l->item(nIndex), QAbstractItemView::PositionAtTop);
  return 0;
}

int CListBox::GetSel(int nIndex) const {
  QListWidget* l = List(this);
  if (!InRange(l, nIndex)) return LB_ERR;
  return l->item(nIndex)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int nIndex, BOOL bSelect) {
  QListWidget* l = List(this);
  if (!l || !Multiple(l) || (nIndex != -1 && !InRange(l, nIndex))) return LB_ERR;
  const QSignalBlocker block(l);
  if (nIndex == -1) {
    for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(bSelect != FALSE);
  } else {
    l->item(nIndex)->setSelected(bSelect != FALSE);
  }
  return 0;
}

int CListBox::GetSelCount() const {
  QListWidget* l = List(this);
  if (!l || !Multiple(l)) return LB_ERR;
  return static_cast<int>(l->selectedItems().size());
}

int CListBox::GetSelItems(int nMaxItems, int* rgIndex) const {
  QListWidget* l = List(this);
  if (!l || !Multiple(l)) return LB_ERR;
  int n = 0;
  for (int row = 0; rgIndex && row < l->count() && n < nMaxItems; ++row)
    if (l->item(row)->isSelected()) rgIndex[n++] = row;
  return n;
}

int CListBox::GetSelectionOrder(int nMaxItems, int* rgIndex) const {
  QListWidget* l = List(this);
  if (!l) return LB_ERR;
  int n = 0;
  for (int row : AfxPickOrder(l)) {
    if (!rgIndex || n >= nMaxItems) break;
    rgIndex[n++] = row;
  }
  return n;
}

int CCheckListBox::GetCheck(int nIndex) const {
  QListWidget* l = List(this);
  if (!InRange(l, nIndex)) return 0;
  switch (l->item(nIndex)->checkState()) {
    case Qt::Checked: return BST_CHECKED;
    case Qt::PartiallyChecked: return BST_INDETERMINATE;
    default: return BST_UNCHECKED;
  }
}

void CCheckListBox::SetCheck(int nIndex, int nCheck) {
  QListWidget* l = List(this);
  if (!InRange(l, nIndex)) return;
  const QSignalBlocker block(l);
  QListWidgetItem* item = l->item(nIndex);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(nCheck == BST_INDETERMINATE ? Qt::PartiallyChecked : nCheck ? Qt::Checked : Qt::Unchecked);
}

void CCheckListBox::PreSubclassWindow() {
  if (QListWidget* l = List(this)) l->setProperty(kCheckList, true);
}
