#include "core/command/UIDList.h"

#include "core/command/command.h"
#include "core/helpers/search_UID.h"

CUIDList::CUIDList(const CUIDList& other) {
  for (INT_PTR i = 0; i < other.GetSize(); ++i) Add(other.GetAt(i));
}

ULONGLONG CUIDList::GetUID(INT_PTR index) const { return index >= 0 && index < GetSize() ? GetAt(index) : 0; }

CVTXcommand* CUIDList::GetCommand(INT_PTR index, CVTXpart_program* program) const {
  const ULONGLONG uid = GetUID(index);
  return uid ? search_UID(program, uid) : nullptr;
}

bool CUIDList::Contains(ULONGLONG uid) const {
  for (INT_PTR i = 0; i < GetSize(); ++i)
    if (GetAt(i) == uid) return true;
  return false;
}

bool CUIDList::Contains(CVTXcommand* c) const { return c && Contains(c->get_UID()); }

bool CUIDList::Remove(ULONGLONG uid) {
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    if (GetAt(i) == uid) {
      RemoveAt(i);
      return true;
    }
  }
  return false;
}

bool CUIDList::Remove(CVTXcommand* c) { return c && Remove(c->get_UID()); }

bool CUIDList::AddUnique(ULONGLONG uid) {
  if (Contains(uid)) return false;
  Add(uid);
  return true;
}

bool CUIDList::AddUnique(CVTXcommand* c) { return c && AddUnique(c->get_UID()); }
