#include "platform/ui/WidgetPeer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/CSliderCtrl.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/CTabCtrl.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/WidgetSignals.h"
#include "platform/win/CHandleMap.h"
#include "platform/win/CWndPeer.h"
#include "platform/win/WindowApi.h"

QString AfxQ(const CString& text) { return QString::fromWCharArray(text.GetString(), text.GetLength()); }
CString AfxC(const QString& text) { return CString(text.toStdWString().c_str()); }

void AfxEnsureWidgetsApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "vtxapp";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives for the process
  (void)application;
}

namespace {

// Marks a widget that is the root of a window of its own (a dialog, a property page):
// a search for controls does not enter it from outside.
const char kWindowRoot[] = "vtxWindowRoot";

// Makes the window object of a control's own class.
std::unique_ptr<CWnd> MakeControlWindow(QWidget* w) {
  if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w)) return std::make_unique<CButton>();
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
    return std::make_unique<CEdit>();
  if (qobject_cast<QComboBox*>(w)) return std::make_unique<CComboBox>();
  // Any list may carry check boxes; the check list class answers for both.
  if (qobject_cast<QListWidget*>(w)) return std::make_unique<CCheckListBox>();
  if (qobject_cast<QTableWidget*>(w)) return std::make_unique<CListCtrl>();
  if (qobject_cast<QTreeWidget*>(w)) return std::make_unique<CTreeCtrl>();
  if (qobject_cast<QSlider*>(w)) return std::make_unique<CSliderCtrl>();
  if (qobject_cast<QSpinBox*>(w)) return std::make_unique<CSpinButtonCtrl>();
  if (qobject_cast<QTabWidget*>(w) || qobject_cast<QTabBar*>(w)) return std::make_unique<CTabCtrl>();
  if (qobject_cast<QProgressBar*>(w)) return std::make_unique<CProgressCtrl>();
  if (qobject_cast<QLabel*>(w)) return std::make_unique<CStatic>();
  return std::make_unique<CWnd>();
}

class CWidgetPeer : public CWndPeer {
 public:
  CWidgetPeer(CWnd* pWnd, QWidget* widget, bool owned) : m_pWnd(pWnd), m_widget(widget), m_owned(owned) {}
  ~CWidgetPeer() override { ReleaseWidget(); }

  QWidget* Widget() const { return m_widget.data(); }

