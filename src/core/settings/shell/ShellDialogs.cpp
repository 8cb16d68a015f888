#include "core/settings/ShellServices.h"
#include "core/settings/shell/ShellDialogs.h"

#include <cwchar>

#include "core/settings/ShellWindows.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "ui_CInternetSupport.h"
#include "ui_CSearchPaths.h"
#include "ui_CSelectJournal.h"

IMPLEMENT_DIALOG_TEMPLATE_NAMED(L"SELECTJOURNAL", Ui::CSelectJournal)
IMPLEMENT_DIALOG_TEMPLATE_NAMED(L"INTERNETSUPPORT", Ui::CInternetSupport)
IMPLEMENT_DIALOG_TEMPLATE_NAMED(L"SEARCHPATHS", Ui::CSearchPaths)

BEGIN_MESSAGE_MAP(CSelectJournal, CDialog)
  ON_BN_CLICKED(IDC_BROWSE, &CSelectJournal::OnBrowse)
END_MESSAGE_MAP()

CSelectJournal::CSelectJournal() : CDialog(L"SELECTJOURNAL", nullptr) {}

void CSelectJournal::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_JOURNAL, m_path);
}

void CSelectJournal::OnBrowse() {
  if (!ShellServices().journal.ChooseFile) return;
  UpdateData(TRUE);
  CString chosen;
  if (ShellServices().journal.ChooseFile(m_path, &chosen)) {
    m_path = chosen;
    UpdateData(FALSE);
  }
}

void CSelectJournal::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (AcceptJournalPath(m_path)) EndDialog(IDOK);
}

CInternetSupport::CInternetSupport() : CDialog(L"INTERNETSUPPORT", nullptr) {}

void CInternetSupport::OnOK() {
  CString number;
  GetDlgItemText(IDC_SESSION, number);
  wchar_t* end = nullptr;
  const long value = std::wcstol(number.GetString(), &end, 10);
  if (number.IsEmpty() || (end && *end != L'\0')) return;
  m_session = static_cast<int>(value);
  GetDlgItemText(IDC_EMAIL, m_email);
  GetDlgItemText(IDC_FIRST, m_first);
  GetDlgItemText(IDC_LAST, m_last);
  if (ShellServices().internet.OpenAddress) ShellServices().internet.OpenAddress(SupportSessionAddress(m_session, m_first, m_last, m_email));
  EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CSearchPaths, CDialog)
  ON_CBN_SELCHANGE(IDC_KIND, &CSearchPaths::OnKindChanged)
  ON_BN_CLICKED(IDC_OPTION1, &CSearchPaths::OnOption1)
  ON_BN_CLICKED(IDC_USER_FOLDER, &CSearchPaths::OnUserFolder)
  ON_BN_CLICKED(IDC_BROWSE, &CSearchPaths::OnBrowse)
  ON_BN_CLICKED(IDC_APPLY, &CSearchPaths::OnApply)
END_MESSAGE_MAP()

CSearchPaths::CSearchPaths() : CDialog(L"SEARCHPATHS", nullptr) {}

void CSearchPaths::ReadControls() {
  m_state.search_option1 = static_cast<int>(IsDlgButtonChecked(IDC_OPTION1));
  m_state.search_user_folder = static_cast<int>(IsDlgButtonChecked(IDC_USER_FOLDER));
  m_state.search_option3 = static_cast<int>(IsDlgButtonChecked(IDC_OPTION3));
  GetDlgItemText(IDC_FOLDER, m_state.folder);
}

void CSearchPaths::ShowControls() {
  const bool switches = CSearchPathsState::ShiftOf(m_state.m_kind) >= 0;
  for (int id : {IDC_OPTION1, IDC_USER_FOLDER, IDC_OPTION3})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(switches ? SW_SHOW : SW_HIDE);
  CheckDlgButton(IDC_OPTION1, static_cast<UINT>(m_state.search_option1));
  CheckDlgButton(IDC_USER_FOLDER, static_cast<UINT>(m_state.search_user_folder));
  CheckDlgButton(IDC_OPTION3, static_cast<UINT>(m_state.search_option3));
  SetDlgItemText(IDC_FOLDER, m_state.folder);
}

BOOL CSearchPaths::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
  const UINT texts[6] = {5686, 25157, 5192, 2299, 2300, 2301};
  for (int i = 0; i < 6; ++i) {
    const int at = kinds->AddString(AfxLoadString(texts[i]).GetString());
    kinds->SetItemData(at, static_cast<DWORD_PTR>(CSearchPathsState::kKinds[i]));
  }
  kinds->SetCurSel(0);
  m_state.ShowSelectedKind(CSearchPathsState::kKinds[0]);
  ShowControls();
  return TRUE;
}

void CSearchPaths::OnKindChanged() {
  auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
  m_state.ShowSelectedKind(static_cast<int>(kinds->GetItemData(kinds->GetCurSel())));
  ShowControls();
}

void CSearchPaths::OnOption1() {
  ReadControls();
  m_state.OnOption1Clicked(m_state.search_option1);
  ShowControls();
}

void CSearchPaths::OnUserFolder() {
  ReadControls();
  m_state.OnUserFolderClicked(m_state.search_user_folder);
  ShowControls();
}

void CSearchPaths::OnBrowse() {
  ReadControls();
  CString chosen;
  if (ShellServices().searchPaths.ChooseDirectory && ShellServices().searchPaths.ChooseDirectory(m_state.folder, &chosen))
    m_state.SetBrowsedFolder(chosen);
  ShowControls();
}

void CSearchPaths::OnApply() {
  ReadControls();
  m_state.ApplySearchPath();
  ShowControls();
}

void CSearchPaths::OnOK() {
  ReadControls();
  if (!m_state.ApplySearchPath()) return;
  EndDialog(IDOK);
}
