#include "platform/ui/CPropertyPage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString Q(const CString& s) { return QString::fromWCharArray(s.GetString()); }
CString C(const QString& s) { return CString(s.toStdWString().c_str()); }

}  // namespace

CPropertyPage::CPropertyPage(const CString& caption) : m_caption(caption) {}

CPropertyPage::~CPropertyPage() = default;

QWidget* CPropertyPage::CreatePage(CPropertySheet* sheet, QWidget* parent) {
  m_sheet = sheet;
  m_widget = new QWidget(parent);
  m_layout = new QVBoxLayout(m_widget);
  m_controls.clear();
  OnInitDialog();
  m_layout->addStretch();
  return m_widget;
}

BOOL CPropertyPage::UpdateData(BOOL saving) {
  if (!IsCreated()) return TRUE;
  return DoDataExchange(saving != FALSE) ? TRUE : FALSE;
}

void CPropertyPage::AddStatic(const CString& text) {
  if (m_layout) m_layout->addWidget(new QLabel(Q(text), m_widget));
}

void CPropertyPage::AddEdit(int id, const CString& label) {
  if (!m_layout) return;
  if (!label.IsEmpty()) AddStatic(label);
  auto* edit = new QLineEdit(m_widget);
  m_layout->addWidget(edit);
  m_controls[id] = edit;
}

void CPropertyPage::AddCheckBox(int id, const CString& text) {
  if (!m_layout) return;
  auto* box = new QCheckBox(Q(text), m_widget);
  m_layout->addWidget(box);
  m_controls[id] = box;
  QObject::connect(box, &QCheckBox::clicked, [this, id] { OnCommand(id); });
}

QWidget* CPropertyPage::Control(int id) const {
  if (!IsCreated()) return nullptr;
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

CString CPropertyPage::GetDlgItemText(int id) const {
  QWidget* w = Control(id);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return C(e->text());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return C(b->text());
  return CString();
}

void CPropertyPage::SetDlgItemText(int id, const CString& text) {
  QWidget* w = Control(id);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(Q(text));
  else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(Q(text));
}

UINT CPropertyPage::IsDlgButtonChecked(int id) const {
  auto* b = qobject_cast<QAbstractButton*>(Control(id));
  return b && b->isChecked() ? 1 : 0;
}

void CPropertyPage::CheckDlgButton(int id, UINT check) {
  if (auto* b = qobject_cast<QAbstractButton*>(Control(id))) {
    b->setCheckable(true);
    b->setChecked(check != 0);
  }
}

void CPropertyPage::EnableDlgItem(int id, BOOL enable) {
  if (QWidget* w = Control(id)) w->setEnabled(enable != FALSE);
}

BOOL CPropertyPage::IsDlgItemEnabled(int id) const {
  QWidget* w = Control(id);
  return w && w->isEnabled() ? TRUE : FALSE;
}

void CPropertyPage::EnableAllControls(BOOL enable) {
  for (auto& [id, w] : m_controls)
    if (IsCreated()) w->setEnabled(enable != FALSE);
}
