#include "core/command/DTypeInfo.h"

#include <map>
#include <new>

#include "platform/afx/CPtrList.h"

namespace {
// The process-wide description lists by command type (owned, never freed early).
std::map<int, std::unique_ptr<DTypeInfoObjectList>>& DTypeInfoTree() {
  static std::map<int, std::unique_ptr<DTypeInfoObjectList>> tree;
  return tree;
}

CString ValueKey(long first, long second) {
  CString key;
  key.Format(L"%d:%d", static_cast<int>(first), static_cast<int>(second));
  return key;
}
}  // namespace

const CString& TemplateBtreeKey(const DTypeValueDescription* d, int) { return d->key; }

DTypeInfoObject::DTypeInfoObject(D_TYPES::D_TYPE type, const CString& name, long first, long second, bool group,
                                 long third, long fourth)
    : m_type(type), m_first(first), m_name(name), m_second(second), m_third(third), m_fourth(fourth), m_group(group) {
  if (group) m_subList = std::make_unique<DTypeInfoObjectList>(0);
}

DTypeInfoObject::~DTypeInfoObject() = default;

void DTypeInfoObject::CopyFrom(const DTypeInfoObject& other) {
  if (&other == this) return;
  m_type = other.m_type;
  m_first = other.m_first;
  m_name = other.m_name;
  m_second = other.m_second;
  m_third = other.m_third;
  m_fourth = other.m_fourth;
  m_group = other.m_group;
  m_subList.reset();
  if (other.m_subList) {
    m_subList = std::make_unique<DTypeInfoObjectList>(0);
    m_subList->CopyFrom(*other.m_subList);
  }
}

int DTypeInfoObjectList::AddDType(D_TYPES::D_TYPE type, const CString& name, long first, long second, long third) {
  auto entry = std::unique_ptr<DTypeInfoObject>(new (std::nothrow) DTypeInfoObject(type, name, first, second, false,
                                                                                    third, 0));
  if (!entry) return 0;
  Add(std::move(entry));
  return 1;
}

DTypeInfoObjectList* DTypeInfoObjectList::AddDTypeEx(const CString& name, long first, long third, const long* fourth) {
  auto entry = std::unique_ptr<DTypeInfoObject>(
      new (std::nothrow) DTypeInfoObject(D_TYPES::NINGUNO_TIPO, name, first, 1, true, third, fourth ? *fourth : 0));
  if (!entry) return nullptr;
  return Add(std::move(entry))->m_subList.get();
}

void DTypeInfoObjectList::CopyFrom(const DTypeInfoObjectList& other) {
  if (&other == this) return;
  m_commandType = other.m_commandType;
  m_description = other.m_description;
  for (const auto& e : other.m_entries) {
    auto copy = std::make_unique<DTypeInfoObject>();
    copy->CopyFrom(*e);
    Add(std::move(copy));
  }
  for (const DTypeValueDescription* d : other.ValueDescriptions()) AddValueDescription(d->first, d->second, d->text);
}

DTypeInfoObject* DTypeInfoObjectList::FindDType(D_TYPES::D_TYPE type) const {
  for (const auto& e : m_entries) {
    if (e->IsGroup()) {
      if (e->m_subList)
        if (DTypeInfoObject* f = e->m_subList->FindDType(type)) return f;
    } else if (e->m_type == type) {
      return e.get();
    }
  }
  return nullptr;
}

int DTypeInfoObjectList::CollectDTypes(CPtrList& out) const {
  for (const auto& e : m_entries) {
    if (e->IsGroup()) {
      if (e->m_subList) e->m_subList->CollectDTypes(out);
    } else {
      out.AddTail(e.get());
    }
  }
  return 1;
}

D_TYPES::D_TYPE DTypeInfoObjectList::FindDTypeByName(const CString& name) const {
  for (const auto& e : m_entries) {
    if (e->IsGroup()) {
      if (!e->m_subList) continue;
      const D_TYPES::D_TYPE found = e->m_subList->FindDTypeByName(name);
      if (found != D_TYPES::NINGUNO_TIPO) return found;
    } else if (e->m_name.CompareNoCase(name) == 0) {
      return e->m_type;
    }
  }
  return D_TYPES::NINGUNO_TIPO;
}

int DTypeInfoObjectList::AddValueDescription(long first, long second, const CString& text) {
  auto* d = new (std::nothrow) DTypeValueDescription{first, second, text, ValueKey(first, second)};
  if (!d) return 0;
  if (!m_values.insert(d)) {
    delete d;
    return 0;
  }
  return 1;
}

const DTypeValueDescription* DTypeInfoObjectList::FindValueDescription(long first, long second) const {
  return m_values.find(ValueKey(first, second));
}

std::vector<const DTypeValueDescription*> DTypeInfoObjectList::ValueDescriptions() const {
  std::vector<const DTypeValueDescription*> out;
  for (DTypeValueDescription* d = m_values.first(); d; d = m_values.next(d)) out.push_back(d);
  return out;
}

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
