#include "core/settings/ResourceEnum.h"

#include <cstdio>

#include "platform/afx/CArchive.h"
#include "platform/afx/StringHelpers.h"

void (*CResourceEnum::Warning)(const wchar_t* text) = nullptr;
UINT (*CResourceEnum::MapOldCommandId)(UINT id) = nullptr;

namespace {

// The commands this program's menus and toolbars carry whose offer depends on the
// machine; every other command is offered everywhere (word 1).
const struct {
  UINT id;
  DWORD word;
} kBuiltIn[] = {
    // Laser tracker commands.
    {57387, CMD_NEEDS_TRACKER}, {57388, CMD_NEEDS_TRACKER}, {57389, CMD_NEEDS_TRACKER},
    // Commands that are never offered.
    {26019, CMD_NEVER_B}, {24075, CMD_NEVER_B}, {24082, CMD_NEVER_B}, {31052, CMD_NEVER_B},
    // Second-interface and option-bit commands, and the language menu.
    {5510, 1}, {5511, 1}, {8559, 1}, {8533, 1}, {61314, 1},
    {8628, 1}, {8629, 1}, {8630, 1}, {8631, 1}, {8632, 1}, {8633, 1}, {8870, 1}, {8885, 1}, {8886, 1},
    {22895, 1}, {22896, 1}, {23141, 1}, {23142, 1}, {23220, 1}, {23221, 1},
    // The help menu's support session.
    {24153, 1},
};

}  // namespace

CResourceEnum::CResourceEnum() {
  for (const auto& e : kBuiltIn) AddUnique(e.id, e.word);
  m_nBuiltIn = static_cast<int>(m_table.size());
}

void CResourceEnum::AddUnique(UINT id, DWORD word) {
  if (m_table.count(id)) {
    wchar_t text[64];
    std::swprintf(text, 64, L"Duplicate Resource ID Entry=%d", static_cast<int>(id));
    if (Warning) Warning(text);
    else std::fprintf(stderr, "%s\n", AfxWideToUtf8(text).c_str());
    return;
  }
  m_table[id] = word;
}

DWORD CResourceEnum::Word(UINT id) const {
  auto it = m_table.find(id);
  return it == m_table.end() ? 0 : it->second;
}

void CResourceEnum::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nBuiltIn;
    for (const auto& [id, word] : m_table) ar << static_cast<int>(id) << static_cast<int>(word);
    return;
  }
  const bool old = ar.GetObjectSchema() == 0;
  int count = 0;
  ar >> count;
  m_loaded.clear();
  for (int i = 0; i < count; ++i) {
    int id = 0, word = 0;
    ar >> id >> word;
    UINT cid = static_cast<UINT>(id);
    if (old && MapOldCommandId) cid = MapOldCommandId(cid);
    m_loaded.push_back(Loaded{cid, static_cast<DWORD>(word)});
  }
}

void CResourceEnum::FindObsolete() {
  m_withdrawn.clear();
  for (const auto& [id, word] : m_table) {
    if (word != 0) continue;
    m_withdrawn.push_back(id);
    if (!m_loaded.empty()) m_withdrawn.push_back(id);
  }
  m_obsolete.clear();
  for (const Loaded& l : m_loaded)
    if (Word(l.id) == 0) m_obsolete.push_back(l.id);
}
