// Run-time classes and the stored forms of the framework's non-template collections.

#include <unordered_set>
#include <vector>

#include "platform/afx/CArchiveException.h"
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

// Adds the elements of the collections among the objects (and of the collections
// among those) to the list: a collection does not own its elements.
void AddCollectionElements(std::vector<CObject*>& objects) {
  std::unordered_set<CObject*> seen(objects.begin(), objects.end());
  auto add = [&](CObject* o) {
    if (o && seen.insert(o).second) objects.push_back(o);
  };
  for (size_t i = 0; i < objects.size(); ++i) {
    CObject* o = objects[i];
    if (auto* a = dynamic_cast<CObArray*>(o)) {
      for (INT_PTR k = 0; k < a->GetSize(); ++k) add(a->GetAt(k));
    } else if (auto* l = dynamic_cast<CObList*>(o)) {
      for (POSITION pos = l->GetHeadPosition(); pos;) add(l->GetNext(pos));
    } else if (auto* m = dynamic_cast<CMapStringToOb*>(o)) {
      CString key;
      CObject* v = nullptr;
      for (POSITION pos = m->GetStartPosition(); pos;) m->GetNextAssoc(pos, key, v), add(v);
    } else if (auto* w = dynamic_cast<CMapWordToOb*>(o)) {
      WORD key = 0;
      CObject* v = nullptr;
      for (POSITION pos = w->GetStartPosition(); pos;) w->GetNextAssoc(pos, key, v), add(v);
    }
  }
}

// Reads the elements of a collection through readOne, which answers each object it
// read. When the reading fails part-way, the objects this reading created (with the
// elements of collections among them) are deleted, the collection is emptied through
// clear and the failure goes on.
template <class ReadOne, class Clear>
void ReadElements(CArchive& ar, DWORD_PTR n, ReadOne readOne, Clear clear) {
  const size_t mark = ar.GetLoadMark();
  std::vector<CObject*> read;
  try {
    for (DWORD_PTR i = 0; i < n; ++i) read.push_back(readOne(i));
  } catch (...) {
    clear();
    AddCollectionElements(read);
    ar.DeleteObjectsLoadedSince(mark, read);
    throw;
  }
}

void CObArray::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(GetSize());
    for (INT_PTR i = 0; i < GetSize(); ++i) ar << GetAt(i);
  } else {
    DWORD_PTR n = ar.ReadCount();
    ar.EnsureAvailable(n, kMinObjectBytes);
    SetSize(static_cast<INT_PTR>(n));
    ReadElements(
        ar, n,
        [&](DWORD_PTR i) {
          ar >> ElementAt(static_cast<INT_PTR>(i));
          return GetAt(static_cast<INT_PTR>(i));
        },
        [&] { RemoveAll(); });
  }
}

void CObList::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(GetCount());
    for (POSITION pos = GetHeadPosition(); pos;) ar << GetNext(pos);
  } else {
    DWORD_PTR n = ar.ReadCount();
    ReadElements(
        ar, n,
        [&](DWORD_PTR) {
          CObject* pOb = nullptr;
          ar >> pOb;
          AddTail(pOb);
          return pOb;
        },
        [&] { RemoveAll(); });
  }
}

// The stored form of a map from keys to objects: the count, then each key with its
// object. A written map holds each key once: a repeated key (which would lose an
// object) is a damaged file.
template <class KEY, class MAP>
void SerializeObjectMap(MAP& map, CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(map.GetCount());
    KEY key{};
    CObject* pOb = nullptr;
    for (POSITION pos = map.GetStartPosition(); pos;) {
      map.GetNextAssoc(pos, key, pOb);
      ar << key << pOb;
    }
    return;
  }
  DWORD_PTR n = ar.ReadCount();
  ReadElements(
      ar, n,
      [&](DWORD_PTR) {
        KEY key{};
        CObject* pOb = nullptr;
        ar >> key;
        if (map.Lookup(key, pOb)) AfxThrowArchiveException(CArchiveException::badIndex);
        ar >> pOb;
        map.SetAt(key, pOb);
        return pOb;
      },
      [&] { map.RemoveAll(); });
}

void CMapStringToOb::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  SerializeObjectMap<CString>(*this, ar);
}

void CMapWordToOb::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  SerializeObjectMap<WORD>(*this, ar);
}
