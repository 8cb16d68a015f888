#pragma once
// The rows of the vocabulary fill: one per object and string number.
#include <cstddef>

#include "platform/afx/CString.h"

struct CVocabularyRow {
  CString* object;        // the global vocabulary object filled by the row
  unsigned number;        // its string number in the library made current
  const wchar_t* resName; // names the number in the failure message
  bool upper;             // the loaded text is upper-cased
};

// Filled while the resource library is the current resource module.
extern const CVocabularyRow kResourceLibraryRows[];
extern const size_t kResourceLibraryRowsCount;
// Filled while the string library is the current resource module, in this order.
extern const CVocabularyRow kStringLibraryRows[];
extern const size_t kStringLibraryRowsCount;
