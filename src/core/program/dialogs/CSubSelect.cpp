#include "core/program/dialogs/CSubSelect.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QVBoxLayout>

#include "core/Globals.h"
#include "core/callbacks/ProgramMessages.h"
#include "core/helpers/ProgramStorage.h"
#include "core/helpers/SphereFromPoints.h"
#include "core/program/part_program.h"
#include "core/program/start_subroutine.h"
#include "core/vocabulary/AppGlobals.h"

namespace {

constexpr UINT kUserFolderLabel = 5848;
constexpr UINT kProgramFolderLabel = 1975;
constexpr UINT kUnitsDiffer = 5635;
constexpr DWORD kSearchProgramBit = 8;
constexpr DWORD kSearchUserBit = 16;
constexpr int kIndexedSchema = 3050;

QString Q(const CString& s) { return QString::fromWCharArray(s.GetString()); }
CString C(const QString& s) { return CString(s.toStdWString().c_str()); }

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

}  // namespace

CSubSelect::CSubSelect(CVTXpart_program* program, void* /*parent*/) : CDialog(L"Subroutine"), m_pProgram(program) {
  AddEdit(IDC_NAME, CString());
  AddCheckBox(IDC_SEARCH_USER, L"Search the user folder");
  AddCheckBox(IDC_SEARCH_PROGRAM, L"Search the program's folder");
  auto* layout = static_cast<QVBoxLayout*>(Window()->layout());
  m_files = new QComboBox(Window());
  m_subroutines = new QComboBox(Window());
  for (QComboBox* combo : {m_files, m_subroutines}) {
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->insertWidget(layout->count() - 1, combo);
  }
  QObject::connect(m_files, &QComboBox::currentIndexChanged, [this](int) {
    if (!m_filling) OnFileSelected();
  });
  AddButton(1, L"OK");
  AddButton(2, L"Cancel");
}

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
  ClearLoaded();
  m_searchProgram = (global_search_order & kSearchProgramBit) ? TRUE : FALSE;
  m_searchUser = (global_search_order & kSearchUserBit) ? TRUE : FALSE;
  CheckDlgButton(IDC_SEARCH_PROGRAM, m_searchProgram);
  CheckDlgButton(IDC_SEARCH_USER, m_searchUser);
  FillFileList();
  if (m_fileName.IsEmpty() && m_pProgram) m_fileName = m_pProgram->GetProgramFileName();
  const CString entry = SubroutineFileEntry(m_pProgram, Folders(), m_fileName);
  if (!entry.IsEmpty()) {
    m_filling = true;
    m_files->setCurrentIndex(m_files->findText(Q(entry), Qt::MatchFixedString));
    m_filling = false;
  }
  if (m_files->currentIndex() >= 0) OnFileSelected();
  CString name = m_subroutineName;
  name.MakeUpper();
  m_subroutineSelection = m_subroutines->findText(Q(name), Qt::MatchFixedString | Qt::MatchCaseSensitive);
  m_subroutines->setCurrentIndex(m_subroutineSelection);
  return TRUE;
}

void CSubSelect::FillFileList() {
  WaitCursor wait;
  ReadChecks();
  const QString remembered = m_files->currentText();
  m_filling = true;
  m_files->clear();
  for (const CString& entry : ListSubroutineFiles(m_pProgram, Folders())) m_files->addItem(Q(entry));
  m_files->setCurrentIndex(m_files->findText(remembered, Qt::MatchFixedString | Qt::MatchCaseSensitive));
  m_filling = false;
}

void CSubSelect::OnCommand(int id) {
  if (id == IDC_SEARCH_USER || id == IDC_SEARCH_PROGRAM) FillFileList();
}

void CSubSelect::FillSubroutines(const std::vector<CString>& names) {
  m_subroutines->clear();
  for (const CString& n : names) m_subroutines->addItem(Q(n));
  if (m_subroutines->count() > 0) {
    m_subroutines->setCurrentIndex(0);
    m_subroutineSelection = 0;
  }
}

void CSubSelect::OnFileSelected() {
  WaitCursor wait;
  const int selection = m_files->currentIndex();
  if (selection == m_fileSelection || selection < 0) return;
  m_fileSelection = selection;
  ClearLoaded();
  const CString path = SubroutineEntryPath(m_pProgram, Folders(), C(m_files->currentText()));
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
  EnableDlgItem(IDC_NAME, loaded >= 0 ? TRUE : FALSE);
  if (loaded == 0) {
    UnitsDiffer(m_pProgram);
    m_filling = true;
    m_files->setCurrentIndex(-1);
    m_filling = false;
    m_fileSelection = -1;
    ClearLoaded();
    m_subroutines->clear();
    return;
  }
  FillSubroutines(SubroutineNames(m_loaded));
}

void CSubSelect::OnOK() {
  const int file = m_files->currentIndex();
  m_fileName = file >= 0 ? SubroutineEntryPath(m_pProgram, Folders(), C(m_files->currentText())) : CString();
  if (m_subroutines->currentIndex() >= 0) {
    m_subroutineName = C(m_subroutines->currentText());
    if (m_loadedOwn) m_fileName.Empty();
  }
  m_result = m_subroutineName.IsEmpty() ? nullptr : FindSubroutineStart(m_loaded, m_subroutineName);
  CDialog::OnOK();
}

int CSubSelect::GetFileCount() const { return m_files->count(); }
CString CSubSelect::GetFileEntry(int index) const { return C(m_files->itemText(index)); }
int CSubSelect::GetFileSel() const { return m_files->currentIndex(); }
void CSubSelect::SetFileSel(int index) { m_files->setCurrentIndex(index); }
int CSubSelect::GetSubroutineCount() const { return m_subroutines->count(); }
CString CSubSelect::GetSubroutineEntry(int index) const { return C(m_subroutines->itemText(index)); }
int CSubSelect::GetSubroutineSel() const { return m_subroutines->currentIndex(); }
void CSubSelect::SetSubroutineSel(int index) { m_subroutines->setCurrentIndex(index); }
