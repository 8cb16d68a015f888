#include "platform/ui/CListCtrl.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include "platform/ui/WidgetPeer.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

const char kExtendedStyle[] = "vtxExtendedStyle";

QTableWidget* Table(const CWnd* w) { return qobject_cast<QTableWidget*>(AfxGetWidget(w)); }
bool Row(const QTableWidget* t, int row) { return t && row >= 0 && row < t->rowCount(); }

// The item of a cell, made when the cell has none.
QTableWidgetItem* Cell(QTableWidget* t, int row, int column) {
  QTableWidgetItem* item = t->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    t->setItem(row, column, item);
  }
  return item;
}

}  // namespace

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int) {
  QTableWidget* t = Table(this);
  if (!t) return -1;
  const int at = nCol < 0 || nCol > t->columnCount() ? t->columnCount() : nCol;
  t->insertColumn(at);
  auto* header = new QTableWidgetItem(AfxQ(CString(lpszColumnHeading ? lpszColumnHeading : L"")));
  const Qt::Alignment align = nFormat == LVCFMT_RIGHT ? Qt::AlignRight : nFormat == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
  header->setTextAlignment(align | Qt::AlignVCenter);
  t->setHorizontalHeaderItem(at, header);
  if (nWidth >= 0) t->setColumnWidth(at, nWidth);
  return at;
}

BOOL CListCtrl::DeleteColumn(int nCol) {
  QTableWidget* t = Table(this);
  if (!t || nCol < 0 || nCol >= t->columnCount()) return FALSE;
  t->removeColumn(nCol);
  return TRUE;
}

int CListCtrl::GetColumnCount() const { return Table(this) ? Table(this)->columnCount() : 0; }

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  QTableWidget* t = Table(this);
  if (!t || nCol < 0 || nCol >= t->columnCount()) return FALSE;
  t->setColumnWidth(nCol, cx);
  return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const {
  QTableWidget* t = Table(this);
  return t && nCol >= 0 && nCol < t->columnCount() ? t->columnWidth(nCol) : 0;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
  QTableWidget* t = Table(this);
  if (!t) return -1;
  const QSignalBlocker block(t);
  if (t->columnCount() == 0) t->setColumnCount(1);
  const int at = nItem < 0 || nItem > t->rowCount() ? t->rowCount() : nItem;
  t->insertRow(at);
  QTableWidgetItem* item = Cell(t, at, 0);
  item->setText(AfxQ(CString(lpszItem ? lpszItem : L"")));
  item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(0));
  if (GetExtendedStyle() & LVS_EX_CHECKBOXES) item->setCheckState(Qt::Unchecked);
  return at;
}

BOOL CListCtrl::DeleteItem(int nItem) {
  QTableWidget* t = Table(this);
  if (!Row(t, nItem)) return FALSE;
  const QSignalBlocker block(t);
  t->removeRow(nItem);
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  QTableWidget* t = Table(this);
  if (!t) return FALSE;
  const QSignalBlocker block(t);
  t->setRowCount(0);
  return TRUE;
}

