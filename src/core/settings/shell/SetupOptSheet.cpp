#include "core/settings/shell/SetupOptSheet.h"

namespace {
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr UINT kApplyText = 6501;  // "Save as defaults"-style label of the Apply button
}  // namespace

CSetupOptSheet::CSetupOptSheet(CVTXpart_program* program, UINT titleId, int machineKind, int laserSensor,
                               UINT startPage)
    : CPropertySheet(titleId, nullptr, startPage), m_logic(program, machineKind, laserSensor) {
  AddPages();
}

CSetupOptSheet::CSetupOptSheet(CVTXpart_program* program, const CString& title, int machineKind, int laserSensor,
                               UINT startPage)
    : CPropertySheet(title, nullptr, startPage), m_logic(program, machineKind, laserSensor) {
  AddPages();
}

void CSetupOptSheet::AddPages() {
  for (auto& page : m_logic.m_pages) {
    if (auto* window = dynamic_cast<CPropertyPage*>(page.get())) {
      AddPage(window);
    } else {
      m_emptyPages.push_back(std::make_unique<CPropertyPage>(CString()));
      AddPage(m_emptyPages.back().get());
    }
  }
}

BOOL CSetupOptSheet::OnInitDialog() {
  CString apply;
  if (apply.LoadString(kApplyText) && !apply.IsEmpty()) SetDlgItemText(ID_APPLY_NOW, apply);
  // A cancelled password prompt closes the sheet unchanged.
  if (!m_logic.OnInitDialog()) {
    EndDialog(kCancel);
    return FALSE;
  }
  CPropertySheet::OnInitDialog();
  if (!m_logic.Editable()) {
    ShowDlgItem(ID_APPLY_NOW, FALSE);
    ShowDlgItem(kOk, FALSE);
  }
  return TRUE;
}

void CSetupOptSheet::OnOK() {
  CPropertyPage* active = GetActivePage();
  if (active && active->IsCreated() && !active->OnKillActive()) return;
  // The sheet closes through Cancel once the pages are applied, so its result is
  // Cancel even after a successful OK.
  if (m_logic.OnOK()) PostEndDialog(kCancel);
}

void CSetupOptSheet::OnApplyNow() {
  CPropertyPage* active = GetActivePage();
  if (active && active->IsCreated() && !active->OnKillActive()) return;
  m_logic.OnApply(static_cast<size_t>(GetActiveIndex()));
}
