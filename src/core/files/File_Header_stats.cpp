// The statistics state of a run, kept in the program header: which STATISTICS command
// is in force for each output kind, whether it still has results to send, and the
// database command's counter.
#include "core/files/File_Header.h"

#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"

namespace {

constexpr int STATISTICS = 190;

CModalSettingsBase* CurrentList(CVTXpart_program* program) {
  return program ? program->GetMainProgram()->ActiveSettings : nullptr;
}

CVTXcommand* CurrentLoop(CVTXpart_program* program) {
  CModalSettingsBase* list = CurrentList(program);
  return list ? list->CurrentLoop : nullptr;
}

}  // namespace

CHeaderStatisticsServices& HeaderStatisticsServices() {
  static CHeaderStatisticsServices services;
  return services;
}

CVTXcommand* CVTXFile_Header::RegisterStatsCommand(CVTXcommand* statistics) {
  const CHeaderStatisticsServices& s = HeaderStatisticsServices();
  if (!statistics || statistics->type() != STATISTICS || !s.Mode || !s.OutputKind) return nullptr;
  const int mode = s.Mode(statistics);
  if (mode != 1 && mode != 5) return nullptr;
  m_stats.reset = 0;
  CModalSettingsBase* list = CurrentList(GetOwner());
  if (list && (list->PathMode || list->StepMode)) return nullptr;
  m_stats.activity = 1;
  const int kind = s.OutputKind(statistics);
  if (kind < 0 || kind > 2) return nullptr;
  CVTXcommand* before = m_stats.active[kind];
  m_stats.active[kind] = statistics;
  m_stats.loop[kind] = kind == 0 && m_stats.loopOverride ? m_stats.loopOverride : CurrentLoop(GetOwner());
  m_stats.pending[kind] = 1;
  return before;
}

bool CVTXFile_Header::StatsCommandNeedsRegistering(CVTXcommand* statistics) {
  if (!statistics) return true;
  if (m_stats.loopPass) return false;
  CVTXcommand* loop = CurrentLoop(GetOwner());
  for (int k = 0; k < 3; ++k)
    if (m_stats.active[k] == statistics && m_stats.loop[k] == loop) return false;
  return true;
}

CVTXcommand* CVTXFile_Header::GetActiveStatsCommand(int kind) {
  if (kind < 0 || kind > 2 || !m_stats.enabled) return nullptr;
  return m_stats.active[kind];
}

bool CVTXFile_Header::HasPendingStats() const {
  return m_stats.enabled && (m_stats.pending[0] || m_stats.pending[1] || m_stats.pending[2]);
}

bool CVTXFile_Header::HasActiveStats() const {
  return m_stats.enabled && !m_stats.reset && (m_stats.active[0] || m_stats.active[1] || m_stats.active[2]);
}

CString CVTXFile_Header::GetActiveStatsDirectory() {
  auto directory = HeaderStatisticsServices().Directory;
  if (!directory) return CString();
  for (CVTXcommand* c : m_stats.active)
    if (c && !directory(c).IsEmpty()) return directory(c);
  return CString();
}

int CVTXFile_Header::FlushPendingStats() {
  if (!m_stats.enabled || m_stats.reset) return 0;
  const CHeaderStatisticsServices& s = HeaderStatisticsServices();
  CVTXcommand* taken[3] = {};
  bool any = false;
  for (int k = 0; k < 3; ++k) {
    CVTXcommand* c = m_stats.active[k];
    if (!c || !s.DataPending || !s.DataPending(c)) continue;
    if (s.ClearDataPending) s.ClearDataPending(c);
    m_stats.activity = 1;
    taken[k] = c;
    any = true;
  }
  if (s.Output) s.Output(GetOwner(), taken);
  if (any) ++m_statsCount;
  return 1;
}

CVTXcommand* CVTXFile_Header::SetDatabaseStatsCommand(CVTXcommand* statistics) {
  CVTXcommand* before = m_stats.database;
  m_stats.database = statistics;
  return before;
}

int CVTXFile_Header::SetDatabaseStatsActive(int active) {
  const int before = m_stats.databaseActive;
  m_stats.databaseActive = active;
  return before;
}

LONG CVTXFile_Header::SetDatabaseCounter(LONG counter) {
  const LONG before = m_stats.databaseCounter;
  m_stats.databaseCounter = counter;
  return before;
}

int CVTXFile_Header::SyncDatabaseCounter() {
  if (!m_stats.database) return 1;
  if (auto set = HeaderStatisticsServices().SetDatabaseCounter) set(m_stats.database, m_stats.databaseCounter);
  return 0;
}

int CVTXFile_Header::SyncDatabaseCounterAndFlush() {
  if (SyncDatabaseCounter()) return 1;
  if (auto decide = HeaderStatisticsServices().DecideFlush) decide(m_stats.database, GetOwner());
  return 0;
}

void CVTXFile_Header::ClearStatsState() {
  for (int k = 0; k < 3; ++k) {
    m_stats.active[k] = nullptr;
    m_stats.pending[k] = 0;
  }
  m_stats.database = nullptr;
  m_stats.activity = 0;
}

void CVTXFile_Header::ResetRun() {
  const int enabled = m_stats.enabled;
  m_stats = StatsState();
  m_stats.enabled = enabled;
  m_stats.reset = 1;
}

void CVTXFile_Header::savestats() {
  CModalSettingsBase* list = CurrentList(GetOwner());
  if (list && list->PathMode) return;
  for (int k = 0; k < 3; ++k) {
    m_stats.active[k] = m_stats.loop[k] = nullptr;
    m_stats.pending[k] = 0;
  }
  m_stats.activity = m_stats.loopPass = 0;
  m_stats.loopOverride = nullptr;
  m_stats.reset = 1;
}
