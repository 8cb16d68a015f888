#include "platform/ui/CDialog.h"

#include <QApplication>
#include <QRect>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

QString Q(const CString& s) { return QString::fromWCharArray(s.GetString()); }
CString C(const QString& s) { return CString(s.toStdWString().c_str()); }

// A list box that remembers in which order its entries were selected.
class PickOrderList : public QListWidget {
 public:
  explicit PickOrderList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::MultiSelection);
    QObject::connect(this, &QListWidget::itemSelectionChanged, [this] { Reconcile(); });
  }
  // The selected entries, first picked first.
  const std::vector<QListWidgetItem*>& Order() const { return m_order; }

 private:
  // Drops entries no longer selected (compared by address only: a removed entry is
  // never touched) and appends newly selected ones in list order.
  void Reconcile() {
    const QList<QListWidgetItem*> selected = selectedItems();
    std::vector<QListWidgetItem*> kept;
    for (QListWidgetItem* item : m_order)
      if (selected.contains(item)) kept.push_back(item);
    for (int row = 0; row < count(); ++row) {
      QListWidgetItem* item = this->item(row);
      if (item->isSelected() && std::find(kept.begin(), kept.end(), item) == kept.end()) kept.push_back(item);
    }
    m_order.swap(kept);
  }
  std::vector<QListWidgetItem*> m_order;
};

}  // namespace

void AfxEnsureWidgetsApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "vtxapp";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives for the process
  (void)application;
}

CDialog::CDialog(const CString& title) {
  AfxEnsureWidgetsApplication();
  m_dialog = new QDialog;
  m_dialog->setWindowTitle(Q(title));
  m_layout = new QVBoxLayout(m_dialog);
  m_buttons = new QHBoxLayout;
  m_layout->addLayout(m_buttons);
  QObject::connect(m_dialog, &QDialog::rejected, [this] {});
}

CDialog::~CDialog() { delete m_dialog; }

void CDialog::AddStatic(const CString& text) {
  m_layout->insertWidget(m_layout->count() - 1, new QLabel(Q(text), m_dialog));
}

void CDialog::AddEdit(int id, const CString& label) {
  if (!label.IsEmpty()) AddStatic(label);
  auto* edit = new QLineEdit(m_dialog);
  m_layout->insertWidget(m_layout->count() - 1, edit);
  m_controls[id] = edit;
}

void CDialog::AddCheckBox(int id, const CString& text) {
  auto* box = new QCheckBox(Q(text), m_dialog);
  m_layout->insertWidget(m_layout->count() - 1, box);
  m_controls[id] = box;
  QObject::connect(box, &QCheckBox::clicked, [this, id] { OnCommand(id); });
}

void CDialog::AddCheckListBox(int id) {
  auto* list = new QListWidget(m_dialog);
  m_layout->insertWidget(m_layout->count() - 1, list);
  m_controls[id] = list;
  QObject::connect(list, &QListWidget::itemDoubleClicked, [this, id] { OnCommand(id); });
}

void CDialog::AddListBox(int id) {
  auto* list = new PickOrderList(m_dialog);
  m_layout->insertWidget(m_layout->count() - 1, list);
  m_controls[id] = list;
  QObject::connect(list, &QListWidget::itemDoubleClicked, [this, id] { OnCommand(id); });
}

void CDialog::AddComboBox(int id) {
  auto* combo = new QComboBox(m_dialog);
  m_layout->insertWidget(m_layout->count() - 1, combo);
  m_controls[id] = combo;
  QObject::connect(combo, qOverload<int>(&QComboBox::activated), [this, id] { OnCommand(id); });
}

void CDialog::AddButton(int id, const CString& text) {
  auto* button = new QPushButton(Q(text), m_dialog);
  m_buttons->addWidget(button);
  m_controls[id] = button;
  QObject::connect(button, &QPushButton::clicked, [this, id] { Pressed(id); });
}

void CDialog::Pressed(int id) {
  if (id == 1) OnOK();
  else if (id == 2) OnCancel();
  else OnCommand(id);
}

INT_PTR CDialog::DoModal() {
  OnInitDialog();
  return m_dialog->exec();
}

void CDialog::EndDialog(int result) { m_dialog->done(result); }

