#pragma once
// The lists the program exporters share: jump labels they number themselves ("L1",
// "L2" ...), numbered strings, and the library procedures the exported program calls,
// so that each procedure body is written once. The label and string lists are emptied
// at the start of an export; the required procedures only grow.
#include <vector>

#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"

class PostOutFile;

// One label: the item it marks (not owned), its text and whether it was written.
class TLL : public CObject {
 public:
  const void* Key = nullptr;
  CString Label;
  int Written = 0;
};

// One numbered string.
class TSL : public CObject {
 public:
  const void* Key = nullptr;
  int Number = 0;
  CString Text;
};

// With a key: the key's label, numbered when new. Without one (null): every label is
// forgotten and numbering starts again at 1.
void AddExportLabel(const void* key);
// Writes "L<n>:" and a line end for the key's label the first time it is asked.
void WriteExportLabelLine(PostOutFile* output, const void* key);
// With a key: its label line, then a new string with the next number (returned).
// Without one: both lists are emptied and both counters start again; 0.
int AddExportString(PostOutFile* output, const void* key, const CString& text);
// Adds a procedure name unless it is listed already (case ignored).
void AddRequiredProcedure(const CString& name);
const std::vector<CString>& RequiredProcedures();
const std::vector<TLL*>& ExportLabels();
