#include "core/files/dialogs/CFileIODlg.h"

#include <cwchar>

#include "core/files/FileManager.h"
#include "core/files/file_io_object.h"
#include "core/helpers/NumberFormat.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "ui_CFileIODlg.h"

IMPLEMENT_DIALOG_TEMPLATE(CFileIODlg::IDD, Ui::CFileIODlg)

namespace {

using F = CVTXfile_io_object;

// The operation list: the text of each entry and its operation, in the order added.
struct Entry {
  UINT text;
  int operation;
};
const Entry kOperations[] = {
    {3416, F::FIO_OPEN},          {3407, F::FIO_CLOSE},          {3431, F::FIO_WRITE_LINE},
    {3419, F::FIO_READ_LINE},     {3430, F::FIO_WRITE_CHARACTER}, {3422, F::FIO_READ_CHARACTER},
    {3432, F::FIO_WRITE_BLOCK},   {3421, F::FIO_READ_BLOCK},     {3424, F::FIO_REWIND},
    {3425, F::FIO_SAVE_POSITION}, {3423, F::FIO_RECALL_POSITION}, {3408, F::FIO_COPY},
    {3415, F::FIO_MOVE},          {3409, F::FIO_DELETE},         {3411, F::FIO_EXISTS},
    {3413, F::FIO_DIALOG},        {3420, F::FIO_READ_UP_TO},
};
const Entry kOpenModes[] = {{3418, F::MODE_READ}, {3429, F::MODE_WRITE}, {3404, F::MODE_APPEND}};

// What an operation shows: the first and second inputs (0 none, 1 file name, 2 second
// file name, 3 variable, 4 block size), the five labels (0: "-") and the controls.
struct Layout {
  int first, second;
  UINT firstLabel, secondLabel, sourceLabel, pointerLabel, modeLabel;
  bool mode, pointer, firstInput, secondInput, source, browseFirst, browseSecond, failIfExists;
};
Layout LayoutOf(int op) {
  switch (op) {
    case F::FIO_OPEN: return {1, 0, 3412, 0, 0, 3414, 3417, true, true, true, false, false, true, false, false};
    case F::FIO_CLOSE:
    case F::FIO_REWIND:
    case F::FIO_SAVE_POSITION:
    case F::FIO_RECALL_POSITION:
      return {0, 0, 0, 0, 0, 3414, 0, false, true, false, false, false, false, false, false};
    case F::FIO_WRITE_LINE:
    case F::FIO_WRITE_CHARACTER:
    case F::FIO_WRITE_BLOCK: return {0, 0, 0, 0, 3427, 3414, 0, false, true, false, false, true, false, false, false};
    case F::FIO_READ_LINE:
    case F::FIO_READ_UP_TO: return {3, 0, 3428, 0, 3427, 3414, 0, false, true, true, false, true, false, false, false};
    case F::FIO_READ_CHARACTER: return {3, 0, 3428, 0, 0, 3414, 0, false, true, true, false, false, false, false, false};
    case F::FIO_READ_BLOCK: return {3, 4, 3428, 3405, 0, 3414, 0, false, true, true, true, false, false, false, false};
    case F::FIO_COPY: return {1, 2, 3426, 3410, 0, 0, 0, false, false, true, true, false, true, true, true};
    case F::FIO_MOVE: return {1, 2, 3426, 3410, 0, 0, 0, false, false, true, true, false, true, true, false};
    case F::FIO_DELETE: return {1, 0, 3412, 0, 0, 0, 0, false, false, true, false, false, true, false, false};
    case F::FIO_EXISTS: return {1, 3, 3412, 3428, 0, 0, 0, false, false, true, true, false, false, false, false};
    case F::FIO_DIALOG: return {3, 0, 3428, 0, 3406, 0, 0, false, false, true, false, true, false, false, false};
    default: return {0, 0, 0, 0, 0, 0, 0, false, false, false, false, false, false, false, false};
  }
}

CString Label(UINT id) { return id ? AfxLoadString(id) : CString(L"-"); }

}  // namespace

BEGIN_MESSAGE_MAP(CFileIODlg, CDialog)
  ON_CBN_SELCHANGE(IDC_OPERATION, &CFileIODlg::OnOperationChanged)
  ON_BN_CLICKED(IDC_BROWSE_FIRST, &CFileIODlg::OnBrowseFirst)
  ON_BN_CLICKED(IDC_BROWSE_SECOND, &CFileIODlg::OnBrowseSecond)
END_MESSAGE_MAP()

CFileIODlg::CFileIODlg(CVTXfile_io_object* command, CWnd* parent)
    : CDialog(IDD, parent), m_command(command), m_program(command ? command->GetOwner() : nullptr),
      m_operation(command ? command->Operation : F::FIO_OPEN) {
  if (!command) return;
  m_keptFileName = command->FileName;
  m_keptSecondFileName = command->SecondFileName;
  m_keptVariable = command->DestinationVariable;
  m_keptBlockSize = dblstr(m_program, static_cast<double>(command->BlockSize));
  const int op = m_operation;
  if (op == F::FIO_OPEN || (op >= F::FIO_COPY && op <= F::FIO_EXISTS)) m_first = m_keptFileName;
  else if (F::ReadsIntoVariable(op)) m_first = m_keptVariable;
  if (op == F::FIO_COPY || op == F::FIO_MOVE) m_second = m_keptSecondFileName;
  else if (op == F::FIO_EXISTS) m_second = m_keptVariable;
  else if (op == F::FIO_READ_BLOCK) m_second = m_keptBlockSize;
  m_pointer = command->FilePointerName;
  m_failIfExists = command->FailIfExists ? TRUE : FALSE;
  m_source = command->SourceExpression;
}

void CFileIODlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_FIRST_INPUT, m_first);
  DDX_Text(pDX, IDC_SECOND_INPUT, m_second);
  DDX_Text(pDX, IDC_SOURCE, m_source);
  DDX_Text(pDX, IDC_FILE_POINTER, m_pointer);
  DDX_Check(pDX, IDC_FAIL_IF_EXISTS, m_failIfExists);
}

BOOL CFileIODlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* operations = static_cast<CComboBox*>(GetDlgItem(IDC_OPERATION));
  auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_OPEN_MODE));
  for (const Entry& e : kOperations) {
    const int at = operations->AddString(AfxLoadString(e.text));
    operations->SetItemData(at, static_cast<DWORD_PTR>(e.operation));
    if (e.operation == m_operation) operations->SetCurSel(at);
  }
  for (const Entry& e : kOpenModes) {
    const int at = modes->AddString(AfxLoadString(e.text));
    modes->SetItemData(at, static_cast<DWORD_PTR>(e.operation));
    if (m_command && e.operation == m_command->OpenMode) modes->SetCurSel(at);
  }
  LayOut(m_operation);
  return TRUE;
}

void CFileIODlg::KeepInputs(int op) {
  if (op == F::FIO_OPEN || (op >= F::FIO_COPY && op <= F::FIO_EXISTS)) m_keptFileName = m_first;
  if (op == F::FIO_COPY || op == F::FIO_MOVE) m_keptSecondFileName = m_second;
  if (op == F::FIO_EXISTS) m_keptVariable = m_second;
  if (F::ReadsIntoVariable(op) && op != F::FIO_EXISTS) m_keptVariable = m_first;
  if (op == F::FIO_READ_BLOCK) m_keptBlockSize = m_second;
}

void CFileIODlg::LayOut(int op) {
  const Layout l = LayoutOf(op);
  auto input = [this](int which) -> CString {
    switch (which) {
      case 1: return m_keptFileName;
      case 2: return m_keptSecondFileName;
      case 3: return m_keptVariable;
      case 4: return m_keptBlockSize;
      default: return CString();
    }
  };
  m_first = input(l.first);
  m_second = input(l.second);
  SetDlgItemText(IDC_FIRST_LABEL, Label(l.firstLabel));
  SetDlgItemText(IDC_SECOND_LABEL, Label(l.secondLabel));
  SetDlgItemText(IDC_SOURCE_LABEL, Label(l.sourceLabel));
  SetDlgItemText(IDC_POINTER_LABEL, Label(l.pointerLabel));
  SetDlgItemText(IDC_MODE_LABEL, Label(l.modeLabel));
  const struct {
    int id;
    bool shown;
  } controls[] = {
      {IDC_OPEN_MODE, l.mode},          {IDC_MODE_LABEL, l.mode},          {IDC_FILE_POINTER, l.pointer},
      {IDC_POINTER_LABEL, l.pointer},   {IDC_FIRST_INPUT, l.firstInput},   {IDC_FIRST_LABEL, l.firstInput},
      {IDC_SECOND_INPUT, l.secondInput}, {IDC_SECOND_LABEL, l.secondInput}, {IDC_SOURCE, l.source},
      {IDC_SOURCE_LABEL, l.source},     {IDC_BROWSE_FIRST, l.browseFirst}, {IDC_BROWSE_SECOND, l.browseSecond},
      {IDC_FAIL_IF_EXISTS, l.failIfExists},
  };
  for (const auto& c : controls) ShowDlgItem(c.id, c.shown ? TRUE : FALSE);
  UpdateData(FALSE);
}

void CFileIODlg::OnOperationChanged() {
  UpdateData(TRUE);
  KeepInputs(m_operation);
  auto* operations = static_cast<CComboBox*>(GetDlgItem(IDC_OPERATION));
  const int at = operations->GetCurSel();
  if (at < 0) return;
  const int op = static_cast<int>(operations->GetItemData(at));
  if (op > F::FIO_READ_UP_TO) return;
  m_operation = op;
  LayOut(op);
}

void CFileIODlg::Browse(int labelId, CString& value) {
  UpdateData(TRUE);
  auto show = FileManagerServices().ShowFileDialog;
  if (!show) return;
  CImportFileDialogRequest request;
  request.Title = GetDlgItemText(labelId);
  request.FileName = value;
  request.Flags = FILE_DIALOG_HIDE_READ_ONLY | 0x2 /* overwrite prompt */ | FILE_DIALOG_NO_CHANGE_DIR;
  CString path;
  int position = 1;
  if (show(request, path, position)) value = path;
  UpdateData(FALSE);
}

void CFileIODlg::OnBrowseFirst() { Browse(IDC_FIRST_LABEL, m_first); }
void CFileIODlg::OnBrowseSecond() { Browse(IDC_SECOND_LABEL, m_second); }

void CFileIODlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  KeepInputs(m_operation);
  if (m_command) {
    auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_OPEN_MODE));
    const int mode = modes ? modes->GetCurSel() : -1;
    if (mode >= 0) m_command->OpenMode = static_cast<int>(modes->GetItemData(mode));
    m_command->Operation = m_operation;
    m_command->FileName = m_keptFileName;
    m_command->SecondFileName = m_keptSecondFileName;
    m_command->DestinationVariable = m_keptVariable;
    m_command->FilePointerName = m_pointer;
    m_command->SourceExpression = m_source;
    m_command->BlockSize = std::wcstol(m_keptBlockSize.GetString(), nullptr, 10);
    m_command->FailIfExists = m_failIfExists ? 1 : 0;
    m_command->VariableState = -1;
  }
  EndDialog(IDOK);
}
