#pragma once
// The outside inspection program's question to the operator: its text as the prompt
// and one line for the answer.
#include "platform/ui/CDialog.h"

class CMirdexDlg : public CDialog {
 public:
  enum { IDD = 423, IDC_ANSWER = 1709, IDC_PROMPT = 1710 };

  explicit CMirdexDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  CString m_prompt;  // set before the dialog opens
  CString m_answer;  // read after OK

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
