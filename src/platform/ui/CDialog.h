#pragma once
// Dialogs. A CDialog is a window with a message map; its layout is a Qt Designer form
// registered under its template id (DialogTemplate.h), its controls named by their
// ids. What a dialog class can write against:
//
// - Construction: CDialog(IDD, pParent); the window exists from DoModal (modal, answers
//   the EndDialog code: IDOK, IDCANCEL ...) or Create(IDD, pParent) (modeless, shown at
//   once) until DestroyWindow; the controls exist only while it does.
// - OnInitDialog (the base fills the controls: UpdateData(FALSE)), OnOK (UpdateData(TRUE),
//   then EndDialog(IDOK) when it succeeded), OnCancel (EndDialog(IDCANCEL)); Escape and
//   the close box are IDCANCEL, Enter presses the default button.
// - Message maps (ControlMessages.h): ON_BN_CLICKED, ON_EN_CHANGE, ON_EN_KILLFOCUS,
//   ON_CBN_SELCHANGE, ON_LBN_SELCHANGE, ON_LBN_DBLCLK, ON_CLBN_CHKCHANGE, ON_NOTIFY
//   (TCN_SELCHANGE, LVN_ITEMCHANGED, TVN_SELCHANGED, NM_CLICK, NM_DBLCLK, NM_RCLICK,
//   UDN_DELTAPOS), ON_CONTROL_RANGE, ON_WM_HSCROLL / ON_WM_VSCROLL (sliders),
//   ON_MESSAGE, ON_WM_TIMER ...
// - Data exchange (DataExchange.h): DoDataExchange with DDX_Text (text, integers,
//   doubles), DDX_Check, DDX_Radio, DDX_CBIndex, DDX_CBString, DDX_LBIndex,
//   DDX_LBString, DDX_Slider, DDX_Control and DDV_MinMax..., DDV_MaxChars; UpdateData.
// - Controls by id (CWnd): GetDlgItem (a CButton, CEdit, CComboBox, CListBox /
//   CCheckListBox, CListCtrl, CTreeCtrl, CSliderCtrl, CSpinButtonCtrl, CTabCtrl,
//   CProgressCtrl or CStatic by the widget's kind), GetDlgItemText, SetDlgItemText,
//   GetDlgItemInt, SetDlgItemInt, CheckDlgButton, IsDlgButtonChecked, CheckRadioButton,
//   GetCheckedRadioButton, EnableWindow, ShowWindow, SubclassDlgItem; GotoDlgCtrl,
//   NextDlgCtrl.
// - Tests drive a dialog offscreen through its ids: Create it (or run DoModal with a
//   step queued by AfxRunModalSteps), set controls, press buttons (CButton::Click), and
//   read the members.
//
// Dialogs built in code without a form (the older builder calls AddEdit, AddButton ...
// under a caption) are still accepted while they are moved onto forms.
#include <functional>
#include <map>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WidgetPeer.h"
#include "platform/win/CWnd.h"

class QDialog;
class QWidget;
class QVBoxLayout;
class QHBoxLayout;

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  // A named template (see DialogTemplate.h).
  CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd);
  ~CDialog() override;

  // Modal: makes the window, runs OnInitDialog, waits for EndDialog and destroys the
  // window; answers the EndDialog code, -1 when the window could not be made.
  virtual INT_PTR DoModal();
  // Modeless: makes the window from the template, runs OnInitDialog and shows it.
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  // A modal dialog's loop ends with nResult; a modeless dialog is hidden.
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* pDX);
  // FALSE when a value could not be read or validated (the control has the focus).
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  void GotoDlgCtrl(CWnd* pWndCtrl);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  // The default button (pressed by Enter).
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  UINT GetTemplateID() const { return m_nIDTemplate; }
  // The dialog's widget, null while it has no window.
  QDialog* Window() const;

  // ---- the older builder (dialogs without a form) ----
  explicit CDialog(const CString& title);
  void AddStatic(const CString& text);
  void AddEdit(int id, const CString& label);
  void AddCheckBox(int id, const CString& text);
  void AddCheckListBox(int id);
  void AddListBox(int id);
  void AddComboBox(int id);
  void AddButton(int id, const CString& text);
  virtual void OnCommand(int id) {}
  using CWnd::GetDlgItemText;
  CString GetDlgItemText(int id) const;
  void EnableDlgItem(int id, BOOL enable);
  void ShowDlgItem(int id, BOOL show);
  BOOL IsDlgItemEnabled(int id) const;
  BOOL IsDlgItemVisible(int id) const;
  BOOL HasDlgItem(int id) const { return GetDlgItem(id) != nullptr ? TRUE : FALSE; }
  int AddListItem(int id, const CString& text, bool checked = false, DWORD_PTR data = 0);
  void SetListItem(int id, int index, const CString& text, bool checked, DWORD_PTR data);
  int GetListCount(int id) const;
  bool GetCheck(int id, int index) const;
  void SetCheck(int id, int index, bool checked);
  DWORD_PTR GetItemData(int id, int index) const;
  CString GetListItemText(int id, int index) const;
  int GetCurSel(int id) const;
  void SetCurSel(int id, int index);
  int GetSelCount(int id) const;
  BOOL GetSel(int id, int index) const;
  void SetSel(int id, int index, BOOL select);
  int GetSelItems(int id, int max, int* items) const;
  int GetSelectionOrder(int id, int max, int* items) const;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT HandleInitDialog(WPARAM, LPARAM);
  // Makes the window (template, handle, controls) and runs OnInitDialog; FALSE when
  // the window could not be made.
  BOOL CreateDialogWindow(bool modal);

  UINT m_nIDTemplate = 0;
  CString m_strTemplateName;     // a named template, when m_nIDTemplate is 0
  CWnd* m_pParentWnd = nullptr;  // not owned

  DECLARE_MESSAGE_MAP()

 private:
  friend class CDialogWidget;
  void BuildLegacyWindow(const CString& title);
  void AddLegacyControl(QWidget* control, int id);

  int m_nModalResult = -1;
  bool m_bModal = false;
  bool m_bLegacy = false;
  QVBoxLayout* m_layout = nullptr;   // legacy: owned by the window
  QHBoxLayout* m_buttons = nullptr;  // legacy: owned by the window
};

// Runs `steps` once the next modal loop has started (a test's way to act inside
// DoModal: set controls, press OK).
void AfxRunModalSteps(std::function<void()> steps);
