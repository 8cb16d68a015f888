#pragma once
// Descriptions of the fields a command type offers: one list per command type, shared
// by every command of the type and kept for the life of the process.
#include <memory>
#include <vector>

#include "core/command/DTypes.h"
#include "platform/afx/CString.h"

class CPtrList;

class DTypeInfoFormat {
 public:
  int decimals = 0;
  int width = 0;
};

// One field, or a group holding further entries.
class DTypeInfoObject {
 public:
  DTypeInfoObject(D_TYPES::D_TYPE type, const CString& name, unsigned group = 0, long count = 1, unsigned flags = 0)
      : m_type(type), m_name(name), m_group(group), m_count(count), m_flags(flags) {}
  D_TYPES::D_TYPE m_type;
  CString m_name;
  unsigned m_group;
  long m_count;
  unsigned m_flags;
  DTypeInfoFormat m_format;
  int m_displayIfEmpty = 0;
  std::vector<std::unique_ptr<DTypeInfoObject>> m_children;  // the entries of a group
  bool IsGroup() const { return !m_children.empty(); }
};

class DTypeInfoObjectList {
 public:
  explicit DTypeInfoObjectList(int commandType) : m_commandType(commandType) {}
  int CommandType() const { return m_commandType; }
  DTypeInfoObject* Add(std::unique_ptr<DTypeInfoObject> entry) {
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
  }
  const std::vector<std::unique_ptr<DTypeInfoObject>>& Entries() const { return m_entries; }
  // The entry of a data type, searched through groups; null when absent.
  DTypeInfoObject* Find(D_TYPES::D_TYPE type) const;
  // Appends every field entry (a group's entries in place of the group).
  void Enumerate(CPtrList& out) const;

 private:
  int m_commandType;
  std::vector<std::unique_ptr<DTypeInfoObject>> m_entries;
};

// Registers the list of its command type, which takes it over. The first list of a
// type stays: a later one is deleted and the registered one answered.
DTypeInfoObjectList* RegisterDTypeInfoList(DTypeInfoObjectList* list);
// The registered list of a command type, or null.
DTypeInfoObjectList* FindDTypeInfoList(int commandType);
