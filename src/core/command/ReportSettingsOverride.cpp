#include "core/command/ReportSettingsOverride.h"

CReportSettingsAccess& ReportSettingsAccess() {
  static CReportSettingsAccess access;
  return access;
}

namespace {
int Get(CVTXpart_program* p, int which) {
  auto fn = ReportSettingsAccess().Get;
  return fn ? fn(p, which) : -1;
}
void Set(CVTXpart_program* p, int which, int value) {
  if (auto fn = ReportSettingsAccess().Set) fn(p, which, value);
}
}  // namespace

CReportSettingsOverride::CReportSettingsOverride(const CReportSettingsOverride& o) { *this = &o; }

CReportSettingsOverride& CReportSettingsOverride::operator=(const CReportSettingsOverride& o) { return *this = &o; }

CReportSettingsOverride& CReportSettingsOverride::operator=(const CReportSettingsOverride* o) {
  for (int i = 0; i < 3; ++i) {
    m_requested[i] = o ? o->m_requested[i] : -1;
    m_saved[i] = -1;
  }
  return *this;
}

void CReportSettingsOverride::Capture(CVTXpart_program* p) {
  if (!p) return;
  for (int i = 0; i < 3; ++i) m_requested[i] = Get(p, i);
}

void CReportSettingsOverride::Apply(CVTXpart_program* p) {
  if (!p) return;
  for (int i = 0; i < 3; ++i) m_saved[i] = Get(p, i);
  for (int i = 0; i < 3; ++i)
    if (m_requested[i] != -1) Set(p, i, m_requested[i]);
}

void CReportSettingsOverride::Restore(CVTXpart_program* p) {
  if (!p) return;
  for (int i = 0; i < 3; ++i) Set(p, i, m_saved[i]);
}