QWidget* CDialog::Control(int id) const {
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

CString CDialog::GetDlgItemText(int id) const {
  QWidget* w = Control(id);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return C(e->text());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return C(b->text());
  if (auto* c = qobject_cast<QComboBox*>(w)) return C(c->currentText());
  return CString();
}

void CDialog::SetDlgItemText(int id, const CString& text) {
  QWidget* w = Control(id);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(Q(text));
  else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(Q(text));
}

UINT CDialog::IsDlgButtonChecked(int id) const {
  auto* b = qobject_cast<QAbstractButton*>(Control(id));
  return b && b->isChecked() ? 1 : 0;
}

void CDialog::CheckDlgButton(int id, UINT check) {
  if (auto* b = qobject_cast<QAbstractButton*>(Control(id))) {
    b->setCheckable(true);
    b->setChecked(check != 0);
  }
}

void CDialog::EnableDlgItem(int id, BOOL enable) {
  if (QWidget* w = Control(id)) w->setEnabled(enable != 0);
}

void CDialog::ShowDlgItem(int id, BOOL show) {
  if (QWidget* w = Control(id)) w->setVisible(show != 0);
}

BOOL CDialog::IsDlgItemEnabled(int id) const {
  QWidget* w = Control(id);
  return w && w->isEnabled() ? TRUE : FALSE;
}

BOOL CDialog::IsDlgItemVisible(int id) const {
  QWidget* w = Control(id);
  return w && !w->isHidden() ? TRUE : FALSE;
}

int CDialog::AddListItem(int id, const CString& text, bool checked, DWORD_PTR data) {
  QWidget* w = Control(id);
  if (auto* l = qobject_cast<QListWidget*>(w)) {
    auto* item = new QListWidgetItem(Q(text), l);
    if (!dynamic_cast<PickOrderList*>(l)) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(data));
    return l->count() - 1;
  }
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    c->addItem(Q(text), QVariant::fromValue<qulonglong>(data));
    return c->count() - 1;
  }
  return -1;
}

void CDialog::SetListItem(int id, int index, const CString& text, bool checked, DWORD_PTR data) {
  auto* l = qobject_cast<QListWidget*>(Control(id));
  if (!l || index < 0 || index >= l->count()) return;
  QListWidgetItem* item = l->item(index);
  item->setText(Q(text));
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(data));
}

int CDialog::GetListCount(int id) const {
  QWidget* w = Control(id);
  if (auto* l = qobject_cast<QListWidget*>(w)) return l->count();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->count();
  return 0;
}

bool CDialog::GetCheck(int id, int index) const {
  auto* l = qobject_cast<QListWidget*>(Control(id));
  return l && index >= 0 && index < l->count() && l->item(index)->checkState() == Qt::Checked;
}

void CDialog::SetCheck(int id, int index, bool checked) {
  auto* l = qobject_cast<QListWidget*>(Control(id));
  if (l && index >= 0 && index < l->count()) l->item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

DWORD_PTR CDialog::GetItemData(int id, int index) const {
  QWidget* w = Control(id);
  if (auto* l = qobject_cast<QListWidget*>(w))
    return index >= 0 && index < l->count() ? l->item(index)->data(Qt::UserRole).toULongLong() : 0;
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->itemData(index).toULongLong();
  return 0;
}

CString CDialog::GetListItemText(int id, int index) const {
  QWidget* w = Control(id);
  if (auto* c = qobject_cast<QComboBox*>(w)) return index >= 0 && index < c->count() ? C(c->itemText(index)) : CString();
  auto* l = qobject_cast<QListWidget*>(w);
  return l && index >= 0 && index < l->count() ? C(l->item(index)->text()) : CString();
}

int CDialog::GetCurSel(int id) const {
  QWidget* w = Control(id);
  if (auto* l = qobject_cast<QListWidget*>(w)) return l->currentRow();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentIndex();
  return -1;
}

void CDialog::SetCurSel(int id, int index) {
  QWidget* w = Control(id);
  if (auto* l = qobject_cast<QListWidget*>(w)) l->setCurrentRow(index);
  else if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(index);
}

BOOL CDialog::HasDlgItem(int id) const { return Control(id) ? TRUE : FALSE; }

int CDialog::GetSelCount(int id) const {
  auto* l = qobject_cast<QListWidget*>(Control(id));
  return l ? static_cast<int>(l->selectedItems().size()) : 0;
}

BOOL CDialog::GetSel(int id, int index) const {
  auto* l = qobject_cast<QListWidget*>(Control(id));
  return l && index >= 0 && index < l->count() && l->item(index)->isSelected() ? TRUE : FALSE;
}

void CDialog::SetSel(int id, int index, BOOL select) {
  auto* l = qobject_cast<QListWidget*>(Control(id));
  if (l && index >= 0 && index < l->count()) l->item(index)->setSelected(select != FALSE);
}

int CDialog::GetSelItems(int id, int max, int* items) const {
  auto* l = qobject_cast<QListWidget*>(Control(id));
  int n = 0;
  for (int row = 0; l && items && row < l->count() && n < max; ++row)
    if (l->item(row)->isSelected()) items[n++] = row;
  return n;
}

int CDialog::GetSelectionOrder(int id, int max, int* items) const {
  auto* l = dynamic_cast<PickOrderList*>(Control(id));
  if (!l) return GetSelItems(id, max, items);
  int n = 0;
  for (QListWidgetItem* item : l->Order()) {
    if (!items || n >= max) break;
    items[n++] = l->row(item);
  }
  return n;
}

void CDialog::GetWindowRect(RECT* rect) const {
  if (!rect) return;
  const QRect r = m_dialog->frameGeometry();
  *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
