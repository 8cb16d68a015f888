#include "platform/ui/CDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/CListBox.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WidgetSignals.h"
#include "platform/win/WindowApi.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

// The dialog's window: Escape and the close box are IDCANCEL, Enter without a default
// button is IDOK, as commands to the dialog.
class CDialogWidget : public QDialog {
 public:
  CDialogWidget(CDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
  void reject() override { Command(IDCANCEL); }
  void accept() override { Command(IDOK); }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && !DefaultButton()) {
      Command(IDOK);
      return;
    }
    QDialog::keyPressEvent(event);
  }

 private:
  QPushButton* DefaultButton() const {
    for (QPushButton* b : findChildren<QPushButton*>())
      if (b->isDefault() && b->isVisible() && b->isEnabled()) return b;
    return nullptr;
  }
  void Command(int id) {
    if (m_owner->m_hWnd) ::SendMessage(m_owner->m_hWnd, WM_COMMAND, static_cast<WPARAM>(id), 0);
  }
  CDialog* m_owner;  // the dialog object that owns this window
};

void AfxRunModalSteps(std::function<void()> steps) {
  AfxEnsureWidgetsApplication();
  QTimer::singleShot(0, qApp, std::move(steps));
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_strTemplateName(lpszTemplateName ? lpszTemplateName : L""), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() { DestroyWindow(); }

QDialog* CDialog::Window() const { return qobject_cast<QDialog*>(AfxGetWidget(this)); }

BOOL CDialog::CreateDialogWindow(bool modal) {
  if (m_hWnd) return FALSE;
  AfxEnsureWidgetsApplication();
  m_bModal = modal;
  m_nModalResult = -1;
  auto* widget = new CDialogWidget(this, AfxGetWidget(m_pParentWnd));
  const bool loaded = m_nIDTemplate != 0 ? AfxLoadDialogTemplate(m_nIDTemplate, widget)
                     : m_strTemplateName.IsEmpty() || AfxLoadDialogTemplate(m_strTemplateName.GetString(), widget);
  if (!loaded) {
    delete widget;
    return FALSE;
  }
  CString caption = AfxC(widget->windowTitle());
  if (!CreateEx(0, L"#32770", caption.GetString(), 0, 0, 0, 0, 0, nullptr, 0)) {
    delete widget;
    return FALSE;
  }
  AfxAttachWidget(this, widget, true);
  AfxCreateControls(this);
  SendMessage(WM_INITDIALOG, 0, 0);
  return m_hWnd != nullptr;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

INT_PTR CDialog::DoModal() {
  if (m_bLegacy) {
    m_bModal = true;
    m_nModalResult = -1;
    SendMessage(WM_INITDIALOG, 0, 0);
    if (m_nModalResult == -1 && Window()) Window()->exec();
    return m_nModalResult;
  }
  if (!CreateDialogWindow(true)) return -1;
  if (m_nModalResult == -1 && Window()) Window()->exec();
  const int result = m_nModalResult;
  DestroyWindow();
  return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  if (m_bLegacy) {
    if (Window() && Window()->isVisible()) return FALSE;
    SendMessage(WM_INITDIALOG, 0, 0);
    if (Window()) Window()->show();
    return TRUE;
  }
  m_nIDTemplate = nIDTemplate;
  m_pParentWnd = pParentWnd;
  if (!CreateDialogWindow(false)) return FALSE;
  if (QDialog* w = Window()) w->show();
  return TRUE;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  if (m_bLegacy) return Create(0u, pParentWnd);
  m_nIDTemplate = 0;
  m_strTemplateName = lpszTemplateName ? lpszTemplateName : L"";
  m_pParentWnd = pParentWnd;
  if (!CreateDialogWindow(false)) return FALSE;
  if (QDialog* w = Window()) w->show();
  return TRUE;
}

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  QDialog* w = Window();
  if (!w) return;
  if (m_bModal || m_bLegacy) w->done(nResult);
  else w->hide();
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return dx.Failed() ? FALSE : TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (!pWndCtrl) return;
  pWndCtrl->SetFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(AfxGetWidget(pWndCtrl))) edit->selectAll();
}

void CDialog::NextDlgCtrl() const {
  if (QWidget* w = Window())
    if (QWidget* focus = w->focusWidget()) focus->nextInFocusChain()->setFocus(Qt::TabFocusReason);
}

void CDialog::PrevDlgCtrl() const {
  if (QWidget* w = Window())
    if (QWidget* focus = w->focusWidget()) focus->previousInFocusChain()->setFocus(Qt::BacktabFocusReason);
}

