// Run-time classes and the stored forms of the framework's non-template collections.

#include "platform/afx/CObArray.h"
#include "platform/afx/CObList.h"
#include "platform/afx/CPointerMaps.h"
#include "platform/afx/CPtrArray.h"
#include "platform/afx/CPtrList.h"
#include "platform/afx/CStringArray.h"
#include "platform/afx/CStringList.h"
#include "platform/afx/CStringMaps.h"
#include "platform/afx/CValueArrays.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)

// Every stored object takes at least its two-byte tag: a count beyond what the data
// can hold is caught before the array grows to it.
constexpr size_t kMinObjectBytes = 2;

void CObArray::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(GetSize());
    for (INT_PTR i = 0; i < GetSize(); ++i) ar << GetAt(i);
  } else {
    DWORD_PTR n = ar.ReadCount();
    ar.EnsureAvailable(n, kMinObjectBytes);
    SetSize(static_cast<INT_PTR>(n));
    for (INT_PTR i = 0; i < GetSize(); ++i) ar >> ElementAt(i);
  }
}

void CObList::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(GetCount());
    for (POSITION pos = GetHeadPosition(); pos;) ar << GetNext(pos);
  } else {
    DWORD_PTR n = ar.ReadCount();
    while (n--) {
      CObject* pOb = nullptr;
      ar >> pOb;
      AddTail(pOb);
    }
  }
}

void CMapStringToOb::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(GetCount());
    CString key;
    CObject* pOb = nullptr;
    for (POSITION pos = GetStartPosition(); pos;) {
      GetNextAssoc(pos, key, pOb);
      ar << key << pOb;
    }
  } else {
    DWORD_PTR n = ar.ReadCount();
    while (n--) {
      CString key;
      CObject* pOb = nullptr;
      ar >> key >> pOb;
      SetAt(key, pOb);
    }
  }
}

void CMapWordToOb::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(GetCount());
    WORD key = 0;
    CObject* pOb = nullptr;
    for (POSITION pos = GetStartPosition(); pos;) {
      GetNextAssoc(pos, key, pOb);
      ar << key << pOb;
    }
  } else {
    DWORD_PTR n = ar.ReadCount();
    while (n--) {
      WORD key = 0;
      CObject* pOb = nullptr;
      ar >> key >> pOb;
      SetAt(key, pOb);
    }
  }
}
