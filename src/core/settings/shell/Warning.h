#pragma once
// The warning choices dialog: the list of remembered message answers.
#include "core/settings/WarningChoices.h"
#include "platform/ui/CDialog.h"

class CWarning : public CDialog {
 public:
  enum { IDC_MESSAGES = 2231, IDC_CHECK_ALL = 2232, IDC_UNCHECK_ALL = 2233, IDC_CHANGE = 4715 };
  CWarning(CMessageChoiceMap& map, bool editable);
  BOOL OnInitDialog() override;
  void OnOK() override;
  CWarningChoices& Choices() { return m_choices; }

 protected:
  void OnCheckAll();
  void OnUncheckAll();
  // Shows the selected message again for a new answer (the program's message box).
  void OnChangeAnswer();
  DECLARE_MESSAGE_MAP()

 private:
  void Fill();
  CWarningChoices m_choices;
  bool m_editable;
};
