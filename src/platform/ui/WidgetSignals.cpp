#include "platform/ui/WidgetSignals.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <vector>

#include "platform/ui/ControlMessages.h"
#include "platform/ui/ListPickOrder.h"
#include "platform/win/WindowApi.h"

namespace {

// The widgets whose signals are being handled, innermost last.
std::vector<QPointer<QWidget>>& Emitting() {
  static std::vector<QPointer<QWidget>> emitting;
  return emitting;
}

struct EmittingScope {
  explicit EmittingScope(QWidget* w) { Emitting().emplace_back(w); }
  ~EmittingScope() { Emitting().pop_back(); }
};

// Sends focus changes as the control's focus notifications.
class FocusWatcher : public QObject {
 public:
  FocusWatcher(QObject* parent, std::function<void(bool)> notify) : QObject(parent), m_notify(std::move(notify)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) m_notify(true);
    else if (event->type() == QEvent::FocusOut) m_notify(false);
    return false;
  }

 private:
  std::function<void(bool)> m_notify;
};

struct Sender {
  QWidget* widget;
  HWND hParent;
  int nID;
  std::function<HWND()> handle;

  void Command(UINT code) const {
    EmittingScope scope(widget);
    ::SendMessage(hParent, WM_COMMAND, MAKELONG(nID, code), reinterpret_cast<LPARAM>(handle()));
  }
  void Notify(NMHDR* hdr, UINT code) const {
    EmittingScope scope(widget);
    hdr->hwndFrom = handle();
    hdr->idFrom = static_cast<UINT_PTR>(nID);
    hdr->code = code;
    ::SendMessage(hParent, WM_NOTIFY, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(hdr));
  }
  void Scroll(UINT message, UINT code, int pos) const {
    EmittingScope scope(widget);
    ::SendMessage(hParent, message, MAKELONG(code, pos), reinterpret_cast<LPARAM>(handle()));
  }
  void Item(UINT code, int item, UINT newState = 0, UINT oldState = 0) const {
    NMLISTVIEW nm{};
    nm.iItem = item;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.uChanged = newState != oldState ? LVIF_STATE : 0;
    Notify(&nm.hdr, code);
  }
  void Tree(UINT code, QTreeWidgetItem* oldItem, QTreeWidgetItem* newItem, UINT action) const {
    NMTREEVIEW nm{};
    nm.action = action;
    nm.itemOld.hItem = reinterpret_cast<HTREEITEM>(oldItem);
    nm.itemNew.hItem = reinterpret_cast<HTREEITEM>(newItem);
    if (oldItem) nm.itemOld.lParam = static_cast<LPARAM>(oldItem->data(0, Qt::UserRole).toLongLong());
    if (newItem) nm.itemNew.lParam = static_cast<LPARAM>(newItem->data(0, Qt::UserRole).toLongLong());
    Notify(&nm.hdr, code);
  }
  void Focus(QObject* context, QWidget* target, UINT setCode, UINT killCode) const {
    Sender self = *this;
    target->installEventFilter(new FocusWatcher(context, [self, setCode, killCode](bool in) {
      self.Command(in ? setCode : killCode);
    }));
  }
  void FocusNotify(QObject* context, QWidget* target) const {
    Sender self = *this;
    target->installEventFilter(new FocusWatcher(context, [self](bool in) {
      NMHDR hdr{};
      self.Notify(&hdr, in ? NM_SETFOCUS : NM_KILLFOCUS);
    }));
  }
};

}  // namespace

bool AfxIsEmittingInside(QWidget* widget) {
  for (const QPointer<QWidget>& w : Emitting())
    if (w && (w == widget || widget->isAncestorOf(w))) return true;
  return false;
}

