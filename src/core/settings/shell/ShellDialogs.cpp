#include "core/settings/ShellServices.h"
#include "core/settings/shell/ShellDialogs.h"

#include <cwchar>

#include "core/settings/ShellWindows.h"


CSelectJournal::CSelectJournal() : CDialog(L"Journal File") {
  AddEdit(1711, L"Journal file");
  AddButton(2179, L"Browse...");
  AddButton(1, L"OK");
  AddButton(2, L"Cancel");
}

BOOL CSelectJournal::OnInitDialog() {
  SetDlgItemText(1711, m_path);
  return TRUE;
}

void CSelectJournal::OnCommand(int id) {
  if (id != 2179 || !ShellServices().journal.ChooseFile) return;
  CString chosen;
  if (ShellServices().journal.ChooseFile(GetDlgItemText(1711), &chosen)) {
    m_path = chosen;
    SetDlgItemText(1711, chosen);
  }
}

void CSelectJournal::OnOK() {
  m_path = GetDlgItemText(1711);
  if (AcceptJournalPath(m_path)) EndDialog(1);
}

CInternetSupport::CInternetSupport() : CDialog(L"Internet Support") {
  AddEdit(4565, L"E-mail address");
  AddEdit(4562, L"First name");
  AddEdit(4563, L"Last name");
  AddEdit(4566, L"Session number");
  AddButton(1, L"OK");
  AddButton(2, L"Cancel");
}

void CInternetSupport::OnOK() {
  // The session number must be an integer; the dialog stays open otherwise.
  const CString number = GetDlgItemText(4566);
  wchar_t* end = nullptr;
  const long value = std::wcstol(number.GetString(), &end, 10);
  if (number.IsEmpty() || (end && *end != L'\0')) return;
  m_session = static_cast<int>(value);
  m_email = GetDlgItemText(4565);
  m_first = GetDlgItemText(4562);
  m_last = GetDlgItemText(4563);
  if (ShellServices().internet.OpenAddress) ShellServices().internet.OpenAddress(SupportSessionAddress(m_session, m_first, m_last, m_email));
  EndDialog(1);
}

CSearchPaths::CSearchPaths() : CDialog(L"Search Paths") {
  AddComboBox(2362);
  AddCheckBox(2363, L"Search the program's folder");
  AddCheckBox(2364, L"Search the user folder");
  AddCheckBox(2366, L"Search further folders");
  AddEdit(2365, L"Folder");
  AddButton(2367, L"Browse...");
  AddButton(1029, L"Apply");
  AddButton(1, L"OK");
  AddButton(2, L"Cancel");
}

void CSearchPaths::ReadControls() {
  m_state.search_option1 = static_cast<int>(IsDlgButtonChecked(2363));
  m_state.search_user_folder = static_cast<int>(IsDlgButtonChecked(2364));
  m_state.search_option3 = static_cast<int>(IsDlgButtonChecked(2366));
  m_state.folder = GetDlgItemText(2365);
}

void CSearchPaths::ShowControls() {
  const bool switches = CSearchPathsState::ShiftOf(m_state.m_kind) >= 0;
  for (int id : {2363, 2364, 2366}) ShowDlgItem(id, switches);
  CheckDlgButton(2363, static_cast<UINT>(m_state.search_option1));
  CheckDlgButton(2364, static_cast<UINT>(m_state.search_user_folder));
  CheckDlgButton(2366, static_cast<UINT>(m_state.search_option3));
  SetDlgItemText(2365, m_state.folder);
}

BOOL CSearchPaths::OnInitDialog() {
  const UINT texts[6] = {5686, 25157, 5192, 2299, 2300, 2301};
  for (int i = 0; i < 6; ++i) {
    CString text;
    text.LoadString(texts[i]);
    AddListItem(2362, text, false, static_cast<DWORD_PTR>(CSearchPathsState::kKinds[i]));
  }
  SetCurSel(2362, 0);
  m_state.ShowSelectedKind(CSearchPathsState::kKinds[0]);
  ShowControls();
  return TRUE;
}

void CSearchPaths::OnCommand(int id) {
  switch (id) {
    case 2362:
      m_state.ShowSelectedKind(static_cast<int>(GetItemData(2362, GetCurSel(2362))));
      ShowControls();
      break;
    case 2363:
      ReadControls();
      m_state.OnOption1Clicked(m_state.search_option1);
      ShowControls();
      break;
    case 2364:
      ReadControls();
      m_state.OnUserFolderClicked(m_state.search_user_folder);
      ShowControls();
      break;
    case 2367: {
      ReadControls();
      CString chosen;
      if (ShellServices().searchPaths.ChooseDirectory && ShellServices().searchPaths.ChooseDirectory(m_state.folder, &chosen)) m_state.SetBrowsedFolder(chosen);
      ShowControls();
      break;
    }
    case 1029:
      ReadControls();
      m_state.ApplySearchPath();
      ShowControls();
      break;
  }
}

void CSearchPaths::OnOK() {
  ReadControls();
  if (!m_state.ApplySearchPath()) return;
  EndDialog(1);
}
