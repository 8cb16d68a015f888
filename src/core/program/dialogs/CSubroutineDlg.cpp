#include "core/program/dialogs/CSubroutineDlg.h"

#include "core/callbacks/CommandCopies.h"
#include "core/command/CommandFlags.h"
#include "core/helpers/NumberFormat.h"
#include "core/program/dialogs/CSubVariableDlg.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/program/start_subroutine.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogTemplate.h"
#include "ui_CSubroutineDlg.h"

namespace {

CString Upper(CString s) {
  s.MakeUpper();
  return s;
}

CString At(const std::vector<CString>& list, size_t i) { return i < list.size() ? list[i] : CString(); }

// The subroutine start opens and reads this dialog through the program's services.
CDialog* CreateForStart(CVTXpart_program* program, CVTXcommand* command) {
  auto* start = dynamic_cast<CVTXstart_subroutine*>(command);
  if (!start) return nullptr;
  auto* dlg = new CSubroutineDlg(program);
  if (!dlg->Create(CSubroutineDlg::IDD)) {
    delete dlg;
    return nullptr;
  }
  dlg->FillFrom(*start);
  return dlg;
}

void ReadForStart(CDialog* dialog, CVTXcommand* command) {
  auto* dlg = dynamic_cast<CSubroutineDlg*>(dialog);
  auto* start = dynamic_cast<CVTXstart_subroutine*>(command);
  if (dlg && start) dlg->ReadInto(*start);
}

const bool registered = [] {
  ProgramServices().CreateSubroutineDialog = CreateForStart;
  ProgramServices().ReadSubroutineDialog = ReadForStart;
  return true;
}();

}  // namespace

IMPLEMENT_DIALOG_TEMPLATE(CSubroutineDlg::IDD, Ui::CSubroutineDlg)

BEGIN_MESSAGE_MAP(CSubroutineDlg, CDialog)
  ON_BN_CLICKED(IDC_ADD, &CSubroutineDlg::AddArgument)
  ON_BN_CLICKED(IDC_REMOVE, &CSubroutineDlg::RemoveArgument)
  ON_LBN_DBLCLK(IDC_ARGUMENTS, &CSubroutineDlg::EditArgument)
END_MESSAGE_MAP()

CSubroutineDlg::CSubroutineDlg(CVTXpart_program* program, void* /*parent*/) : CDialog(IDD), m_pProgram(program) {
  if (m_pProgram) command_dialog_init(m_pProgram, nullptr);
}

CListBox* CSubroutineDlg::List() const { return static_cast<CListBox*>(GetDlgItem(IDC_ARGUMENTS)); }

BOOL CSubroutineDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_NAME, m_name);
  FillArgumentList();
  return TRUE;
}

void CSubroutineDlg::FillFrom(const CVTXstart_subroutine& command) {
  m_name = command.Name;
  m_argumentNames = command.ArgumentNames;
  m_argumentDefaults = command.ArgumentDefaults;
  m_argumentDescriptions = command.ArgumentDescriptions;
  if (!m_hWnd) return;
  SetDlgItemText(IDC_NAME, m_name);
  FillArgumentList();
}

void CSubroutineDlg::ReadInto(CVTXstart_subroutine& command) {
  if (m_hWnd) GetDlgItemText(IDC_NAME, m_name);
  command.Name = Upper(m_name);
  command.ArgumentNames = m_argumentNames;
  command.ArgumentDefaults = m_argumentDefaults;
  command.ArgumentDescriptions = m_argumentDescriptions;
  command.ArgumentCount = static_cast<int>(m_argumentNames.size());
}

void CSubroutineDlg::FillArgumentList() {
  CListBox* list = List();
  if (!list) return;
  list->ResetContent();
  const size_t lines = m_argumentNames.size();
  for (size_t i = 0; i < lines; ++i) {
    CString line = At(m_argumentNames, i) + L" = " + At(m_argumentDefaults, i) + L" : " +
                   At(m_argumentDescriptions, i);
    list->AddString(line.GetString());
  }
  SetDlgItemText(IDC_COUNT, dblstr(m_pProgram, static_cast<double>(list->GetCount())));
}

int CSubroutineDlg::GetArgumentLineCount() const { return List() ? List()->GetCount() : 0; }

CString CSubroutineDlg::GetArgumentLine(int index) const {
  CString line;
  if (List()) List()->GetText(index, line);
  return line;
}

int CSubroutineDlg::GetArgumentSelection() const { return List() ? List()->GetCurSel() : LB_ERR; }

void CSubroutineDlg::SetArgumentSelection(int index) {
  if (List()) List()->SetCurSel(index);
}

INT_PTR CSubroutineDlg::RunVariableDialog(CSubVariableDlg& dlg) { return dlg.DoModal(); }

void CSubroutineDlg::AddArgument() {
  CSubVariableDlg dlg(this);
  dlg.Prefill(static_cast<int>(m_argumentNames.size()) + 1, CString(), CString(), CString());
  if (RunVariableDialog(dlg) != IDOK) return;
  m_argumentNames.push_back(Upper(m_editedName));
  m_argumentDefaults.push_back(Upper(m_editedDefault));
  m_argumentDescriptions.push_back(Upper(m_editedDescription));
  FillArgumentList();
}

void CSubroutineDlg::RemoveArgument() {
  const int selection = GetArgumentSelection();
  if (m_argumentNames.empty() || selection < 0) return;
  const size_t at = static_cast<size_t>(selection);
  for (auto* list : {&m_argumentNames, &m_argumentDefaults, &m_argumentDescriptions})
    if (at < list->size()) list->erase(list->begin() + selection);
  FillArgumentList();
}

void CSubroutineDlg::EditArgument() {
  const int selection = GetArgumentSelection();
  if (selection < 0) return;
  const size_t at = static_cast<size_t>(selection);
  CSubVariableDlg dlg(this);
  dlg.Prefill(selection + 1, At(m_argumentNames, at), At(m_argumentDefaults, at), At(m_argumentDescriptions, at));
  if (RunVariableDialog(dlg) != IDOK) return;
  // Lists shorter than the selection (a line from an uneven command) are grown to it.
  const CString values[3] = {Upper(m_editedName), Upper(m_editedDefault), Upper(m_editedDescription)};
  std::vector<CString>* lists[3] = {&m_argumentNames, &m_argumentDefaults, &m_argumentDescriptions};
  for (int k = 0; k < 3; ++k) {
    if (lists[k]->size() <= at) lists[k]->resize(at + 1);
    (*lists[k])[at] = values[k];
  }
  FillArgumentList();
}

void CSubroutineDlg::OnOK() {
  if (m_pProgram) {
    if (!m_pProgram->GetDialogCommand()) m_pProgram->SetDialogCommand(new CVTXstart_subroutine(m_pProgram, NO_FLAGS));
    CVTXcommand* command = m_pProgram->GetDialogCommand();
    // The common handling keeps the command it was opened for; open it for this one.
    if (DialogCopyState(m_pProgram).command != command) command_dialog_init(m_pProgram, command);
    if (auto* start = dynamic_cast<CVTXstart_subroutine*>(command)) ReadInto(*start);
    command_dialog_ok(m_pProgram, this, nullptr, nullptr);
  }
  CDialog::OnOK();
}

void CSubroutineDlg::OnCancel() {
  if (m_pProgram) command_dialog_cancel(m_pProgram);
  CDialog::OnCancel();
}
