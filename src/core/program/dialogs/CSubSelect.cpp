#include "core/program/dialogs/CSubSelect.h"

#include <QApplication>

#include "core/Globals.h"
#include "core/callbacks/ProgramMessages.h"
#include "core/helpers/ProgramStorage.h"
#include "core/helpers/SphereFromPoints.h"
#include "core/program/part_program.h"
#include "core/program/start_subroutine.h"
#include "core/vocabulary/AppGlobals.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "ui_CSubSelect.h"

namespace {

constexpr UINT kUserFolderLabel = 5848;
constexpr UINT kProgramFolderLabel = 1975;
constexpr UINT kUnitsDiffer = 5635;
constexpr DWORD kSearchProgramBit = 8;
constexpr DWORD kSearchUserBit = 16;
constexpr int kIndexedSchema = 3050;

CString Resource(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

// A folder label; entries are told apart by it, so it is never empty.
CString Label(UINT id, const wchar_t* fallback) {
  CString s = Resource(id);
  return s.IsEmpty() ? CString(fallback) : s;
}

// The wait cursor for the duration of a scope.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

void UnitsDiffer(CVTXpart_program* program) { ShowProgramMessage(program, kUnitsDiffer, Resource(kUnitsDiffer), 0); }

// The selected entry's text, empty for none.
CString SelectedText(const CComboBox* combo) {
  CString text;
  if (combo && combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
  return text;
}

}  // namespace

IMPLEMENT_DIALOG_TEMPLATE(CSubSelect::IDD, Ui::CSubSelect)

BEGIN_MESSAGE_MAP(CSubSelect, CDialog)
  ON_BN_CLICKED(IDC_SEARCH_USER, &CSubSelect::FillFileList)
  ON_BN_CLICKED(IDC_SEARCH_PROGRAM, &CSubSelect::FillFileList)
  ON_CBN_SELCHANGE(IDC_FILES, &CSubSelect::OnFileSelected)
END_MESSAGE_MAP()

CSubSelect::CSubSelect(CVTXpart_program* program, void* /*parent*/) : CDialog(IDD), m_pProgram(program) {}

CComboBox* CSubSelect::Files() const { return static_cast<CComboBox*>(GetDlgItem(IDC_FILES)); }
CComboBox* CSubSelect::Subroutines() const { return static_cast<CComboBox*>(GetDlgItem(IDC_SUBROUTINES)); }

CSubSelect::~CSubSelect() { ClearLoaded(); }

void CSubSelect::ClearLoaded() {
  if (!m_loadedOwn) DeleteCommandChain(m_loaded);
  m_loaded = nullptr;
  m_loadedOwn = false;
  m_result = nullptr;
}

CSubroutineFolders CSubSelect::Folders() const {
  CSubroutineFolders f;
  f.SearchUser = m_searchUser != FALSE;
  f.SearchProgram = m_searchProgram != FALSE;
  f.UserFolder = global_subroutine_user_search_directory.IsEmpty() ? CString(L".")
                                                                   : global_subroutine_user_search_directory;
  f.UserLabel = Label(kUserFolderLabel, L"<User>");
  f.ProgramLabel = Label(kProgramFolderLabel, L"<Program>");
  return f;
}

void CSubSelect::ReadChecks() {
  m_searchUser = IsDlgButtonChecked(IDC_SEARCH_USER) ? TRUE : FALSE;
  m_searchProgram = IsDlgButtonChecked(IDC_SEARCH_PROGRAM) ? TRUE : FALSE;
}

BOOL CSubSelect::OnInitDialog() {
  CDialog::OnInitDialog();
  ClearLoaded();
  m_searchProgram = (global_search_order & kSearchProgramBit) ? TRUE : FALSE;
  m_searchUser = (global_search_order & kSearchUserBit) ? TRUE : FALSE;
  CheckDlgButton(IDC_SEARCH_PROGRAM, m_searchProgram);
  CheckDlgButton(IDC_SEARCH_USER, m_searchUser);
  FillFileList();
  if (m_fileName.IsEmpty() && m_pProgram) m_fileName = m_pProgram->GetProgramFileName();
  const CString entry = SubroutineFileEntry(m_pProgram, Folders(), m_fileName);
  if (!entry.IsEmpty()) Files()->SetCurSel(Files()->FindStringExact(-1, entry.GetString()));
  if (Files()->GetCurSel() >= 0) OnFileSelected();
  CString name = m_subroutineName;
  name.MakeUpper();
  m_subroutineSelection = Subroutines()->FindStringExact(-1, name.GetString());
  Subroutines()->SetCurSel(m_subroutineSelection);
  return TRUE;
}

void CSubSelect::FillFileList() {
  WaitCursor wait;
  ReadChecks();
  CComboBox* files = Files();
  const CString remembered = SelectedText(files);
  files->ResetContent();
  for (const CString& entry : ListSubroutineFiles(m_pProgram, Folders())) files->AddString(entry.GetString());
  if (!remembered.IsEmpty()) files->SetCurSel(files->FindStringExact(-1, remembered.GetString()));
}

void CSubSelect::FillSubroutines(const std::vector<CString>& names) {
  CComboBox* subroutines = Subroutines();
  subroutines->ResetContent();
  for (const CString& n : names) subroutines->AddString(n.GetString());
  if (subroutines->GetCount() > 0) {
    subroutines->SetCurSel(0);
    m_subroutineSelection = 0;
  }
}

void CSubSelect::OnFileSelected() {
  WaitCursor wait;
  const int selection = Files()->GetCurSel();
  if (selection == m_fileSelection || selection < 0) return;
  m_fileSelection = selection;
  ClearLoaded();
  const CString path = SubroutineEntryPath(m_pProgram, Folders(), SelectedText(Files()));
  // Every open program's storage is released first.
  const int schema = CVTXpart_program::GetProgramFileSchema(path.GetString());
  if (schema > kIndexedSchema) {
    std::vector<CString> names;
    int units = 0;
    if (CVTXpart_program::ReadSubroutineIndex(path.GetString(), names, units)) {
      if (!QuerySameUnits(units, GetActivePRGUnits(m_pProgram))) {
        UnitsDiffer(m_pProgram);
        return;
      }
      FillSubroutines(names);
      return;
    }
  }
  const int loaded = LoadSubroutineChain(m_pProgram, path, &m_loaded, &m_loadedOwn);
  if (CWnd* name = GetDlgItem(IDC_NAME)) name->EnableWindow(loaded >= 0 ? TRUE : FALSE);
  if (loaded == 0) {
    UnitsDiffer(m_pProgram);
    Files()->SetCurSel(-1);
    m_fileSelection = -1;
    ClearLoaded();
    Subroutines()->ResetContent();
    return;
  }
  FillSubroutines(SubroutineNames(m_loaded));
}

void CSubSelect::OnOK() {
  const int file = Files()->GetCurSel();
  m_fileName = file >= 0 ? SubroutineEntryPath(m_pProgram, Folders(), SelectedText(Files())) : CString();
  if (Subroutines()->GetCurSel() >= 0) {
    m_subroutineName = SelectedText(Subroutines());
    if (m_loadedOwn) m_fileName.Empty();
  }
  m_result = m_subroutineName.IsEmpty() ? nullptr : FindSubroutineStart(m_loaded, m_subroutineName);
  CDialog::OnOK();
}

int CSubSelect::GetFileCount() const { return Files()->GetCount(); }

CString CSubSelect::GetFileEntry(int index) const {
  CString text;
  Files()->GetLBText(index, text);
  return text;
}

int CSubSelect::GetFileSel() const { return Files()->GetCurSel(); }

void CSubSelect::SetFileSel(int index) {
  Files()->SetCurSel(index);
  OnFileSelected();
}

int CSubSelect::GetSubroutineCount() const { return Subroutines()->GetCount(); }

CString CSubSelect::GetSubroutineEntry(int index) const {
  CString text;
  Subroutines()->GetLBText(index, text);
  return text;
}

int CSubSelect::GetSubroutineSel() const { return Subroutines()->GetCurSel(); }
void CSubSelect::SetSubroutineSel(int index) { Subroutines()->SetCurSel(index); }
