#include "core/command/DTypeInfo.h"

#include <map>

#include "platform/afx/CPtrList.h"

namespace {
// The process-wide description lists by command type (owned, never freed early).
std::map<int, std::unique_ptr<DTypeInfoObjectList>>& DTypeInfoTree() {
  static std::map<int, std::unique_ptr<DTypeInfoObjectList>> tree;
  return tree;
}

DTypeInfoObject* FindIn(const std::vector<std::unique_ptr<DTypeInfoObject>>& entries, D_TYPES::D_TYPE type) {
  for (const auto& e : entries) {
    if (e->IsGroup()) {
      if (DTypeInfoObject* f = FindIn(e->m_children, type)) return f;
    } else if (e->m_type == type) {
      return e.get();
    }
  }
  return nullptr;
}

void EnumerateIn(const std::vector<std::unique_ptr<DTypeInfoObject>>& entries, CPtrList& out) {
  for (const auto& e : entries) {
    if (e->IsGroup()) EnumerateIn(e->m_children, out);
    else out.AddTail(e.get());
  }
}
}  // namespace

DTypeInfoObject* DTypeInfoObjectList::Find(D_TYPES::D_TYPE type) const { return FindIn(m_entries, type); }

void DTypeInfoObjectList::Enumerate(CPtrList& out) const { EnumerateIn(m_entries, out); }

DTypeInfoObjectList* RegisterDTypeInfoList(DTypeInfoObjectList* list) {
  if (!list) return nullptr;
  auto& tree = DTypeInfoTree();
  auto it = tree.find(list->CommandType());
  if (it != tree.end()) {
    if (it->second.get() != list) delete list;
    return it->second.get();
  }
  DTypeInfoObjectList* kept = list;
  tree.emplace(list->CommandType(), std::unique_ptr<DTypeInfoObjectList>(list));
  return kept;
}

DTypeInfoObjectList* FindDTypeInfoList(int commandType) {
  auto& tree = DTypeInfoTree();
  auto it = tree.find(commandType);
  return it == tree.end() ? nullptr : it->second.get();
}
