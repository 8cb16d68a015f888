#pragma once
// Descriptions of the fields a command type offers: one list per command type, shared
// by every command of the type and kept for the life of the process.
#include <memory>
#include <vector>

#include "core/command/DTypes.h"
#include "core/helpers/TemplateBtree.h"
#include "platform/afx/CString.h"

class CPtrList;
class DTypeInfoObjectList;

class DTypeInfoFormat {
 public:
  int decimals = 0;
  int width = 0;
};

// One described field, or a group that owns a sub-list of further entries. The four
// numbers belong to the views that read them: a field carries its value count, whether
// it is shown and whether it is displayed when empty; a group also its show code.
class DTypeInfoObject {
 public:
  // Code 0, first number 1, an empty name and everything else 0.
  DTypeInfoObject() = default;
  // A group entry gets an empty sub-list of command type 0.
  DTypeInfoObject(D_TYPES::D_TYPE type, const CString& name, long first, long second, bool group, long third,
                  long fourth);
  ~DTypeInfoObject();
  DTypeInfoObject(const DTypeInfoObject&) = delete;
  DTypeInfoObject& operator=(const DTypeInfoObject&) = delete;

  // Copies every field; a group's sub-list becomes a deep copy of the other's.
  void CopyFrom(const DTypeInfoObject& other);
  bool IsGroup() const { return m_group; }

  D_TYPES::D_TYPE m_type = D_TYPES::NINGUNO_TIPO;  // 0 for a group
  long m_first = 1;
  CString m_name;
  long m_second = 0;
  long m_third = 0;
  long m_fourth = 0;
  bool m_group = false;
  std::unique_ptr<DTypeInfoObjectList> m_subList;  // a group's entries; owned
};

// A description of one value of a field: its two numbers and its text. Indexed by the
// text of the numbers, "first:second" (so (10, 1) sorts before (2, 1)).
struct DTypeValueDescription {
  long first = 0;
  long second = 0;
  CString text;
  CString key;
};
const CString& TemplateBtreeKey(const DTypeValueDescription* d, int keySelector);

class DTypeInfoObjectList {
 public:
  explicit DTypeInfoObjectList(int commandType = 0) : m_commandType(commandType) {}
  DTypeInfoObjectList(const DTypeInfoObjectList&) = delete;
  DTypeInfoObjectList& operator=(const DTypeInfoObjectList&) = delete;

  int CommandType() const { return m_commandType; }
  DTypeInfoObject* Add(std::unique_ptr<DTypeInfoObject> entry) {
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
  }
  // Appends a field (fourth number 0, not a group); 1, or 0 when it cannot be made.
  int AddDType(D_TYPES::D_TYPE type, const CString& name, long first, long second, long third);
  // Appends a group (code 0, second number 1, the fourth read through the pointer, 0
  // when null) and returns its sub-list; null when it cannot be made.
  DTypeInfoObjectList* AddDTypeEx(const CString& name, long first, long third, const long* fourth);
  const std::vector<std::unique_ptr<DTypeInfoObject>>& Entries() const { return m_entries; }

  // Copies the command type and description, appends a deep copy of every entry and
  // inserts a copy of every value description.
  void CopyFrom(const DTypeInfoObjectList& other);
  // The first entry of the code in list order, a group's entries at the group's place;
  // null when absent.
  DTypeInfoObject* FindDType(D_TYPES::D_TYPE type) const;
  // Appends every field entry (a group's entries in place of the group); returns 1.
  int CollectDTypes(CPtrList& out) const;
  // The code of the first entry whose display name equals `name` without regard to
  // case, searching groups at their place; 0 when none.
  D_TYPES::D_TYPE FindDTypeByName(const CString& name) const;
  // Indexes a description of one value; 1, or 0 when it cannot be made (or its two
  // numbers are described already).
  int AddValueDescription(long first, long second, const CString& text);
  // The description of the two numbers, or null.
  const DTypeValueDescription* FindValueDescription(long first, long second) const;
  // The value descriptions in the order of their keys.
  std::vector<const DTypeValueDescription*> ValueDescriptions() const;

  CString m_description;

 private:
  int m_commandType;
  std::vector<std::unique_ptr<DTypeInfoObject>> m_entries;
  CTemplateBtree<DTypeValueDescription*> m_values;
};

// Registers the list of its command type, which takes it over. The first list of a
// type stays: a later one is deleted and the registered one answered.
DTypeInfoObjectList* RegisterDTypeInfoList(DTypeInfoObjectList* list);
// The registered list of a command type, or null.
DTypeInfoObjectList* FindDTypeInfoList(int commandType);
