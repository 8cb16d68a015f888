// Archives with objects and collections: class tags, object references and the stored
// collections, read through ReadObject as any stored object is. What reads is freed
// with what it holds.
#include <set>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/CObArray.h"
#include "platform/afx/CObList.h"
#include "platform/afx/CPointerMaps.h"
#include "platform/afx/CStringMaps.h"

namespace {

// Collections do not own their elements: the objects a read made are gathered (each
// once) and freed together.
void Gather(CObject* o, std::set<CObject*>& all) {
  if (!o || !all.insert(o).second) return;
  if (auto* a = dynamic_cast<CObArray*>(o)) {
    for (INT_PTR i = 0; i < a->GetSize(); ++i) Gather(a->GetAt(i), all);
  } else if (auto* l = dynamic_cast<CObList*>(o)) {
    for (POSITION pos = l->GetHeadPosition(); pos;) Gather(l->GetNext(pos), all);
  } else if (auto* m = dynamic_cast<CMapStringToOb*>(o)) {
    CString key;
    CObject* v = nullptr;
    for (POSITION pos = m->GetStartPosition(); pos;) {
      m->GetNextAssoc(pos, key, v);
      Gather(v, all);
    }
  } else if (auto* w = dynamic_cast<CMapWordToOb*>(o)) {
    WORD key = 0;
    CObject* v = nullptr;
    for (POSITION pos = w->GetStartPosition(); pos;) {
      w->GetNextAssoc(pos, key, v);
      Gather(v, all);
    }
  }
}

bool IsCollection(CObject* o) {
  return dynamic_cast<CObArray*>(o) || dynamic_cast<CObList*>(o) || dynamic_cast<CMapStringToOb*>(o) ||
         dynamic_cast<CMapWordToOb*>(o);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<CObject*> read;
  try {
    CMemFile mem(const_cast<BYTE*>(data), static_cast<UINT>(size), 0);
    CArchive ar(&mem, CArchive::load);
    // Only the framework's own collections: other stored classes have readers of
    // their own targets.
    for (int i = 0; i < 4; ++i) {
      CObject* o = ar.ReadObject(nullptr);
      read.push_back(o);  // may be a reference to an object read before: freed once below
      if (o && !IsCollection(o)) break;
    }
  } catch (CException* e) {
    e->Delete();
  }
  std::set<CObject*> all;
  for (CObject* o : read) Gather(o, all);
  for (CObject* o : all) delete o;
  return 0;
}