void CDialog::SetDefID(UINT nID) {
  QDialog* w = Window();
  if (!w) return;
  for (QPushButton* b : w->findChildren<QPushButton*>()) b->setDefault(AfxControlIdOf(b) == static_cast<int>(nID));
}

DWORD CDialog::GetDefID() const {
  if (QDialog* w = Window())
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->isDefault()) return MAKELONG(AfxControlIdOf(b), 0x534B);  // DC_HASDEFID in the high word
  return 0;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  if (!m_bLegacy) return FALSE;
  // The older builder's dialogs hear button clicks, a list's double click and a
  // combo box choice through OnCommand(id).
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  QWidget* w = AfxGetWidget(GetDlgItem(id));
  const bool button = qobject_cast<QAbstractButton*>(w) && code == BN_CLICKED;
  const bool list = qobject_cast<QListWidget*>(w) && code == LBN_DBLCLK;
  const bool combo = qobject_cast<QComboBox*>(w) && code == CBN_SELENDOK;
  if (!button && !list && !combo) return FALSE;
  OnCommand(id);
  return TRUE;
}

// ---- the older builder ----

CDialog::CDialog(const CString& title) { BuildLegacyWindow(title); }

void CDialog::BuildLegacyWindow(const CString& title) {
  AfxEnsureWidgetsApplication();
  m_bLegacy = true;
  auto* widget = new CDialogWidget(this, nullptr);
  widget->setWindowTitle(AfxQ(title));
  m_layout = new QVBoxLayout(widget);
  m_buttons = new QHBoxLayout;
  m_layout->addLayout(m_buttons);
  if (!CreateEx(0, L"#32770", title.GetString(), 0, 0, 0, 0, 0, nullptr, 0)) {
    delete widget;
    return;
  }
  AfxAttachWidget(this, widget, true);
  AfxCreateControls(this);
}

namespace {
QString LegacyName(int id) { return QStringLiteral("IDC_%1").arg(id); }
}  // namespace

void CDialog::AddLegacyControl(QWidget* control, int id) {
  control->setObjectName(LegacyName(id));
  GetDlgItem(id);  // makes its window and wires its notifications
}

void CDialog::AddStatic(const CString& text) {
  if (m_layout) m_layout->insertWidget(m_layout->count() - 1, new QLabel(AfxQ(text), Window()));
}

void CDialog::AddEdit(int id, const CString& label) {
  if (!m_layout) return;
  if (!label.IsEmpty()) AddStatic(label);
  auto* edit = new QLineEdit(Window());
  m_layout->insertWidget(m_layout->count() - 1, edit);
  AddLegacyControl(edit, id);
}

void CDialog::AddCheckBox(int id, const CString& text) {
  if (!m_layout) return;
  auto* box = new QCheckBox(AfxQ(text), Window());
  m_layout->insertWidget(m_layout->count() - 1, box);
  AddLegacyControl(box, id);
}

void CDialog::AddCheckListBox(int id) {
  if (!m_layout) return;
  auto* list = new QListWidget(Window());
  list->setProperty("vtxCheckList", true);
  m_layout->insertWidget(m_layout->count() - 1, list);
  AddLegacyControl(list, id);
}

void CDialog::AddListBox(int id) {
  if (!m_layout) return;
  auto* list = new QListWidget(Window());
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  m_layout->insertWidget(m_layout->count() - 1, list);
  AddLegacyControl(list, id);
}

void CDialog::AddComboBox(int id) {
  if (!m_layout) return;
  auto* combo = new QComboBox(Window());
  m_layout->insertWidget(m_layout->count() - 1, combo);
  AddLegacyControl(combo, id);
}

void CDialog::AddButton(int id, const CString& text) {
  if (!m_buttons) return;
  auto* button = new QPushButton(AfxQ(text), Window());
  m_buttons->addWidget(button);
  AddLegacyControl(button, id);
}

CString CDialog::GetDlgItemText(int id) const {
  CString text;
  CWnd::GetDlgItemText(id, text);
  return text;
}

void CDialog::EnableDlgItem(int id, BOOL enable) {
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable);
}

