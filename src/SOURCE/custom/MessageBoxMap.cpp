#include "SOURCE/custom/MessageBoxMap.h"

#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"

namespace {
constexpr DWORD kUnsetType = 0xCCCCCCCC;  // a field an older writer left unset
constexpr DWORD kMaxEntries = 100000;
}  // namespace

bool MessageBoxMap::MayRemember(UINT id, DWORD answer) { return id != 650 || answer == 6; }

bool MessageBoxMap::Store(UINT id, DWORD answer, DWORD type) {
  if (!MayRemember(id, answer)) return false;
  m_choices[id] = Choice{answer, type};
  return true;
}

const MessageBoxMap::Choice* MessageBoxMap::Find(UINT id) const {
  auto it = m_choices.find(id);
  return it == m_choices.end() ? nullptr : &it->second;
}

void MessageBoxMap::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_choices.size());
    for (const auto& [id, c] : m_choices) ar << static_cast<DWORD>(id) << c.answer << c.type;
    return;
  }
  const DWORD_PTR count = ar.ReadCount();
  if (count > kMaxEntries) AfxThrowArchiveException(CArchiveException::badIndex);
  std::map<UINT, Choice> read;
  for (DWORD_PTR i = 0; i < count; ++i) {
    DWORD id = 0;
    Choice c;
    ar >> id >> c.answer >> c.type;
    read[id] = c;
  }
  m_choices.swap(read);
}

void MessageBoxMap::Repair() {
  for (auto it = m_choices.begin(); it != m_choices.end();) {
    Choice& c = it->second;
    if (c.type == kUnsetType) {
      if (c.answer == 1 || c.answer == 2) c.type = 1;
      else if (c.answer == 6 || c.answer == 7) c.type = 4;
      if (!MayRemember(it->first, c.answer)) {
        it = m_choices.erase(it);
        continue;
      }
    } else if ((c.answer & 0xF) == 0 || (c.answer & 0xF) > 11) {
      it = m_choices.erase(it);
      continue;
    }
    ++it;
  }
}