  void Enable(bool enable) override {
    if (m_widget) m_widget->setEnabled(enable);
  }
  bool IsEnabled() const override { return m_widget && !m_widget->testAttribute(Qt::WA_ForceDisabled); }
  void Show(int nCmdShow) override {
    if (!m_widget) return;
    if (nCmdShow == SW_HIDE) m_widget->hide();
    else if (nCmdShow == SW_MAXIMIZE && m_widget->isWindow()) m_widget->showMaximized();
    else if ((nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINIMIZED) && m_widget->isWindow()) m_widget->showMinimized();
    else if (nCmdShow == SW_RESTORE && m_widget->isWindow()) m_widget->showNormal();
    else m_widget->show();
  }
  bool IsVisible() const override {
    if (!m_widget) return false;
    if (m_widget->isWindow()) return m_widget->isVisible();
    // A control counts as shown when it and its containers are, whether or not the
    // dialog itself is on the screen yet.
    return m_widget->isVisibleTo(m_widget->window());
  }
  void SetText(const CString& text) override {
    QWidget* w = m_widget;
    const QString q = AfxQ(text);
    if (!w) return;
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(q);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(QString(q).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setPlainText(QString(q).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(q);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(q);
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(q);
    else if (auto* c = qobject_cast<QComboBox*>(w)) { if (c->isEditable()) c->setEditText(q); }
    else if (auto* s = qobject_cast<QSpinBox*>(w)) s->setValue(q.toInt());
    else if (w->isWindow()) w->setWindowTitle(q);
  }
  CString GetText() const override {
    QWidget* w = m_widget;
    if (!w) return CString();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return AfxC(e->text());
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return AfxC(p->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    if (auto* t = qobject_cast<QTextEdit*>(w)) return AfxC(t->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return AfxC(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) return AfxC(g->title());
    if (auto* l = qobject_cast<QLabel*>(w)) return AfxC(l->text());
    if (auto* c = qobject_cast<QComboBox*>(w)) return AfxC(c->currentText());
    if (auto* s = qobject_cast<QSpinBox*>(w)) return AfxC(QString::number(s->value()));
    if (w->isWindow()) return AfxC(w->windowTitle());
    return CString();
  }
  void SetFocus() override {
    if (m_widget) m_widget->setFocus(Qt::OtherFocusReason);
  }
  bool HasFocus() const override { return m_widget && m_widget->hasFocus(); }
  UINT GetCheck() const override {
    if (auto* c = qobject_cast<QCheckBox*>(m_widget.data())) {
      if (c->checkState() == Qt::PartiallyChecked) return BST_INDETERMINATE;
      return c->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(m_widget.data())) return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    if (auto* g = qobject_cast<QGroupBox*>(m_widget.data())) return g->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
  }
  void SetCheck(UINT check) override {
    if (auto* c = qobject_cast<QCheckBox*>(m_widget.data())) {
      if (check == BST_INDETERMINATE) c->setTristate(true);
      c->setCheckState(check == BST_INDETERMINATE ? Qt::PartiallyChecked : check ? Qt::Checked : Qt::Unchecked);
    } else if (auto* b = qobject_cast<QAbstractButton*>(m_widget.data())) {
      b->setCheckable(true);
      // An exclusive radio button can only be cleared with its exclusivity off.
      const bool exclusive = b->autoExclusive();
      if (!check && exclusive) b->setAutoExclusive(false);
      b->setChecked(check != 0);
      if (!check && exclusive) b->setAutoExclusive(true);
    } else if (auto* g = qobject_cast<QGroupBox*>(m_widget.data())) {
      if (g->isCheckable()) g->setChecked(check != 0);
    }
  }
  void GetRect(RECT* rect) const override {
    *rect = RECT{0, 0, 0, 0};
    if (!m_widget) return;
    if (m_widget->isWindow()) {
      const QRect r = m_widget->frameGeometry();
      *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
      return;
    }
    const QPoint p = m_widget->mapToGlobal(QPoint(0, 0));
    *rect = RECT{p.x(), p.y(), p.x() + m_widget->width(), p.y() + m_widget->height()};
  }
  void Move(int x, int y, int width, int height) override {
    if (!m_widget) return;
    if (m_widget->isWindow()) {
      m_widget->move(x, y);
      m_widget->resize(width < 0 ? 0 : width, height < 0 ? 0 : height);
    } else {
      m_widget->setGeometry(x, y, width < 0 ? 0 : width, height < 0 ? 0 : height);
    }
  }

  CWnd* FindControl(int nID) override {
    auto it = m_controls.find(nID);
    if (it != m_controls.end()) return it->second;
    QWidget* w = AfxFindControl(m_widget, nID);
    return w ? AddControl(w, nID) : nullptr;
  }

  BOOL SubclassControl(int nID, CWnd* pWnd) override {
    CWnd* current = FindControl(nID);
    if (!current || current == pWnd) return current == pWnd ? TRUE : FALSE;
    auto temp = std::find_if(m_temps.begin(), m_temps.end(), [&](const auto& t) { return t.get() == current; });
    if (temp == m_temps.end()) return FALSE;  // another object has it already
    QWidget* widget = AfxGetWidget(current);
    pWnd->m_hWnd = current->m_hWnd;
    current->m_hWnd = nullptr;
    CHandleMap::Rebind(pWnd->m_hWnd, pWnd);
    pWnd->SetDlgCtrlID(nID);
    current->SetPeer(nullptr);
    m_temps.erase(temp);
    m_controls[nID] = pWnd;
    AfxAttachWidget(pWnd, widget, false);
    pWnd->PreSubclassWindow();
    return TRUE;
  }

  void WindowDestroyed() override {
    // The child windows are destroyed by now; their objects made here go with them.
    m_controls.clear();
    m_temps.clear();
    m_hub.reset();
    ReleaseWidget();
  }

  CWnd* AddControl(QWidget* w, int nID) {
    std::unique_ptr<CWnd> control = MakeControlWindow(w);
    if (!control->CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, m_pWnd->m_hWnd, static_cast<UINT_PTR>(nID))) return nullptr;
    AfxAttachWidget(control.get(), w, false);
    CWnd* result = control.get();
    m_temps.push_back(std::move(control));
    m_controls[nID] = result;
    if (!m_hub) m_hub = std::make_unique<QObject>();
    AfxConnectNotifications(m_hub.get(), w, m_pWnd->m_hWnd, nID, [this, nID]() -> HWND {
      auto found = m_controls.find(nID);
      return found == m_controls.end() ? nullptr : found->second->m_hWnd;
    });
    return result;
  }

 private:
  void ReleaseWidget() {
    if (!m_owned || !m_widget) return;
    QWidget* w = m_widget.data();
    m_widget = nullptr;
    // A window closed from one of its own controls' signals is deleted once control
    // has left that signal.
    if (AfxIsEmittingInside(w)) {
      w->hide();
      w->deleteLater();
    } else {
      delete w;
    }
  }

  CWnd* m_pWnd;                 // not owned: the window owns this peer
  QPointer<QWidget> m_widget;   // owned when m_owned
  bool m_owned;
  std::map<int, CWnd*> m_controls;              // by id; the temporaries below or subclassing objects
  std::vector<std::unique_ptr<CWnd>> m_temps;   // control windows nobody subclassed
  std::unique_ptr<QObject> m_hub;               // context of the notification connections
};

}  // namespace

QWidget* AfxGetWidget(const CWnd* pWnd) {
  if (!pWnd) return nullptr;
  auto* peer = dynamic_cast<CWidgetPeer*>(pWnd->GetPeer());
  return peer ? peer->Widget() : nullptr;
}

void AfxAttachWidget(CWnd* pWnd, QWidget* widget, bool owned) {
  if (!pWnd) return;
  pWnd->SetPeer(new CWidgetPeer(pWnd, widget, owned));
}

int AfxControlIdOf(const QObject* widget) {
  if (!widget) return 0;
  const QString name = widget->objectName();
  if (name.isEmpty()) return 0;
  const qsizetype underscore = name.lastIndexOf(QLatin1Char('_'));
  if (underscore < 0 || underscore + 1 >= name.size()) return 0;
  bool ok = false;
  const int id = name.mid(underscore + 1).toInt(&ok);
  return ok && id > 0 ? id : 0;
}

namespace {

QWidget* FindUnder(QWidget* parent, int nID) {
  for (QObject* child : parent->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || w->property(kWindowRoot).toBool()) continue;
    if (AfxControlIdOf(w) == nID) return w;
    if (QWidget* found = FindUnder(w, nID)) return found;
  }
  return nullptr;
}

void CollectControls(QWidget* parent, std::vector<QWidget*>& out) {
  for (QObject* child : parent->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || w->property(kWindowRoot).toBool()) continue;
    if (AfxControlIdOf(w) != 0) out.push_back(w);
    CollectControls(w, out);
  }
}

}  // namespace

QWidget* AfxFindControl(QWidget* root, int nID) {
  if (!root || nID == 0) return nullptr;
  return FindUnder(root, nID);
}

void AfxCreateControls(CWnd* pParent) {
  auto* peer = pParent ? dynamic_cast<CWidgetPeer*>(pParent->GetPeer()) : nullptr;
  if (!peer || !peer->Widget()) return;
  peer->Widget()->setProperty(kWindowRoot, true);
  std::vector<QWidget*> controls;
  CollectControls(peer->Widget(), controls);
  for (QWidget* w : controls) peer->FindControl(AfxControlIdOf(w));
}
