#pragma once
// Dialogs that stay open beside the program: Create shows them without waiting, and
// DestroyWindow takes them off the screen (the object lives on until its owner
// deletes it). Radio buttons are check boxes that CheckRadioButton keeps exclusive.
#include "platform/ui/CDialog.h"

class CModelessDialog : public CDialog {
 public:
  explicit CModelessDialog(const CString& title) : CDialog(title) {}

  // Runs OnInitDialog and shows the dialog; FALSE when it is already shown.
  BOOL Create();
  void DestroyWindow();
  BOOL IsWindowCreated() const { return m_created ? TRUE : FALSE; }

  // A click calls OnCommand with the id, like a check box.
  void AddRadioButton(int id, const CString& text) { AddCheckBox(id, text); }
  // Checks `id` and clears every other button with an id from `first` to `last`.
  void CheckRadioButton(int first, int last, int id);

 private:
  bool m_created = false;
};
