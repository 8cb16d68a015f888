#include "core/program/dialogs/CSubroutineDlg.h"

#include <QDialog>
#include <QListWidget>
#include <QVBoxLayout>

#include "core/callbacks/CommandCopies.h"
#include "core/command/CommandFlags.h"
#include "core/helpers/NumberFormat.h"
#include "core/program/dialogs/CSubVariableDlg.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/program/start_subroutine.h"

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
  dlg->FillFrom(*start);
  dlg->Window()->show();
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

CSubroutineDlg::CSubroutineDlg(CVTXpart_program* program, void* /*parent*/)
    : CDialog(L"Subroutine"), m_pProgram(program) {
  AddEdit(IDC_NAME, L"Name");
  auto* layout = static_cast<QVBoxLayout*>(Window()->layout());
  m_list = new QListWidget(Window());
  layout->insertWidget(layout->count() - 1, m_list);
  QObject::connect(m_list, &QListWidget::itemDoubleClicked, [this] { OnCommand(IDC_ARGUMENTS); });
  AddEdit(IDC_COUNT, CString());
  EnableDlgItem(IDC_COUNT, FALSE);
  AddButton(IDC_ADD, L"Add");
  AddButton(IDC_REMOVE, L"Remove");
  AddButton(1, L"OK");
  AddButton(2, L"Cancel");
  if (m_pProgram) command_dialog_init(m_pProgram, nullptr);
}

void CSubroutineDlg::FillFrom(const CVTXstart_subroutine& command) {
  m_name = command.Name;
  m_argumentNames = command.ArgumentNames;
  m_argumentDefaults = command.ArgumentDefaults;
  m_argumentDescriptions = command.ArgumentDescriptions;
  SetDlgItemText(IDC_NAME, m_name);
  FillArgumentList();
}

void CSubroutineDlg::ReadInto(CVTXstart_subroutine& command) {
  m_name = GetDlgItemText(IDC_NAME);
  command.Name = Upper(m_name);
  command.ArgumentNames = m_argumentNames;
  command.ArgumentDefaults = m_argumentDefaults;
  command.ArgumentDescriptions = m_argumentDescriptions;
  command.ArgumentCount = static_cast<int>(m_argumentNames.size());
}

void CSubroutineDlg::FillArgumentList() {
  m_list->clear();
  const size_t lines = m_argumentNames.size();
  for (size_t i = 0; i < lines; ++i) {
    CString line = At(m_argumentNames, i) + L" = " + At(m_argumentDefaults, i) + L" : " +
                   At(m_argumentDescriptions, i);
    m_list->addItem(QString::fromWCharArray(line.GetString()));
  }
  SetDlgItemText(IDC_COUNT, dblstr(m_pProgram, static_cast<double>(m_list->count())));
}

int CSubroutineDlg::GetArgumentLineCount() const { return m_list->count(); }

CString CSubroutineDlg::GetArgumentLine(int index) const {
  QListWidgetItem* item = m_list->item(index);
  return item ? CString(item->text().toStdWString().c_str()) : CString();
}

int CSubroutineDlg::GetArgumentSelection() const { return m_list->currentRow(); }

void CSubroutineDlg::SetArgumentSelection(int index) { m_list->setCurrentRow(index); }

INT_PTR CSubroutineDlg::RunVariableDialog(CSubVariableDlg& dlg) { return dlg.DoModal(); }

void CSubroutineDlg::OnCommand(int id) {
  switch (id) {
    case IDC_ADD: AddArgument(); break;
    case IDC_REMOVE: RemoveArgument(); break;
    case IDC_ARGUMENTS: EditArgument(); break;
    default: break;
  }
}

void CSubroutineDlg::AddArgument() {
  CSubVariableDlg dlg(this);
  dlg.Prefill(static_cast<int>(m_argumentNames.size()) + 1, CString(), CString(), CString());
  if (RunVariableDialog(dlg) != 1) return;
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
  if (RunVariableDialog(dlg) != 1) return;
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
