#pragma once
// A growable list of command UIDs. Its archive form is the framework's array form:
// the item count, then 8 bytes per UID.
#include "platform/afx/CArray.h"
#include "platform/afx/WinTypes.h"

class CVTXcommand;
class CVTXpart_program;

class CUIDList : public CArray<ULONGLONG, ULONGLONG> {
 public:
  CUIDList() = default;
  CUIDList(const CUIDList& other);

  ULONGLONG GetUID(INT_PTR index) const;
  CVTXcommand* GetCommand(INT_PTR index, CVTXpart_program* program) const;
  bool Contains(ULONGLONG uid) const;
  bool Contains(CVTXcommand* command) const;
  bool Remove(ULONGLONG uid);
  bool Remove(CVTXcommand* command);
  bool AddUnique(ULONGLONG uid);
  bool AddUnique(CVTXcommand* command);
};