int CListCtrl::GetItemCount() const { return Table(this) ? Table(this)->rowCount() : 0; }

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
  QTableWidget* t = Table(this);
  if (!Row(t, nItem) || nSubItem < 0 || nSubItem >= t->columnCount()) return FALSE;
  const QSignalBlocker block(t);
  Cell(t, nItem, nSubItem)->setText(AfxQ(CString(lpszText ? lpszText : L"")));
  return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  QTableWidget* t = Table(this);
  if (!Row(t, nItem) || nSubItem < 0 || nSubItem >= t->columnCount() || !t->item(nItem, nSubItem)) return CString();
  return AfxC(t->item(nItem, nSubItem)->text());
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  QTableWidget* t = Table(this);
  if (!Row(t, nItem)) return FALSE;
  const QSignalBlocker block(t);
  Cell(t, nItem, 0)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(dwData));
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  QTableWidget* t = Table(this);
  if (!Row(t, nItem) || !t->item(nItem, 0)) return 0;
  return static_cast<DWORD_PTR>(t->item(nItem, 0)->data(Qt::UserRole).toULongLong());
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  QTableWidget* t = Table(this);
  if (!t || (nItem != -1 && !Row(t, nItem))) return FALSE;
  const QSignalBlocker block(t);
  const int first = nItem == -1 ? 0 : nItem;
  const int last = nItem == -1 ? t->rowCount() - 1 : nItem;
  for (int row = first; row <= last; ++row) {
    if (nMask & LVIS_SELECTED) {
      const QItemSelectionModel::SelectionFlags flags =
          (nState & LVIS_SELECTED ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows;
      t->selectionModel()->select(t->model()->index(row, 0), flags);
    }
    if ((nMask & LVIS_FOCUSED) && (nState & LVIS_FOCUSED))
      t->selectionModel()->setCurrentIndex(t->model()->index(row, 0), QItemSelectionModel::NoUpdate);
  }
  return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  QTableWidget* t = Table(this);
  if (!Row(t, nItem)) return 0;
  UINT state = 0;
  if (t->selectionModel()->isRowSelected(nItem, QModelIndex())) state |= LVIS_SELECTED;
  if (t->currentRow() == nItem) state |= LVIS_FOCUSED;
  return state & nMask;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  QTableWidget* t = Table(this);
  if (!t) return -1;
  for (int row = nItem + 1; row < t->rowCount(); ++row) {
    if (nFlags == LVNI_ALL) return row;
    UINT wanted = 0;
    if (nFlags & LVNI_SELECTED) wanted |= LVIS_SELECTED;
    if (nFlags & LVNI_FOCUSED) wanted |= LVIS_FOCUSED;
    if ((GetItemState(row, wanted) & wanted) == wanted) return row;
  }
  return -1;
}

UINT CListCtrl::GetSelectedCount() const {
  QTableWidget* t = Table(this);
  return t ? static_cast<UINT>(t->selectionModel()->selectedRows().size()) : 0;
}

// A position is the row plus one, so that null ends the walk.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int row = GetNextItem(-1, LVNI_SELECTED);
  return row < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(row) + 1);
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  const int row = static_cast<int>(reinterpret_cast<uintptr_t>(pos)) - 1;
  const int next = GetNextItem(row, LVNI_SELECTED);
  pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(next) + 1);
  return row;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL) {
  QTableWidget* t = Table(this);
  if (!Row(t, nItem)) return FALSE;
  t->scrollToItem(Cell(t, nItem, 0));
  return TRUE;
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  QTableWidget* t = Table(this);
  const DWORD old = GetExtendedStyle();
  if (!t) return old;
  t->setProperty(kExtendedStyle, static_cast<qulonglong>(dwNewStyle));
  t->setShowGrid((dwNewStyle & LVS_EX_GRIDLINES) != 0);
  if (dwNewStyle & LVS_EX_FULLROWSELECT) t->setSelectionBehavior(QAbstractItemView::SelectRows);
  return old;
}

DWORD CListCtrl::GetExtendedStyle() const {
  QTableWidget* t = Table(this);
  return t ? static_cast<DWORD>(t->property(kExtendedStyle).toULongLong()) : 0;
}

BOOL CListCtrl::GetCheck(int nItem) const {
  QTableWidget* t = Table(this);
  return Row(t, nItem) && t->item(nItem, 0) && t->item(nItem, 0)->checkState() == Qt::Checked ? TRUE : FALSE;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck) {
  QTableWidget* t = Table(this);
  if (!Row(t, nItem)) return FALSE;
  const QSignalBlocker block(t);
  Cell(t, nItem, 0)->setCheckState(fCheck ? Qt::Checked : Qt::Unchecked);
  return TRUE;
}
