#pragma once
// The warning choices dialog: the list of remembered message answers.
#include "core/settings/WarningChoices.h"
#include "platform/ui/CDialog.h"

class CWarning : public CDialog {
 public:
  CWarning(CMessageChoiceMap& map, bool editable);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id) override;
  CWarningChoices& Choices() { return m_choices; }
  // Shows a message again for a new answer (the program's message box).

 private:
  void Fill();
  CWarningChoices m_choices;
  bool m_editable;
};
