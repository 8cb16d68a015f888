#pragma once
// Edits one argument of a subroutine: name, default value and description. OK copies
// the three texts into the owner's edited strings.
#include "platform/ui/CDialog.h"

class CSubroutineDlg;

class CSubVariableDlg : public CDialog {
 public:
  enum { IDD = 750, IDC_NUMBER = 757, IDC_NAME = 758, IDC_DEFAULT = 759, IDC_DESCRIPTION = 2235 };

  explicit CSubVariableDlg(CSubroutineDlg* owner);
  // Before DoModal: the argument's number (0 for a new one) and its texts.
  void Prefill(int number, const CString& name, const CString& defaultValue, const CString& description);
  void OnOK() override;

  CString m_name, m_default, m_description;
  CSubroutineDlg* m_pOwner;  // not owned; may be null
  int m_number = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
