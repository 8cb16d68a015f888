#pragma once
// A report table definition of the table-format command: its name, its key and the
// items its columns and options can show. Definitions made by the operator are custom
// and kept from run to run; the standard ones are built at every start.
#include <vector>

#include "platform/afx/CString.h"

class CReportTableDef {
 public:
  // A custom definition with both item lists empty.
  CReportTableDef(const CString& displayName, const CString& key) : m_strDisplayName(displayName), m_strKey(key) {}

  // Leading blanks removed; an empty item or one the list holds (without regard to
  // case) is not added. 1 when added.
  int AddColumnItem(const CString& item) { return AddItem(m_columns, item); }
  int AddOptionItem(const CString& item) { return AddItem(m_options, item); }
  // The pieces of a toggle text (separated by character 1), leading blanks removed and
  // empty pieces skipped; repeated pieces are kept.
  void SetColumnItems(const CString& toggle);
  const CString& GetKey() const { return m_strKey; }

  int m_nCustom = 1;
  CString m_strDisplayName;
  CString m_strKey;
  std::vector<CString> m_columns;
  std::vector<CString> m_options;

 private:
  static int AddItem(std::vector<CString>& list, const CString& item);
};

inline const CString& TemplateBtreeKey(const CReportTableDef* d, int) { return d->m_strKey; }
