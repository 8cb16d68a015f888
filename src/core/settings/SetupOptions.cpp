#include "core/settings/SetupOptions.h"

#include "core/helpers/ProfileSettings.h"

int global_password_protection = 0;

CSetupOptionsServices& SetupOptionsServices() {
  static CSetupOptionsServices services;
  return services;
}

std::vector<SetupPageKind> SetupPageKinds(int machineKind, int laserSensor) {
  std::vector<SetupPageKind> kinds = {PAGE_GENERAL, PAGE_PART, PAGE_DIMENSION, PAGE_ID};
  if (machineKind == 0) kinds.push_back(PAGE_VIDEO_PROBE);
  if (laserSensor == 19) kinds.push_back(PAGE_LASER_PERC);
  else if (laserSensor == 20 || laserSensor == 21) kinds.push_back(PAGE_LASER_METRIS);
  return kinds;
}

CSetupOpt::CSetupOpt(CVTXpart_program* program, int machineKind, int laserSensor)
    : m_kinds(SetupPageKinds(machineKind, laserSensor)), m_program(program) {
  for (SetupPageKind kind : m_kinds)
    m_pages.push_back(SetupOptionsServices().MakePage ? SetupOptionsServices().MakePage(program, kind) : nullptr);
}

CSetupPage* CSetupOpt::Page(SetupPageKind kind) const {
  for (size_t i = 0; i < m_kinds.size(); ++i)
    if (m_kinds[i] == kind) return m_pages[i].get();
  return nullptr;
}

bool CSetupOpt::OnInitDialog() {
  CString section;
  section.LoadString(3020);
  global_password_protection = VTXGetProfileInt(section.IsEmpty() ? CString(L"Option") : section,
                                                L"PasswordProtectionFlag", 0);
  m_editable = true;
  if (global_password_protection) {
    const PasswordOutcome outcome =
        SetupOptionsServices().AskPassword ? SetupOptionsServices().AskPassword(m_program) : PASSWORD_VIEW_ONLY;
    if (outcome == PASSWORD_CANCELLED) return false;
    m_editable = outcome == PASSWORD_GRANTED;
  }
  for (SetupPageKind kind : {PAGE_DIMENSION, PAGE_PART, PAGE_GENERAL, PAGE_ID, PAGE_VIDEO_PROBE})
    if (CSetupPage* p = Page(kind)) p->AllowEditing(m_editable);
  return true;
}

void CSetupOpt::RefreshIfMarked() {
  if (!m_refresh) return;
  m_refresh = false;
  if (SetupOptionsServices().RebuildEditWindow) SetupOptionsServices().RebuildEditWindow(m_program);
}

bool CSetupOpt::OnOK() {
  if (!m_editable) return true;
  CSetupPage* general = Page(PAGE_GENERAL);
  CSetupPage* dimension = Page(PAGE_DIMENSION);
  CSetupPage* part = Page(PAGE_PART);
  if (general) general->TransferValues();
  if (dimension && dimension->WindowCreated()) dimension->TransferValues();
  if (part && part->WindowCreated()) part->TransferValues();
  if (general) general->SecondApply();
  if (dimension) dimension->SecondApply();
  if (part && !part->CheckValues()) return false;
  if (part) part->Apply();
  if (CSetupPage* video = Page(PAGE_VIDEO_PROBE)) video->Apply();
  for (SetupPageKind laser : {PAGE_LASER_PERC, PAGE_LASER_METRIS})
    if (CSetupPage* p = Page(laser)) p->Apply();
  RefreshIfMarked();
  return true;
}

void CSetupOpt::OnApply(size_t activePage) {
  if (!m_editable || activePage >= m_pages.size()) return;
  SetupPageKind kind = m_kinds[activePage];
  // On the video-probe page the laser page's defaults are the ones stored.
  if (kind == PAGE_VIDEO_PROBE) {
    kind = Page(PAGE_LASER_PERC) ? PAGE_LASER_PERC : Page(PAGE_LASER_METRIS) ? PAGE_LASER_METRIS : PAGE_VIDEO_PROBE;
    if (kind == PAGE_VIDEO_PROBE) return;
  }
  if (CSetupPage* p = Page(kind)) p->SaveAsDefaults();
  RefreshIfMarked();
}
