#include "core/settings/shell/Warning.h"

#include "core/settings/ShellServices.h"
#include "core/helpers/MessageBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogTemplate.h"
#include "ui_CWarning.h"

namespace {

int AskWithMessageBox(UINT, const CString& text, DWORD type) {
  return VTXMessageBox(nullptr, text.GetString(), L"", static_cast<UINT>(type));
}

}  // namespace


IMPLEMENT_DIALOG_TEMPLATE_NAMED(L"WARNINGS", Ui::CWarning)

BEGIN_MESSAGE_MAP(CWarning, CDialog)
  ON_BN_CLICKED(IDC_CHECK_ALL, &CWarning::OnCheckAll)
  ON_BN_CLICKED(IDC_UNCHECK_ALL, &CWarning::OnUncheckAll)
  ON_BN_CLICKED(IDC_CHANGE, &CWarning::OnChangeAnswer)
  ON_LBN_DBLCLK(IDC_MESSAGES, &CWarning::OnChangeAnswer)
END_MESSAGE_MAP()

CWarning::CWarning(CMessageChoiceMap& map, bool editable)
    : CDialog(L"WARNINGS", nullptr), m_choices(map, editable), m_editable(editable) {}

void CWarning::Fill() {
  auto* list = static_cast<CCheckListBox*>(GetDlgItem(IDC_MESSAGES));
  for (size_t i = 0; i < m_choices.m_items.size(); ++i) {
    const auto& item = m_choices.m_items[i];
    int at = static_cast<int>(i);
    if (at >= list->GetCount()) {
      at = list->AddString(item.text.GetString());
    } else {
      const int selected = list->GetCurSel();
      list->DeleteString(static_cast<UINT>(at));
      list->InsertString(at, item.text.GetString());
      if (selected == at) list->SetCurSel(at);
    }
    list->SetCheck(at, item.checked ? BST_CHECKED : BST_UNCHECKED);
    list->SetItemData(at, item.message);
  }
}

BOOL CWarning::OnInitDialog() {
  CDialog::OnInitDialog();
  Fill();
  if (!m_editable)
    for (int id : {static_cast<int>(IDC_CHECK_ALL), static_cast<int>(IDC_UNCHECK_ALL), static_cast<int>(IDC_CHANGE), IDOK})
      if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
  return TRUE;
}

void CWarning::OnCheckAll() {
  m_choices.CheckAll(true);
  Fill();
}

void CWarning::OnUncheckAll() {
  m_choices.CheckAll(false);
  Fill();
}

void CWarning::OnChangeAnswer() {
  const int selected = static_cast<CListBox*>(GetDlgItem(IDC_MESSAGES))->GetCurSel();
  if (selected < 0) return;
  m_choices.ChangeAnswer(static_cast<size_t>(selected), ShellServices().warning.Ask);
  Fill();
}

void CWarning::OnOK() {
  auto* list = static_cast<CCheckListBox*>(GetDlgItem(IDC_MESSAGES));
  for (int i = 0; i < list->GetCount() && i < static_cast<int>(m_choices.m_items.size()); ++i)
    m_choices.m_items[static_cast<size_t>(i)].checked = list->GetCheck(i) == BST_CHECKED;
  m_choices.Apply();
  EndDialog(IDOK);
}


namespace {
const bool kShellRegistered = [] {
  ShellServices().warning.Ask = AskWithMessageBox;
  return true;
}();
}  // namespace
