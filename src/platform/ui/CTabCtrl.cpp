#include "platform/ui/CTabCtrl.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "platform/ui/WidgetPeer.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {

QTabWidget* Tabs(const CWnd* w) { return qobject_cast<QTabWidget*>(AfxGetWidget(w)); }
QTabBar* Bar(const CWnd* w) {
  if (QTabWidget* t = Tabs(w)) return t->tabBar();
  return qobject_cast<QTabBar*>(AfxGetWidget(w));
}

// The number of tabs the control counts: on a tab widget, pages the form made but the
// program never inserted are not tabs yet.
const char kInserted[] = "vtxInsertedTabs";

}  // namespace

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
  const QString text = AfxQ(CString(lpszItem ? lpszItem : L""));
  if (QTabWidget* t = Tabs(this)) {
    const QSignalBlocker block(t);
    const int inserted = t->property(kInserted).toInt();
    const int at = nItem < 0 || nItem > inserted ? inserted : nItem;
    if (at == inserted && at < t->count()) {
      t->setTabText(at, text);  // the form's page for this tab
    } else {
      t->insertTab(at, new QWidget, text);
    }
    t->setProperty(kInserted, inserted + 1);
    return at;
  }
  QTabBar* b = Bar(this);
  if (!b) return -1;
  const QSignalBlocker block(b);
  return b->insertTab(nItem < 0 ? b->count() : nItem, text);
}

BOOL CTabCtrl::DeleteItem(int nItem) {
  QTabBar* b = Bar(this);
  if (!b || nItem < 0 || nItem >= b->count()) return FALSE;
  if (QTabWidget* t = Tabs(this)) {
    const QSignalBlocker block(t);
    QWidget* page = t->widget(nItem);
    t->removeTab(nItem);
    delete page;
    t->setProperty(kInserted, std::max(0, t->property(kInserted).toInt() - 1));
    return TRUE;
  }
  const QSignalBlocker block(b);
  b->removeTab(nItem);
  return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
  while (GetItemCount() > 0)
    if (!DeleteItem(0)) return FALSE;
  return TRUE;
}

int CTabCtrl::GetItemCount() const { return Bar(this) ? Bar(this)->count() : 0; }

int CTabCtrl::GetCurSel() const { return Bar(this) ? Bar(this)->currentIndex() : -1; }

int CTabCtrl::SetCurSel(int nItem) {
  QTabBar* b = Bar(this);
  if (!b || nItem < 0 || nItem >= b->count()) return -1;
  const int old = b->currentIndex();
  QWidget* owner = Tabs(this) ? static_cast<QWidget*>(Tabs(this)) : b;
  const QSignalBlocker block(owner);
  if (QTabWidget* t = Tabs(this)) t->setCurrentIndex(nItem);
  else b->setCurrentIndex(nItem);
  return old;
}

CString CTabCtrl::GetItemText(int nItem) const {
  QTabBar* b = Bar(this);
  return b && nItem >= 0 && nItem < b->count() ? AfxC(b->tabText(nItem)) : CString();
}

BOOL CTabCtrl::SetItemText(int nItem, LPCTSTR lpszItem) {
  QTabBar* b = Bar(this);
  if (!b || nItem < 0 || nItem >= b->count()) return FALSE;
  b->setTabText(nItem, AfxQ(CString(lpszItem ? lpszItem : L"")));
  return TRUE;
}
