#include "platform/ui/CPropertySheet.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/CDialog.h"
#include "platform/ui/CPropertyPage.h"

namespace {

QString Q(const CString& s) { return QString::fromWCharArray(s.GetString()); }
CString C(const QString& s) { return CString(s.toStdWString().c_str()); }

constexpr int kOk = 1;
constexpr int kCancel = 2;

}  // namespace

CPropertySheet::CPropertySheet(const CString& caption, void*, UINT selectPage) { Build(caption, selectPage); }

CPropertySheet::CPropertySheet(UINT captionId, void*, UINT selectPage) {
  CString caption;
  caption.LoadString(captionId);
  Build(caption, selectPage);
}

void CPropertySheet::Build(const CString& caption, UINT selectPage) {
  AfxEnsureWidgetsApplication();
  m_active = static_cast<int>(selectPage);
  m_dialog = new QDialog;
  m_dialog->setWindowTitle(Q(caption));
  auto* layout = new QVBoxLayout(m_dialog);
  m_tabs = new QTabWidget(m_dialog);
  layout->addWidget(m_tabs);
  m_buttons = new QHBoxLayout;
  m_buttons->addStretch();
  layout->addLayout(m_buttons);
  const std::pair<int, const char*> buttons[] = {{kOk, "OK"}, {kCancel, "Cancel"}, {ID_APPLY_NOW, "&Apply"}};
  for (const auto& [id, text] : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(text), m_dialog);
    button->setProperty("vtxId", id);
    m_buttons->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, [this, id = id] { Pressed(id); });
  }
  // Closing the window or pressing Escape is Cancel.
  QObject::connect(m_dialog, &QDialog::rejected, [this] {
    if (!m_ended) OnCancel();
  });
  QObject::connect(m_tabs, &QTabWidget::currentChanged, [this](int index) { TabChanged(index); });
}

CPropertySheet::~CPropertySheet() { delete m_dialog; }

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page) return;
  m_pages.push_back(page);
  auto* holder = new QWidget;
  holder->setLayout(new QVBoxLayout);
  m_switching = true;
  m_tabs->addTab(holder, Q(page->Caption()));
  m_switching = false;
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

BOOL CPropertySheet::SetActivePage(int index) {
  CPropertyPage* page = GetPage(index);
  if (!page) return FALSE;
  CPropertyPage* leaving = GetPage(m_active);
  if (leaving && leaving != page && leaving->IsCreated() && !leaving->OnKillActive()) return FALSE;
  if (!page->IsCreated()) {
    QWidget* holder = m_tabs->widget(index);
    holder->layout()->addWidget(page->CreatePage(this, holder));
  }
  m_active = index;
  m_switching = true;
  m_tabs->setCurrentIndex(index);
  m_switching = false;
  page->OnSetActive();
  return TRUE;
}

void CPropertySheet::TabChanged(int index) {
  if (m_switching) return;
  // The operator chose a tab: a page that refuses to be left stays shown.
  if (!SetActivePage(index)) {
    m_switching = true;
    m_tabs->setCurrentIndex(m_active);
    m_switching = false;
  }
}

BOOL CPropertySheet::OnInitDialog() {
  if (m_pages.empty()) return TRUE;
  int start = m_active < GetPageCount() ? m_active : 0;
  m_active = start;
  SetActivePage(start);
  return TRUE;
}

INT_PTR CPropertySheet::DoModal() {
  m_ended = false;
  OnInitDialog();
  if (m_ended) return m_result;
  return m_dialog->exec();
}

void CPropertySheet::EndDialog(int result) {
  m_ended = true;
  m_result = result;
  m_dialog->done(result);
}

void CPropertySheet::PostEndDialog(int result) {
  QTimer::singleShot(0, m_dialog, [this, result] { EndDialog(result); });
}

bool CPropertySheet::ApplyPages() {
  CPropertyPage* active = GetActivePage();
  if (active && active->IsCreated() && !active->OnKillActive()) return false;
  for (CPropertyPage* page : m_pages)
    if (page->IsCreated() && !page->OnApply()) return false;
  return true;
}

void CPropertySheet::OnOK() {
  if (ApplyPages()) EndDialog(kOk);
}

void CPropertySheet::OnCancel() {
  for (CPropertyPage* page : m_pages)
    if (page->IsCreated()) page->OnCancel();
  EndDialog(kCancel);
}

void CPropertySheet::OnApplyNow() { ApplyPages(); }

void CPropertySheet::Pressed(int id) {
  if (id == kOk) OnOK();
  else if (id == kCancel) OnCancel();
  else if (id == ID_APPLY_NOW) OnApplyNow();
  else OnCommand(id);
}

QPushButton* CPropertySheet::Button(int id) const {
  for (int i = 0; i < m_buttons->count(); ++i)
    if (auto* b = qobject_cast<QPushButton*>(m_buttons->itemAt(i)->widget()))
      if (b->property("vtxId").toInt() == id) return b;
  return nullptr;
}

void CPropertySheet::SetDlgItemText(int id, const CString& text) {
  if (QPushButton* b = Button(id)) b->setText(Q(text));
}

CString CPropertySheet::GetDlgItemText(int id) const {
  QPushButton* b = Button(id);
  return b ? C(b->text()) : CString();
}

void CPropertySheet::ShowDlgItem(int id, BOOL show) {
  if (QPushButton* b = Button(id)) b->setVisible(show != FALSE);
}

BOOL CPropertySheet::IsDlgItemVisible(int id) const {
  QPushButton* b = Button(id);
  return b && !b->isHidden() ? TRUE : FALSE;
}
