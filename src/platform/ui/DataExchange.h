#pragma once
// Dialog data exchange: DoDataExchange lists the members and the controls they show,
//
//   void CLoopDlg::DoDataExchange(CDataExchange* pDX) {
//     CDialog::DoDataExchange(pDX);
//     DDX_Text(pDX, IDC_COUNT, m_count);
//     DDV_MinMaxInt(pDX, m_count, 1, 1000);
//     DDX_Check(pDX, IDC_SHOWID, m_showId);
//   }
//
// and UpdateData(FALSE) fills the controls from the members, UpdateData(TRUE) reads
// them back and validates. A value that cannot be read or is out of range is told to
// the operator, the control gets the focus, and the exchange fails: the routines after
// it do nothing and UpdateData answers FALSE (members already read keep their new
// values, as with the framework).
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

  // The control's window; remembers it as the one a failure points at. Null (and the
  // exchange failed) when the dialog has no such control.
  CWnd* PrepareCtrl(int nIDC);
  CWnd* PrepareEditCtrl(int nIDC);
  // Tells the operator `message` (when not empty), puts the focus on the last prepared
  // control and fails the exchange.
  void Fail(const CString& message = CString());
  bool Failed() const { return m_bFailed; }
  // The control last prepared.
  int LastControl() const { return m_idLastControl; }

  BOOL m_bSaveAndValidate;  // TRUE: controls to members
  CWnd* m_pDlgWnd;          // not owned

 private:
  int m_idLastControl = 0;
  bool m_bEditLastControl = false;
  bool m_bFailed = false;
};

// How a refused value is told to the operator: a warning box over the dialog. Tests set
// their own (null restores the box); the previous one is answered.
using AfxDataExchangePrompt = void (*)(CWnd* pDlgWnd, const CString& message);
AfxDataExchangePrompt AfxSetDataExchangePrompt(AfxDataExchangePrompt prompt);

// Edit texts. Numbers are read whole (blanks around them allowed) and written as the
// framework writes them (doubles with 15 significant digits, floats with 6).
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// Check boxes (0, 1, 2 indeterminate) and radio groups: value is the index of the
// checked button of the group that starts at nIDC (-1 when none is). The group is the
// radio buttons of nIDC's container from nIDC on, in the form's order.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Combo boxes and list boxes: the selected index (-1 for none), the selected text (for
// an editable combo, the edit's text), or the entry whose text starts with (String) or
// equals (StringExact) the member.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
// Attaches rControl to control nIDC the first time (SubclassDlgItem), in both directions.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Validation, only while saving; a value outside the range fails the exchange.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);
// At most nChars characters; the edit is also limited to them when filled.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
