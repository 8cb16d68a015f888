#include "core/settings/ShellServices.h"
#include "core/settings/ResourceEnum.h"

#include <cstdio>

#include "platform/afx/CArchive.h"
#include "platform/afx/StringHelpers.h"


namespace {

// The commands the main frame's menus and toolbars carry, as runs of consecutive
// ids with one attribute word: the frame's own commands (files, windows, views and
// toolbars, reports and databases, machines and arms, auto features, the commands that
// add part-program commands), the user's toolbars (1207 to 1299) and custom command
// items (57344 to 57543), the languages and the layouts. A customisation that names
// any of them keeps it. Word 1: offered on every machine.
const struct {
  UINT first, last;
  DWORD word;
} kBuiltIn[] = {
    {1207, 1299, 1}, {4470, 4470, 1}, {5400, 5400, 1}, {5402, 5402, 1}, {5407, 5409, 1}, {5416, 5416, 1},
    {5510, 5513, 1}, {5930, 5930, 1}, {5958, 5977, 1}, {6050, 6050, 1}, {7463, 7463, 1}, {7467, 7467, 1},
    {7706, 7706, 1}, {8520, 8520, 1}, {8533, 8533, 1}, {8559, 8560, 1}, {8575, 8575, 1}, {8628, 8633, 1},
    {8800, 8800, 1}, {8834, 8834, 1}, {8845, 8845, 1}, {8855, 8855, 1}, {8870, 8870, 1}, {8885, 8886, 1},
    {8917, 8917, 1}, {8977, 8980, 1}, {9314, 9314, 1}, {11903, 11903, 1}, {22895, 22896, 1}, {22901, 22902, 1},
    {22918, 22918, 1}, {22920, 22940, 1}, {22947, 22947, 1}, {23013, 23013, 1}, {23053, 23054, 1},
    {23122, 23122, 1}, {23126, 23126, 1}, {23129, 23131, 1}, {23133, 23133, 1}, {23141, 23142, 1},
    {23215, 23215, 1}, {23220, 23221, 1}, {24034, 24037, 1}, {24052, 24052, 1}, {24058, 24066, 1},
    {24073, 24073, 1}, {24075, 24075, CMD_NEVER_B}, {24082, 24082, CMD_NEVER_B}, {24140, 24142, 1},
    {24152, 24153, 1}, {24158, 24160, 1}, {25066, 25066, 1}, {26000, 26018, 1}, {26019, 26019, CMD_NEVER_B},
    {26020, 26022, 1}, {26050, 26115, 1}, {26150, 26169, 1}, {26200, 26212, 1}, {26504, 26504, 1},
    {26514, 26516, 1}, {26518, 26518, 1}, {30001, 30001, 1}, {31024, 31024, 1}, {31040, 31040, 1},
    {31043, 31043, 1}, {31046, 31048, 1}, {31050, 31050, 1}, {31052, 31052, CMD_NEVER_B}, {31058, 31060, 1},
    {31063, 31063, 1}, {31065, 31067, 1}, {57344, 57386, 1}, {57387, 57389, CMD_NEEDS_TRACKER}, {57390, 57543, 1},
    {61297, 61298, 1}, {61314, 61314, 1}, {61328, 61376, 1},
};

}  // namespace

CResourceEnum::CResourceEnum() {
  for (const auto& run : kBuiltIn)
    for (UINT id = run.first; id <= run.last; ++id) AddUnique(id, run.word);
  m_nBuiltIn = static_cast<int>(m_table.size());
}

void CResourceEnum::AddUnique(UINT id, DWORD word) {
  if (m_table.count(id)) {
    wchar_t text[64];
    std::swprintf(text, 64, L"Duplicate Resource ID Entry=%d", static_cast<int>(id));
    if (ShellServices().resourceEnum.Warning) ShellServices().resourceEnum.Warning(text);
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
    if (old && ShellServices().resourceEnum.MapOldCommandId) cid = ShellServices().resourceEnum.MapOldCommandId(cid);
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
