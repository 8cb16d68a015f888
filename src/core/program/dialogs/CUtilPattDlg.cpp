#include "core/program/dialogs/CUtilPattDlg.h"

#include <QDialog>
#include <QLabel>
#include <cerrno>
#include <cstdlib>
#include <cwchar>

#include "core/program/part_program.h"
#include "platform/ui/DialogTemplate.h"
#include "ui_CUtilPattDlg.h"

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

IMPLEMENT_DIALOG_TEMPLATE(CUtilPattDlg::IDD, Ui::CUtilPattDlg)

BEGIN_MESSAGE_MAP(CUtilPattDlg, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_MODE_OFFSET, IDC_MIRROR_Z, &CUtilPattDlg::OnMode)
END_MESSAGE_MAP()

CUtilPattDlg::CUtilPattDlg(CVTXpart_program* program, void* /*parent*/) : CDialog(IDD), m_pProgram(program) {
  if (m_pProgram) {
    m_angle = m_pProgram->PatternAngle;
    m_count = m_pProgram->PatternCount;
    m_x = m_pProgram->PatternOffset.x;
    m_y = m_pProgram->PatternOffset.y;
    m_z = m_pProgram->PatternOffset.z;
  }
  Create(IDD);
}

BOOL CUtilPattDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ShowValues();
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
  return TRUE;
}

CUtilPattDlg::~CUtilPattDlg() {
  if (m_pProgram && m_pProgram->PatternDialog == this) m_pProgram->PatternDialog = nullptr;
}

void CUtilPattDlg::PostNcDestroy() { delete this; }

void CUtilPattDlg::SelectMode(int button) {
  for (int b : kModeButtons) CheckDlgButton(b, b == button ? BST_CHECKED : BST_UNCHECKED);
}

void CUtilPattDlg::EnableValues(bool enable) {
  for (int id : kValueFields)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable ? TRUE : FALSE);
  for (int id = IDC_LABEL_FIRST; id <= IDC_LABEL_LAST; ++id)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable ? TRUE : FALSE);
}

// The error line under the values; hidden while there is nothing to say.
void CUtilPattDlg::ShowError(const wchar_t* text) {
  if (auto* line = AfxGetWidget(this) ? AfxGetWidget(this)->findChild<QLabel*>(QStringLiteral("errorLabel")) : nullptr) {
    line->setText(QString::fromWCharArray(text));
    line->setVisible(*text != 0);
  }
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
      ShowError(L"Please enter a number.");
      return false;
    }
  }
  int count = 0;
  if (!ParseInt(GetDlgItemText(IDC_COUNT), &count)) {
    ShowError(L"Please enter a whole number for the count.");
    return false;
  }
  m_x = v[0];
  m_y = v[1];
  m_z = v[2];
  m_angle = v[3];
  m_count = count;
  ShowError(L"");
  return true;
}

void CUtilPattDlg::OnMode(UINT id) {
  for (int mode = 0; mode < 4; ++mode) {
    if (static_cast<int>(id) != kModeButtons[mode]) continue;
    SelectMode(static_cast<int>(id));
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
  DestroyWindow();
}

void CUtilPattDlg::OnCancel() { DestroyWindow(); }

CString CUtilPattDlg::ErrorText() const {
  auto* line = AfxGetWidget(this) ? AfxGetWidget(this)->findChild<QLabel*>(QStringLiteral("errorLabel")) : nullptr;
  return line && !line->isHidden() ? AfxC(line->text()) : CString();
}

bool CUtilPattDlg::IsLabelEnabled(int id) const {
  CWnd* w = GetDlgItem(id);
  return w && w->IsWindowEnabled();
}
