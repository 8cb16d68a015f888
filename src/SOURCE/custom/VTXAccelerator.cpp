#include "SOURCE/custom/VTXAccelerator.h"
#include "SOURCE/custom/AcceleratorKeyNames.h"

#include "SOURCE/app/VeltrixlApp.h"
#include "SOURCE/custom/CustomIds.h"
#include "platform/afx/CArchive.h"

int ConvertOldAcceleratorCommandId(int commandId) { return commandId; }

namespace {

void WriteGuid(CArchive& ar, const GUID& g) {
  ar << static_cast<DWORD>(g.Data1) << g.Data2 << g.Data3;
  for (BYTE b : g.Data4) ar << b;
}

void ReadGuid(CArchive& ar, GUID& g) {
  DWORD d1 = 0;
  ar >> d1 >> g.Data2 >> g.Data3;
  g.Data1 = d1;
  for (BYTE& b : g.Data4) ar >> b;
}

// Accelerator files hold at most one entry per key and command of a table.
constexpr int kMaxEntries = 4096;

}  // namespace

void CVTXAccelerator::Serialize(CArchive& ar, bool oldFile) {
  if (ar.IsStoring()) {
    int count = 0;
    for (const CAccelEntry& e : m_entries) count += e.Changed() ? 1 : 0;
    ar << m_nCommandId << m_nValue << count;
    for (const CAccelEntry& e : m_entries) {
      if (!e.Changed()) continue;
      ar << e.fVirt << e.key << e.cmd << e.defVirt << e.defKey << e.defCmd;
      WriteGuid(ar, e.guid);
    }
    return;
  }
  int commandId = 0, value = 0, count = 0;
  ar >> commandId >> value >> count;
  if (count < 0 || count > kMaxEntries) AfxThrowArchiveException(CArchiveException::badIndex);
  std::vector<CAccelEntry> read;
  for (int i = 0; i < count; ++i) {
    CAccelEntry e;
    ar >> e.fVirt >> e.key >> e.cmd >> e.defVirt >> e.defKey >> e.defCmd;
    ReadGuid(ar, e.guid);
    e.customised = true;
    if (IsCustomCommandId(e.cmd) && VeltrixlApp()) {
      const int bound = VeltrixlApp()->FindCustomMenuItemByGuid(e.guid);
      if (bound) e.cmd = static_cast<WORD>(bound);
    }
    read.push_back(e);
  }
  m_nCommandId = oldFile ? ConvertOldAcceleratorCommandId(commandId) : commandId;
  m_nValue = value;
  for (const CAccelEntry& e : read) {
    bool merged = false;
    for (CAccelEntry& mine : m_entries)
      if (mine.defCmd == e.defCmd && mine.defKey == e.defKey && mine.defVirt == e.defVirt && e.defCmd) {
        mine = e;
        merged = true;
        break;
      }
    if (!merged) m_entries.push_back(e);
  }
}

const CAccelEntry* CVTXAccelerator::FindKeyFor(UINT commandId) const {
  for (const CAccelEntry& e : m_entries)
    if (e.cmd == commandId && e.HasKey()) return &e;
  return nullptr;
}

void CVTXAccelerator::AddKeylessEntry(UINT commandId, const GUID& guid) {
  CAccelEntry e;
  e.cmd = static_cast<WORD>(commandId);
  e.guid = guid;
  e.customised = true;
  m_entries.push_back(e);
  m_bChanged = true;
}

bool CVTXAccelerator::RemoveCommand(UINT commandId) {
  const size_t before = m_entries.size();
  std::erase_if(m_entries, [&](const CAccelEntry& e) { return e.cmd == commandId; });
  if (m_entries.size() == before) return false;
  m_bChanged = true;
  return true;
}

CString CVTXAccelerator::KeyText(const CAccelEntry& e) {
  CString text;
  GetAcceleratorKeyText(e.fVirt, e.key, text);
  return text;
}
