#include "core/program/dialogs/CUtilPattDlg.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdlib>
#include <cwchar>

#include "core/program/part_program.h"

namespace {

const int kModeButtons[4] = {CUtilPattDlg::IDC_MODE_OFFSET, CUtilPattDlg::IDC_MIRROR_X, CUtilPattDlg::IDC_MIRROR_Y,
                             CUtilPattDlg::IDC_MIRROR_Z};
const int kValueFields[5] = {CUtilPattDlg::IDC_OFFSET_X, CUtilPattDlg::IDC_OFFSET_Y, CUtilPattDlg::IDC_OFFSET_Z,
                             CUtilPattDlg::IDC_ANGLE, CUtilPattDlg::IDC_COUNT};

CString Number(double v) {
  CString s;
  s.Format(L"%.6g", v);
  return s;
}

// The whole text must be a finite number (blanks around it allowed).
bool ParseDouble(const CString& text, double* out) {
  const wchar_t* s = text.GetString();
  wchar_t* end = nullptr;
  errno = 0;
  double v = std::wcstod(s, &end);
  if (end == s || errno == ERANGE) return false;
  while (*end == L' ' || *end == L'\t') ++end;
  if (*end != 0 || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

bool ParseInt(const CString& text, int* out) {
  const wchar_t* s = text.GetString();
  wchar_t* end = nullptr;
  errno = 0;
  long v = std::wcstol(s, &end, 10);
  if (end == s || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  while (*end == L' ' || *end == L'\t') ++end;
  if (*end != 0) return false;
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

CUtilPattDlg::CUtilPattDlg(CVTXpart_program* program, void* /*parent*/) : CDialog(L"Pattern"), m_pProgram(program) {
  AddCheckBox(IDC_MODE_OFFSET, L"Offset and rotation");
  AddCheckBox(IDC_MIRROR_X, L"Mirror X");
  AddCheckBox(IDC_MIRROR_Y, L"Mirror Y");
  AddCheckBox(IDC_MIRROR_Z, L"Mirror Z");
  AddValue(IDC_OFFSET_X, 561, L"Offset X");
  AddValue(IDC_OFFSET_Y, 562, L"Offset Y");
  AddValue(IDC_OFFSET_Z, 563, L"Offset Z");
  AddValue(IDC_ANGLE, 564, L"Angle");
  AddValue(IDC_COUNT, 565, L"Count");
  auto* layout = static_cast<QVBoxLayout*>(Window()->layout());
  m_error = new QLabel(Window());
  layout->insertWidget(layout->count() - 1, m_error);
  AddButton(1, L"OK");
  AddButton(2, L"Cancel");

  if (m_pProgram) {
    m_angle = m_pProgram->PatternAngle;
    m_count = m_pProgram->PatternCount;
    m_x = m_pProgram->PatternOffset.x;
    m_y = m_pProgram->PatternOffset.y;
    m_z = m_pProgram->PatternOffset.z;
  }
  ShowValues();
  // Modeless: the window closing (OK, Cancel or its close box) ends the object, once
  // control has left the window's own signal handling.
  QObject::connect(Window(), &QDialog::finished, qApp,
                   [this](int) { QMetaObject::invokeMethod(qApp, [this] { delete this; }, Qt::QueuedConnection); });
  Window()->show();

  int mode = m_pProgram ? m_pProgram->PatternMode : 0;
  if (mode >= 1 && mode <= 3) {
    SelectMode(kModeButtons[mode]);
    m_count = 1;
    ShowValues();
    EnableValues(false);
  } else if (mode == 0) {
    SelectMode(IDC_MODE_OFFSET);
  }
  if (m_pProgram) m_pProgram->PatternAccepted = 0;
}

CUtilPattDlg::~CUtilPattDlg() {
  if (m_pProgram && m_pProgram->PatternDialog == this) m_pProgram->PatternDialog = nullptr;
}

void CUtilPattDlg::AddValue(int id, int labelId, const wchar_t* label) {
  auto* layout = static_cast<QVBoxLayout*>(Window()->layout());
  auto* text = new QLabel(QString::fromWCharArray(label), Window());
  layout->insertWidget(layout->count() - 1, text);
  m_labels[labelId] = text;
  AddEdit(id, CString());
}

void CUtilPattDlg::SelectMode(int button) {
  for (int b : kModeButtons) CheckDlgButton(b, b == button ? 1 : 0);
}

void CUtilPattDlg::EnableValues(bool enable) {
  for (int id : kValueFields) EnableDlgItem(id, enable ? TRUE : FALSE);
  for (auto& [id, label] : m_labels) label->setEnabled(enable);
}

void CUtilPattDlg::ShowValues() {
  SetDlgItemText(IDC_OFFSET_X, Number(m_x));
  SetDlgItemText(IDC_OFFSET_Y, Number(m_y));
  SetDlgItemText(IDC_OFFSET_Z, Number(m_z));
  SetDlgItemText(IDC_ANGLE, Number(m_angle));
  CString count;
  count.Format(L"%d", m_count);
  SetDlgItemText(IDC_COUNT, count);
}

// All five fields are read before any is kept, so a bad one changes nothing.
bool CUtilPattDlg::ReadValues() {
  double v[4];
  for (int i = 0; i < 4; ++i) {
    if (!ParseDouble(GetDlgItemText(kValueFields[i]), &v[i])) {
      m_error->setText(QStringLiteral("Please enter a number."));
      return false;
    }
  }
  int count = 0;
  if (!ParseInt(GetDlgItemText(IDC_COUNT), &count)) {
    m_error->setText(QStringLiteral("Please enter a whole number for the count."));
    return false;
  }
  m_x = v[0];
  m_y = v[1];
  m_z = v[2];
  m_angle = v[3];
  m_count = count;
  m_error->clear();
  return true;
}

void CUtilPattDlg::OnCommand(int id) {
  for (int mode = 0; mode < 4; ++mode) {
    if (id != kModeButtons[mode]) continue;
    SelectMode(id);
    if (m_pProgram) m_pProgram->PatternMode = mode;
    if (mode == 0) {
      EnableValues(true);
    } else {
      m_count = 1;
      SetDlgItemText(IDC_COUNT, L"1");
      EnableValues(false);
    }
    return;
  }
}

void CUtilPattDlg::OnOK() {
  if (!ReadValues()) return;  // the dialog stays open with the error shown
  if (m_pProgram) {
    m_pProgram->PatternOffset = CPoint3(m_x, m_y, m_z);
    m_pProgram->PatternAngle = m_angle;
    m_pProgram->PatternCount = m_count;
    m_pProgram->PatternAccepted = 1;
  }
  CDialog::OnOK();
}

CString CUtilPattDlg::ErrorText() const { return CString(m_error->text().toStdWString().c_str()); }

bool CUtilPattDlg::IsLabelEnabled(int id) const {
  auto it = m_labels.find(id);
  return it != m_labels.end() && it->second->isEnabled();
}