void AfxConnectNotifications(QObject* context, QWidget* widget, HWND hParent, int nID,
                             std::function<HWND()> controlHandle) {
  const Sender s{widget, hParent, nID, std::move(controlHandle)};
  if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
    QObject::connect(b, &QAbstractButton::clicked, context, [s] { s.Command(BN_CLICKED); });
    s.Focus(context, b, BN_SETFOCUS, BN_KILLFOCUS);
  } else if (auto* g = qobject_cast<QGroupBox*>(widget)) {
    QObject::connect(g, &QGroupBox::clicked, context, [s] { s.Command(BN_CLICKED); });
  } else if (auto* e = qobject_cast<QLineEdit*>(widget)) {
    QObject::connect(e, &QLineEdit::textChanged, context, [s] { s.Command(EN_CHANGE); });
    s.Focus(context, e, EN_SETFOCUS, EN_KILLFOCUS);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget)) {
    QObject::connect(p, &QPlainTextEdit::textChanged, context, [s] { s.Command(EN_CHANGE); });
    s.Focus(context, p, EN_SETFOCUS, EN_KILLFOCUS);
  } else if (auto* t = qobject_cast<QTextEdit*>(widget)) {
    QObject::connect(t, &QTextEdit::textChanged, context, [s] { s.Command(EN_CHANGE); });
    s.Focus(context, t, EN_SETFOCUS, EN_KILLFOCUS);
  } else if (auto* c = qobject_cast<QComboBox*>(widget)) {
    QObject::connect(c, &QComboBox::currentIndexChanged, context, [s] { s.Command(CBN_SELCHANGE); });
    QObject::connect(c, &QComboBox::activated, context, [s] { s.Command(CBN_SELENDOK); });
    if (QLineEdit* edit = c->lineEdit())
      QObject::connect(edit, &QLineEdit::textEdited, context, [s] { s.Command(CBN_EDITCHANGE); });
    s.Focus(context, c, CBN_SETFOCUS, CBN_KILLFOCUS);
  } else if (auto* l = qobject_cast<QListWidget*>(widget)) {
    AfxTrackPickOrder(l);
    QObject::connect(l, &QListWidget::itemSelectionChanged, context, [s] { s.Command(LBN_SELCHANGE); });
    QObject::connect(l, &QListWidget::itemDoubleClicked, context, [s] { s.Command(LBN_DBLCLK); });
    QObject::connect(l, &QListWidget::itemChanged, context, [s] { s.Command(CLBN_CHKCHANGE); });
    s.Focus(context, l, LBN_SETFOCUS, LBN_KILLFOCUS);
  } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
    QObject::connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, context,
                     [s, table](const QItemSelection& selected, const QItemSelection& deselected) {
                       if (table->signalsBlocked()) return;
                       for (const QModelIndex& i : deselected.indexes())
                         if (i.column() == 0) s.Item(LVN_ITEMCHANGED, i.row(), 0, LVIS_SELECTED);
                       for (const QModelIndex& i : selected.indexes())
                         if (i.column() == 0) s.Item(LVN_ITEMCHANGED, i.row(), LVIS_SELECTED, 0);
                     });
    QObject::connect(table, &QTableWidget::cellClicked, context, [s](int row, int) { s.Item(NM_CLICK, row); });
    QObject::connect(table, &QTableWidget::cellDoubleClicked, context, [s](int row, int) { s.Item(NM_DBLCLK, row); });
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(table, &QWidget::customContextMenuRequested, context, [s, table](const QPoint& at) {
      s.Item(NM_RCLICK, table->rowAt(at.y()));
    });
  } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
    QObject::connect(tree, &QTreeWidget::currentItemChanged, context,
                     [s](QTreeWidgetItem* now, QTreeWidgetItem* before) {
                       s.Tree(TVN_SELCHANGED, before, now, TVC_UNKNOWN);
                     });
    QObject::connect(tree, &QTreeWidget::itemExpanded, context,
                     [s](QTreeWidgetItem* item) { s.Tree(TVN_ITEMEXPANDED, nullptr, item, TVE_EXPAND); });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, context,
                     [s](QTreeWidgetItem* item) { s.Tree(TVN_ITEMEXPANDED, nullptr, item, TVE_COLLAPSE); });
    QObject::connect(tree, &QTreeWidget::itemClicked, context, [s] {
      NMHDR hdr{};
      s.Notify(&hdr, NM_CLICK);
    });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, context, [s] {
      NMHDR hdr{};
      s.Notify(&hdr, NM_DBLCLK);
    });
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(tree, &QWidget::customContextMenuRequested, context, [s] {
      NMHDR hdr{};
      s.Notify(&hdr, NM_RCLICK);
    });
    s.FocusNotify(context, tree);
  } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
    const UINT message = slider->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
    QObject::connect(slider, &QSlider::valueChanged, context, [s, slider, message](int value) {
      s.Scroll(message, slider->isSliderDown() ? TB_THUMBTRACK : TB_THUMBPOSITION, value);
    });
    QObject::connect(slider, &QSlider::sliderReleased, context,
                     [s, slider, message] { s.Scroll(message, TB_ENDTRACK, slider->value()); });
  } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
    spin->setProperty("vtxLastValue", spin->value());
    QObject::connect(spin, &QSpinBox::valueChanged, context, [s, spin](int value) {
      const int before = spin->property("vtxLastValue").toInt();
      spin->setProperty("vtxLastValue", value);
      NMUPDOWN nm{};
      nm.iPos = before;
      nm.iDelta = value - before;
      s.Notify(&nm.hdr, UDN_DELTAPOS);
      s.Scroll(WM_VSCROLL, SB_THUMBPOSITION, value);
    });
  } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
    QObject::connect(tabs, &QTabWidget::currentChanged, context, [s] {
      NMHDR hdr{};
      s.Notify(&hdr, TCN_SELCHANGE);
    });
  } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
    QObject::connect(bar, &QTabBar::currentChanged, context, [s] {
      NMHDR hdr{};
      s.Notify(&hdr, TCN_SELCHANGE);
    });
  }
}
