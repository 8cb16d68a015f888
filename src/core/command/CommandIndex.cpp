#include "core/command/CommandIndex.h"

#include <algorithm>
#include <cstdio>

#include "core/command/command.h"

int CCommandIndex::Insert(ULONGLONG uid, CVTXcommand* c) {
  auto [it, added] = m_byUID.try_emplace(uid, c);
  if (!added) {
    std::vector<CVTXcommand*>& older = m_olderByUID[uid];
    older.insert(older.begin(), it->second);
    ++m_olderCount;
    it->second = c;
  }
  return 1;
}

CVTXcommand* CCommandIndex::Find(ULONGLONG uid) const {
  auto it = m_byUID.find(uid);
  return it == m_byUID.end() ? nullptr : it->second;
}

void CCommandIndex::Remove(ULONGLONG uid, CVTXcommand* c) {
  auto it = m_byUID.find(uid);
  if (it == m_byUID.end()) return;
  auto older = m_olderByUID.find(uid);
  if (c == nullptr || it->second == c) {
    if (older == m_olderByUID.end()) {
      m_byUID.erase(it);
      return;
    }
    it->second = older->second.front();
    older->second.erase(older->second.begin());
  } else {
    if (older == m_olderByUID.end()) return;
    auto at = std::find(older->second.begin(), older->second.end(), c);
    if (at == older->second.end()) return;
    older->second.erase(at);
  }
  --m_olderCount;
  if (older->second.empty()) m_olderByUID.erase(older);
}

const std::list<CVTXcommand*>* CCommandIndex::FindList(UINT id) const {
  auto it = m_byId.find(id);
  return it == m_byId.end() ? nullptr : &it->second;
}

void CCommandIndex::MoveCommand(CVTXcommand* c, UINT oldId, UINT newId) {
  if (oldId == newId) return;
  if (oldId != 0) {
    auto it = m_byId.find(oldId);
    if (it != m_byId.end()) it->second.remove(c);
  }
  m_byId[newId].push_back(c);
}

CVTXcommand* CCommandIndex::FindById(UINT id, ULONGLONG uid) const {
  const auto* l = FindList(id);
  if (!l || l->empty()) return nullptr;
  for (CVTXcommand* c : *l)
    if (uid != 0 && c && c->GetKey(0) == uid) return c;
  return l->front();
}

std::string CCommandIndex::TextKey(const CVTXcommand* c, int number) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%p:%d", static_cast<const void*>(c), number);
  return buf;
}

void CCommandIndex::InsertEntry(CVTXcommand* c, int number) { m_byText[TextKey(c, number)] = {c, number}; }

int CCommandIndex::FindEntry(CVTXcommand* c, int number) const { return m_byText.count(TextKey(c, number)) ? 1 : 0; }

void CCommandIndex::RemoveEntriesOf(CVTXcommand* c) {
  for (auto it = m_byText.begin(); it != m_byText.end();) {
    if (it->second.first == c)
      it = m_byText.erase(it);
    else
      ++it;
  }
}