void CDialog::ShowDlgItem(int id, BOOL show) {
  if (CWnd* w = GetDlgItem(id)) w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

BOOL CDialog::IsDlgItemEnabled(int id) const {
  CWnd* w = GetDlgItem(id);
  return w && w->IsWindowEnabled() ? TRUE : FALSE;
}

BOOL CDialog::IsDlgItemVisible(int id) const {
  CWnd* w = GetDlgItem(id);
  return w && w->IsWindowVisible() ? TRUE : FALSE;
}

int CDialog::AddListItem(int id, const CString& text, bool checked, DWORD_PTR data) {
  CWnd* w = GetDlgItem(id);
  if (auto* list = dynamic_cast<CCheckListBox*>(w)) {
    const int at = list->AddString(text.GetString());
    list->SetItemData(at, data);
    if (checked) list->SetCheck(at, BST_CHECKED);
    return at;
  }
  if (auto* combo = dynamic_cast<CComboBox*>(w)) {
    const int at = combo->AddString(text.GetString());
    combo->SetItemData(at, data);
    return at;
  }
  return -1;
}

void CDialog::SetListItem(int id, int index, const CString& text, bool checked, DWORD_PTR data) {
  auto* list = dynamic_cast<CCheckListBox*>(GetDlgItem(id));
  auto* l = qobject_cast<QListWidget*>(AfxGetWidget(list));
  if (!l || index < 0 || index >= l->count()) return;
  {
    const QSignalBlocker block(l);
    l->item(index)->setText(AfxQ(text));
  }
  list->SetCheck(index, checked ? BST_CHECKED : BST_UNCHECKED);
  list->SetItemData(index, data);
}

int CDialog::GetListCount(int id) const {
  CWnd* w = GetDlgItem(id);
  if (auto* list = dynamic_cast<CListBox*>(w)) return list->GetCount();
  if (auto* combo = dynamic_cast<CComboBox*>(w)) return combo->GetCount();
  return 0;
}

bool CDialog::GetCheck(int id, int index) const {
  auto* list = dynamic_cast<CCheckListBox*>(GetDlgItem(id));
  return list && list->GetCheck(index) == BST_CHECKED;
}

void CDialog::SetCheck(int id, int index, bool checked) {
  if (auto* list = dynamic_cast<CCheckListBox*>(GetDlgItem(id))) list->SetCheck(index, checked ? BST_CHECKED : BST_UNCHECKED);
}

DWORD_PTR CDialog::GetItemData(int id, int index) const {
  CWnd* w = GetDlgItem(id);
  if (auto* list = dynamic_cast<CListBox*>(w)) return index >= 0 && index < list->GetCount() ? list->GetItemData(index) : 0;
  if (auto* combo = dynamic_cast<CComboBox*>(w)) return index >= 0 && index < combo->GetCount() ? combo->GetItemData(index) : 0;
  return 0;
}

CString CDialog::GetListItemText(int id, int index) const {
  CWnd* w = GetDlgItem(id);
  CString text;
  if (auto* list = dynamic_cast<CListBox*>(w)) list->GetText(index, text);
  else if (auto* combo = dynamic_cast<CComboBox*>(w)) combo->GetLBText(index, text);
  return text;
}

int CDialog::GetCurSel(int id) const {
  CWnd* w = GetDlgItem(id);
  if (auto* list = dynamic_cast<CListBox*>(w)) {
    auto* l = qobject_cast<QListWidget*>(AfxGetWidget(list));
    return l ? l->currentRow() : -1;
  }
  if (auto* combo = dynamic_cast<CComboBox*>(w)) return combo->GetCurSel();
  return -1;
}

void CDialog::SetCurSel(int id, int index) {
  CWnd* w = GetDlgItem(id);
  if (auto* list = dynamic_cast<CListBox*>(w)) {
    if (auto* l = qobject_cast<QListWidget*>(AfxGetWidget(list))) l->setCurrentRow(index);
  } else if (auto* combo = dynamic_cast<CComboBox*>(w)) {
    combo->SetCurSel(index);
  }
}

int CDialog::GetSelCount(int id) const {
  auto* list = dynamic_cast<CListBox*>(GetDlgItem(id));
  const int n = list ? list->GetSelCount() : 0;
  return n < 0 ? 0 : n;
}

BOOL CDialog::GetSel(int id, int index) const {
  auto* list = dynamic_cast<CListBox*>(GetDlgItem(id));
  return list && list->GetSel(index) > 0 ? TRUE : FALSE;
}

void CDialog::SetSel(int id, int index, BOOL select) {
  if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(id))) list->SetSel(index, select);
}

int CDialog::GetSelItems(int id, int max, int* items) const {
  auto* list = dynamic_cast<CListBox*>(GetDlgItem(id));
  const int n = list ? list->GetSelItems(max, items) : 0;
  return n < 0 ? 0 : n;
}

int CDialog::GetSelectionOrder(int id, int max, int* items) const {
  auto* list = dynamic_cast<CListBox*>(GetDlgItem(id));
  const int n = list ? list->GetSelectionOrder(max, items) : 0;
  return n < 0 ? 0 : n;
}
