#pragma once
#include <memory>
#include <vector>

#include "platform/afx/CString.h"

// One reported value of a command's part information for the statistics output: a
// label, the value with its field data-type number, and the tolerance entries that go
// with it. The record owns its entries.
class CRecordPartInfo {
 public:
  // Kinds of a tolerance entry.
  enum { NOMINAL = 0, PLUS_TOL = 1, MINUS_TOL = 2 };

  struct CRecordPartTolerances {
    std::unique_ptr<CRecordPartInfo> info;  // empty label, the value and its data type
    int kind = NOMINAL;
  };

  CRecordPartInfo(const CString& label, double value, int dataType)
      : m_label(label), m_value(value), m_dataType(dataType) {}

  void AddTolerance(double value, int dataType, int kind) {
    m_tolerances.push_back({std::make_unique<CRecordPartInfo>(CString(), value, dataType), kind});
  }

  CString m_label;
  double m_value = 0.0;
  int m_dataType = 0;
  int m_valueKind = 2;
  CString m_text;  // a further text (the id of a header record)
  std::vector<CRecordPartTolerances> m_tolerances;
};
