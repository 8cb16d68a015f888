#include "core/settings/shell/Warning.h"

#include "core/settings/ShellServices.h"
#include "core/helpers/MessageBox.h"

namespace {

int AskWithMessageBox(UINT, const CString& text, DWORD type) {
  return VTXMessageBox(nullptr, text.GetString(), L"", static_cast<UINT>(type));
}

}  // namespace


CWarning::CWarning(CMessageChoiceMap& map, bool editable)
    : CDialog(L"Warnings"), m_choices(map, editable), m_editable(editable) {
  AddCheckListBox(2231);
  AddButton(2232, L"Check All");
  AddButton(2233, L"Uncheck All");
  AddButton(4715, L"Change Answer");
  AddButton(1, L"OK");
  AddButton(2, L"Cancel");
}

void CWarning::Fill() {
  for (size_t i = 0; i < m_choices.m_items.size(); ++i) {
    const auto& item = m_choices.m_items[i];
    if (static_cast<int>(i) < GetListCount(2231)) SetListItem(2231, static_cast<int>(i), item.text, item.checked, item.message);
    else AddListItem(2231, item.text, item.checked, item.message);
  }
}

BOOL CWarning::OnInitDialog() {
  Fill();
  if (!m_editable)
    for (int id : {2232, 2233, 4715, 1}) EnableDlgItem(id, FALSE);
  return TRUE;
}

void CWarning::OnCommand(int id) {
  switch (id) {
    case 2232:
    case 2233:
      m_choices.CheckAll(id == 2232);
      Fill();
      break;
    case 2231:
    case 4715: {
      const int selected = GetCurSel(2231);
      if (selected < 0) return;
      m_choices.ChangeAnswer(static_cast<size_t>(selected), ShellServices().warning.Ask);
      Fill();
      break;
    }
  }
}

void CWarning::OnOK() {
  for (int i = 0; i < GetListCount(2231) && i < static_cast<int>(m_choices.m_items.size()); ++i)
    m_choices.m_items[static_cast<size_t>(i)].checked = GetCheck(2231, i);
  m_choices.Apply();
  EndDialog(1);
}


namespace {
const bool kShellRegistered = [] {
  ShellServices().warning.Ask = AskWithMessageBox;
  return true;
}();
}  // namespace
