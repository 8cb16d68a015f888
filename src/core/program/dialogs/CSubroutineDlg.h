#pragma once
// The dialog of a subroutine start: its name and its argument list (name, default and
// description of each argument). Names and arguments are kept upper-cased. The start
// command opens it modeless (Create) and reads it back.
#include <vector>

#include "platform/ui/CDialog.h"

class CListBox;
class CVTXpart_program;
class CVTXstart_subroutine;

class CSubroutineDlg : public CDialog {
 public:
  enum { IDD = 747, IDC_NAME = 751, IDC_ARGUMENTS = 752, IDC_COUNT = 753, IDC_REMOVE = 754, IDC_ADD = 755 };

  CSubroutineDlg(CVTXpart_program* program, void* parent = nullptr);

  // The command's name and arguments into the dialog, and back.
  void FillFrom(const CVTXstart_subroutine& command);
  void ReadInto(CVTXstart_subroutine& command);

  BOOL OnInitDialog() override;
  // A new start is created when the program has no dialog command yet.
  void OnOK() override;
  void OnCancel() override;

  // Refills the list box from the three lists and shows their count.
  void FillArgumentList();
  // The list box (752): its lines and its selection (-1 for none).
  int GetArgumentLineCount() const;
  CString GetArgumentLine(int index) const;
  int GetArgumentSelection() const;
  void SetArgumentSelection(int index);
  void AddArgument();
  void RemoveArgument();
  void EditArgument();

  // The argument dialog, run modally; tests replace it to answer for the operator.
  // Answers the dialog's result (IDOK).
  virtual INT_PTR RunVariableDialog(class CSubVariableDlg& dlg);

  CVTXpart_program* m_pProgram;  // not owned
  CString m_name;
  std::vector<CString> m_argumentNames, m_argumentDefaults, m_argumentDescriptions;
  // Filled by the argument dialog when it closes with OK.
  CString m_editedName, m_editedDefault, m_editedDescription;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CListBox* List() const;
};
