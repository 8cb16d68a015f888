#include "platform/ui/DataExchange.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cwchar>
#include <vector>

#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CSliderCtrl.h"
#include "platform/ui/WidgetPeer.h"
#include "platform/win/CWnd.h"

namespace {

void ShowWarning(CWnd* pDlgWnd, const CString& message) {
  QMessageBox::warning(AfxGetWidget(pDlgWnd), QString(), AfxQ(message));
}

AfxDataExchangePrompt g_prompt = nullptr;

const wchar_t kEnterInteger[] = L"Please enter an integer.";
const wchar_t kEnterNumber[] = L"Please enter a number.";
const wchar_t kEnterPositive[] = L"Please enter a positive integer.";

// Skips blanks; true when only blanks are left.
const wchar_t* SkipBlanks(const wchar_t* s) {
  while (*s == L' ' || *s == L'\t') ++s;
  return s;
}

bool ReadSigned(const CString& text, long long lo, long long hi, long long* out) {
  const wchar_t* s = SkipBlanks(text.GetString());
  wchar_t* end = nullptr;
  errno = 0;
  const long long v = std::wcstoll(s, &end, 10);
  if (end == s || errno == ERANGE || *SkipBlanks(end) != 0 || v < lo || v > hi) return false;
  *out = v;
  return true;
}

bool ReadUnsigned(const CString& text, unsigned long long hi, unsigned long long* out) {
  const wchar_t* s = SkipBlanks(text.GetString());
  if (*s == L'-') return false;
  wchar_t* end = nullptr;
  errno = 0;
  const unsigned long long v = std::wcstoull(s, &end, 10);
  if (end == s || errno == ERANGE || *SkipBlanks(end) != 0 || v > hi) return false;
  *out = v;
  return true;
}

bool ReadDouble(const CString& text, double* out) {
  const wchar_t* s = SkipBlanks(text.GetString());
  wchar_t* end = nullptr;
  errno = 0;
  const double v = std::wcstod(s, &end);
  if (end == s || *SkipBlanks(end) != 0 || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

template <class T>
void ExchangeSigned(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi) {
  CWnd* ctrl = pDX->PrepareEditCtrl(nIDC);
  if (!ctrl) return;
  if (pDX->m_bSaveAndValidate) {
    CString text;
    ctrl->GetWindowText(text);
    long long v = 0;
    if (!ReadSigned(text, lo, hi, &v)) return pDX->Fail(kEnterInteger);
    value = static_cast<T>(v);
  } else {
    CString text;
    text.Format(L"%lld", static_cast<long long>(value));
    ctrl->SetWindowText(text);
  }
}

template <class T>
void ExchangeUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long hi) {
  CWnd* ctrl = pDX->PrepareEditCtrl(nIDC);
  if (!ctrl) return;
  if (pDX->m_bSaveAndValidate) {
    CString text;
    ctrl->GetWindowText(text);
    unsigned long long v = 0;
    if (!ReadUnsigned(text, hi, &v)) return pDX->Fail(kEnterPositive);
    value = static_cast<T>(v);
  } else {
    CString text;
    text.Format(L"%llu", static_cast<unsigned long long>(value));
    ctrl->SetWindowText(text);
  }
}

template <class T>
void ExchangeFloating(CDataExchange* pDX, int nIDC, T& value, int digits) {
  CWnd* ctrl = pDX->PrepareEditCtrl(nIDC);
  if (!ctrl) return;
  if (pDX->m_bSaveAndValidate) {
    CString text;
    ctrl->GetWindowText(text);
    double v = 0;
    if (!ReadDouble(text, &v) || (sizeof(T) == sizeof(float) && std::fabs(v) > FLT_MAX)) return pDX->Fail(kEnterNumber);
    value = static_cast<T>(v);
  } else {
    CString text;
    text.Format(L"%.*g", digits, static_cast<double>(value));
    ctrl->SetWindowText(text);
  }
}

template <class T>
void Range(CDataExchange* pDX, T value, T minVal, T maxVal, const wchar_t* format) {
  if (!pDX->m_bSaveAndValidate || pDX->Failed()) return;
  if (value >= minVal && value <= maxVal) return;
  CString message;
  message.Format(format, minVal, maxVal);
  pDX->Fail(message);
}

// The radio buttons of the group that starts at the widget.
std::vector<QRadioButton*> RadioGroup(QWidget* first) {
  std::vector<QRadioButton*> group;
  QWidget* container = first ? first->parentWidget() : nullptr;
  if (!container) return group;
  bool started = false;
  for (QObject* child : container->children()) {
    auto* radio = qobject_cast<QRadioButton*>(child);
    if (child == first) started = true;
    if (started && radio) group.push_back(radio);
  }
  return group;
}

}  // namespace

AfxDataExchangePrompt AfxSetDataExchangePrompt(AfxDataExchangePrompt prompt) {
  AfxDataExchangePrompt old = g_prompt;
  g_prompt = prompt;
  return old;
}

CWnd* CDataExchange::PrepareCtrl(int nIDC) {
  if (m_bFailed || !m_pDlgWnd) return nullptr;
  CWnd* ctrl = m_pDlgWnd->GetDlgItem(nIDC);
  m_idLastControl = nIDC;
  m_bEditLastControl = false;
  if (!ctrl) Fail();
  return ctrl;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC) {
  CWnd* ctrl = PrepareCtrl(nIDC);
  m_bEditLastControl = ctrl != nullptr;
  return ctrl;
}

void CDataExchange::Fail(const CString& message) {
  if (m_bFailed) return;
  m_bFailed = true;
  if (!m_bSaveAndValidate || !m_pDlgWnd) return;
  if (!message.IsEmpty()) (g_prompt ? g_prompt : ShowWarning)(m_pDlgWnd, message);
  if (CWnd* ctrl = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
    ctrl->SetFocus();
    if (m_bEditLastControl)
      if (auto* edit = qobject_cast<QLineEdit*>(AfxGetWidget(ctrl))) edit->selectAll();
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  CWnd* ctrl = pDX->PrepareEditCtrl(nIDC);
  if (!ctrl) return;
  if (pDX->m_bSaveAndValidate) ctrl->GetWindowText(value);
  else ctrl->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeSigned(pDX, nIDC, value, INT_MIN, INT_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { ExchangeSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeUnsigned(pDX, nIDC, value, UINT_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value) { ExchangeUnsigned(pDX, nIDC, value, ULONG_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { ExchangeUnsigned(pDX, nIDC, value, 255); }
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { ExchangeFloating(pDX, nIDC, value, DBL_DIG); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { ExchangeFloating(pDX, nIDC, value, FLT_DIG); }

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  CWnd* ctrl = pDX->PrepareCtrl(nIDC);
  if (!ctrl) return;
  CWnd* dlg = pDX->m_pDlgWnd;
  if (pDX->m_bSaveAndValidate) value = static_cast<int>(dlg->IsDlgButtonChecked(nIDC));
  else dlg->CheckDlgButton(nIDC, value == BST_CHECKED || value == BST_INDETERMINATE ? static_cast<UINT>(value) : BST_UNCHECKED);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  CWnd* ctrl = pDX->PrepareCtrl(nIDC);
  if (!ctrl) return;
  const std::vector<QRadioButton*> group = RadioGroup(AfxGetWidget(ctrl));
  if (pDX->m_bSaveAndValidate) {
    value = -1;
    for (size_t i = 0; i < group.size(); ++i)
      if (group[i]->isChecked()) value = static_cast<int>(i);
    return;
  }
  for (size_t i = 0; i < group.size(); ++i) {
    QRadioButton* radio = group[i];
    const bool check = static_cast<int>(i) == value;
    const bool exclusive = radio->autoExclusive();
    if (!check && exclusive) radio->setAutoExclusive(false);
    radio->setChecked(check);
    if (!check && exclusive) radio->setAutoExclusive(true);
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  auto* box = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
  if (!box) return;
  if (pDX->m_bSaveAndValidate) index = box->GetCurSel();
  else box->SetCurSel(index);
}

namespace {

void ExchangeComboString(CDataExchange* pDX, int nIDC, CString& value, bool exact) {
  CWnd* ctrl = pDX->PrepareCtrl(nIDC);
  auto* box = dynamic_cast<CComboBox*>(ctrl);
  if (!box) return;
  if (pDX->m_bSaveAndValidate) {
    box->GetWindowText(value);
    return;
  }
  const int found = exact ? box->FindStringExact(-1, value.GetString()) : box->FindString(-1, value.GetString());
  if (found != CB_ERR) box->SetCurSel(found);
  else box->SetWindowText(value.GetString());  // an editable box shows the text; a drop list keeps its selection
}

void ExchangeListString(CDataExchange* pDX, int nIDC, CString& value, bool exact) {
  auto* list = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
  if (!list) return;
  if (pDX->m_bSaveAndValidate) {
    const int selected = list->GetCurSel();
    if (selected != LB_ERR) list->GetText(selected, value);
    else value.Empty();
    return;
  }
  const int found = exact ? list->FindStringExact(-1, value.GetString()) : list->FindString(-1, value.GetString());
  list->SetCurSel(found);
}

}  // namespace

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) { ExchangeComboString(pDX, nIDC, value, false); }
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) { ExchangeComboString(pDX, nIDC, value, true); }

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  auto* list = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
  if (!list) return;
  if (pDX->m_bSaveAndValidate) index = list->GetCurSel();
  else list->SetCurSel(index);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) { ExchangeListString(pDX, nIDC, value, false); }
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) { ExchangeListString(pDX, nIDC, value, true); }

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
  auto* slider = dynamic_cast<CSliderCtrl*>(pDX->PrepareCtrl(nIDC));
  if (!slider) return;
  if (pDX->m_bSaveAndValidate) value = slider->GetPos();
  else slider->SetPos(value);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.m_hWnd != nullptr || pDX->Failed() || !pDX->m_pDlgWnd) return;
  if (!rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd)) {
    pDX->PrepareCtrl(nIDC);
    pDX->Fail();
  }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  Range(pDX, value, minVal, maxVal, L"Please enter an integer between %d and %d.");
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  Range(pDX, value, minVal, maxVal, L"Please enter an integer between %u and %u.");
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  Range(pDX, value, minVal, maxVal, L"Please enter an integer between %ld and %ld.");
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
  Range(pDX, value, minVal, maxVal, L"Please enter an integer between %u and %u.");
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
  Range<int>(pDX, value, minVal, maxVal, L"Please enter an integer between %d and %d.");
}
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
  Range<int>(pDX, value, minVal, maxVal, L"Please enter an integer between %d and %d.");
}
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
  Range(pDX, value, minVal, maxVal, L"Please enter a number between %.15g and %.15g.");
}
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal) {
  Range<double>(pDX, value, minVal, maxVal, L"Please enter a number between %.6g and %.6g.");
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (pDX->Failed() || !pDX->m_pDlgWnd) return;
  if (!pDX->m_bSaveAndValidate) {
    // Limits the edit the last exchange filled.
    if (auto* edit = qobject_cast<QLineEdit*>(AfxGetWidget(pDX->m_pDlgWnd->GetDlgItem(pDX->LastControl()))))
      edit->setMaxLength(nChars);
    return;
  }
  if (value.GetLength() <= nChars) return;
  CString message;
  message.Format(L"Please enter no more than %d characters.", nChars);
  pDX->Fail(message);
}
