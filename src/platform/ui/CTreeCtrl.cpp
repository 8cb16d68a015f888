#include "platform/ui/CTreeCtrl.h"

#include <QSignalBlocker>
#include <QTreeWidget>

#include "platform/ui/WidgetPeer.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

QTreeWidget* Tree(const CWnd* w) { return qobject_cast<QTreeWidget*>(AfxGetWidget(w)); }
QTreeWidgetItem* Item(HTREEITEM h) { return reinterpret_cast<QTreeWidgetItem*>(h); }
HTREEITEM Handle(QTreeWidgetItem* i) { return reinterpret_cast<HTREEITEM>(i); }
bool Special(HTREEITEM h) { return h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT; }

// A handle the tree holds (handles of deleted items are never followed).
bool Holds(const QTreeWidget* t, HTREEITEM h) {
  if (!t || !h || Special(h)) return false;
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(t)); *it; ++it)
    if (*it == Item(h)) return true;
  return false;
}

// The children of an item, or the top-level items for null.
int ChildCount(const QTreeWidget* t, QTreeWidgetItem* parent) { return parent ? parent->childCount() : t->topLevelItemCount(); }
QTreeWidgetItem* ChildAt(const QTreeWidget* t, QTreeWidgetItem* parent, int i) {
  return parent ? parent->child(i) : t->topLevelItem(i);
}
int IndexIn(const QTreeWidget* t, QTreeWidgetItem* item) {
  return item->parent() ? item->parent()->indexOfChild(item) : t->indexOfTopLevelItem(item);
}

}  // namespace

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  QTreeWidget* t = Tree(this);
  if (!t) return nullptr;
  QTreeWidgetItem* parent = hParent == TVI_ROOT || hParent == nullptr ? nullptr : (Holds(t, hParent) ? Item(hParent) : nullptr);
  if (hParent != TVI_ROOT && hParent != nullptr && !parent) return nullptr;
  const QSignalBlocker block(t);
  auto* item = new QTreeWidgetItem(QStringList(AfxQ(CString(lpszItem ? lpszItem : L""))));
  item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(0));
  const int count = ChildCount(t, parent);
  int at = count;
  const QString text = item->text(0);
  if (hInsertAfter == TVI_FIRST) at = 0;
  else if (hInsertAfter == TVI_SORT) {
    at = 0;
    while (at < count && ChildAt(t, parent, at)->text(0).compare(text, Qt::CaseInsensitive) <= 0) ++at;
  } else if (hInsertAfter != TVI_LAST && Holds(t, hInsertAfter) && Item(hInsertAfter)->parent() == parent) {
    at = IndexIn(t, Item(hInsertAfter)) + 1;
  }
  if (parent) parent->insertChild(at, item);
  else t->insertTopLevelItem(at, item);
  return Handle(item);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int, int, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  return InsertItem(lpszItem, hParent, hInsertAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
  QTreeWidget* t = Tree(this);
  if (hItem == TVI_ROOT) return DeleteAllItems();
  if (!Holds(t, hItem)) return FALSE;
  const QSignalBlocker block(t);
  delete Item(hItem);
  return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
  QTreeWidget* t = Tree(this);
  if (!t) return FALSE;
  const QSignalBlocker block(t);
  t->clear();
  return TRUE;
}

UINT CTreeCtrl::GetCount() const {
  QTreeWidget* t = Tree(this);
  UINT n = 0;
  if (t)
    for (QTreeWidgetItemIterator it(t); *it; ++it) ++n;
  return n;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
  QTreeWidget* t = Tree(this);
  return t && t->topLevelItemCount() > 0 ? Handle(t->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const {
  QTreeWidget* t = Tree(this);
  if (hItem == TVI_ROOT || hItem == nullptr) return GetRootItem();
  return Holds(t, hItem) && Item(hItem)->childCount() > 0 ? Handle(Item(hItem)->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const {
  QTreeWidget* t = Tree(this);
  if (!Holds(t, hItem)) return nullptr;
  QTreeWidgetItem* parent = Item(hItem)->parent();
  const int next = IndexIn(t, Item(hItem)) + 1;
  return next < ChildCount(t, parent) ? Handle(ChildAt(t, parent, next)) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const {
  QTreeWidget* t = Tree(this);
  if (!Holds(t, hItem)) return nullptr;
  const int previous = IndexIn(t, Item(hItem)) - 1;
  return previous >= 0 ? Handle(ChildAt(t, Item(hItem)->parent(), previous)) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const {
  QTreeWidget* t = Tree(this);
  return Holds(t, hItem) ? Handle(Item(hItem)->parent()) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
  switch (nCode) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(hItem);
    case TVGN_PARENT: return GetParentItem(hItem);
    case TVGN_CHILD: return GetChildItem(hItem);
    case TVGN_CARET: return GetSelectedItem();
    default: return nullptr;
  }
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
  QTreeWidget* t = Tree(this);
  return Holds(t, hItem) && Item(hItem)->childCount() > 0 ? TRUE : FALSE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
  QTreeWidget* t = Tree(this);
  return t ? Handle(t->currentItem()) : nullptr;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) {
  QTreeWidget* t = Tree(this);
  if (!t || (hItem && !Holds(t, hItem))) return FALSE;
  const QSignalBlocker block(t);
  t->setCurrentItem(hItem ? Item(hItem) : nullptr);
  return TRUE;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  return Holds(Tree(this), hItem) ? AfxC(Item(hItem)->text(0)) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem) {
  QTreeWidget* t = Tree(this);
  if (!Holds(t, hItem)) return FALSE;
  const QSignalBlocker block(t);
  Item(hItem)->setText(0, AfxQ(CString(lpszItem ? lpszItem : L"")));
  return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  return Holds(Tree(this), hItem) ? static_cast<DWORD_PTR>(Item(hItem)->data(0, Qt::UserRole).toULongLong()) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  QTreeWidget* t = Tree(this);
  if (!Holds(t, hItem)) return FALSE;
  const QSignalBlocker block(t);
  Item(hItem)->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(dwData));
  return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
  QTreeWidget* t = Tree(this);
  if (!Holds(t, hItem)) return FALSE;
  const QSignalBlocker block(t);
  QTreeWidgetItem* item = Item(hItem);
  if (nCode == TVE_EXPAND) item->setExpanded(true);
  else if (nCode == TVE_COLLAPSE) item->setExpanded(false);
  else if (nCode == TVE_TOGGLE) item->setExpanded(!item->isExpanded());
  else return FALSE;
  return TRUE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) {
  QTreeWidget* t = Tree(this);
  if (!Holds(t, hItem)) return FALSE;
  t->scrollToItem(Item(hItem));
  return TRUE;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const {
  return Holds(Tree(this), hItem) && Item(hItem)->checkState(0) == Qt::Checked ? TRUE : FALSE;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck) {
  QTreeWidget* t = Tree(this);
  if (!Holds(t, hItem)) return FALSE;
  const QSignalBlocker block(t);
  Item(hItem)->setCheckState(0, fCheck ? Qt::Checked : Qt::Unchecked);
  return TRUE;
}
