#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "platform/afx/CArray.h"
#include "platform/afx/CList.h"
#include "platform/afx/CMap.h"
#include "platform/afx/CObArray.h"
#include "platform/afx/CObList.h"
#include "platform/afx/CPointerMaps.h"
#include "platform/afx/CPtrArray.h"
#include "platform/afx/CPtrList.h"
#include "platform/afx/CStringArray.h"
#include "platform/afx/CStringList.h"
#include "platform/afx/CStringMaps.h"
#include "platform/afx/CTypedPtrArray.h"
#include "platform/afx/CTypedPtrList.h"
#include "platform/afx/CTypedPtrMap.h"
#include "platform/afx/CValueArrays.h"
#include "platform/afx/tests/ArchiveTestSupport.h"
#include "platform/afx/tests/PrintCString.h"

namespace {

template <class ARRAY>
std::vector<int> Items(const ARRAY& a) {
  std::vector<int> out;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) out.push_back(a[i]);
  return out;
}

template <class LIST>
std::vector<int> ListItems(const LIST& l) {
  std::vector<int> out;
  for (POSITION pos = l.GetHeadPosition(); pos;) out.push_back(l.GetNext(pos));
  return out;
}

}  // namespace

// ---- CArray -----------------------------------------------------------------------

TEST(CArray, OutOfRangeIndexesRaiseInvalidArgument) {
  CArray<int, int> a;
  a.Add(1);
  a.Add(2);
  struct Case {
    const char* what;
    std::function<void()> step;
  };
  const Case cases[] = {
      {"GetAt(-1)", [&] { a.GetAt(-1); }},
      {"GetAt(size)", [&] { a.GetAt(2); }},
      {"operator[] past end", [&] { a[5] = 0; }},
      {"SetAt(size)", [&] { a.SetAt(2, 0); }},
      {"ElementAt(-1)", [&] { a.ElementAt(-1); }},
      {"RemoveAt past end", [&] { a.RemoveAt(1, 2); }},
      {"RemoveAt(-1)", [&] { a.RemoveAt(-1); }},
      {"InsertAt(-1)", [&] { a.InsertAt(-1, 0); }},
      {"SetSize(-1)", [&] { a.SetSize(-1); }},
      {"SetAtGrow(-1)", [&] { a.SetAtGrow(-1, 0); }},
  };
  for (const auto& c : cases) EXPECT_TRUE(RaisesInvalidArg(c.step)) << c.what;
  EXPECT_EQ(Items(a), (std::vector<int>{1, 2}));
  CArray<int, int> empty;
  EXPECT_TRUE(RaisesInvalidArg([&] { empty.GetAt(0); }));
}

TEST(CArray, GrowInsertRemoveAndCopy) {
  CArray<int, int> a;
  a.SetSize(3, 16);
  EXPECT_EQ(Items(a), (std::vector<int>{0, 0, 0}));  // new elements are zero
  a[0] = 1;
  a.SetAtGrow(5, 6);
  EXPECT_EQ(Items(a), (std::vector<int>{1, 0, 0, 0, 0, 6}));
  EXPECT_EQ(a.GetUpperBound(), 5);
  a.RemoveAt(1, 4);
  EXPECT_EQ(Items(a), (std::vector<int>{1, 6}));
  a.InsertAt(1, 9, 2);
  EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 6}));
  a.InsertAt(6, 4);  // beyond the end: grows first
  EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 6, 0, 0, 4}));

  CArray<int, int> b;
  b.Add(7);
  b.Add(8);
  a.InsertAt(1, &b);
  EXPECT_EQ(Items(a), (std::vector<int>{1, 7, 8, 9, 9, 6, 0, 0, 4}));
  EXPECT_EQ(a.Append(b), 9);
  EXPECT_EQ(a.GetCount(), 11);
  b.Copy(a);
  EXPECT_EQ(Items(b), Items(a));
  a.FreeExtra();
  EXPECT_EQ(a.GetData()[10], 8);
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
}

TEST(CArray, AddingOwnElementSurvivesReallocation) {
  CArray<CString, const CString&> a;
  a.Add(CString(L"first element, long enough to live on the heap"));
  for (int i = 0; i < 100; ++i) a.Add(a[0]);
  EXPECT_EQ(a.GetSize(), 101);
  EXPECT_EQ(a[100], a[0]);
}

TEST(CArray, StoredAsCountThenElements) {
  CDWordArray d;
  d.Add(0x01020304);
  d.Add(5);
  Bytes bytes = StoreBytes([&](CArchive& ar) { d.Serialize(ar); });
  EXPECT_EQ(bytes, (Bytes{0x02, 0x00, 0x04, 0x03, 0x02, 0x01, 0x05, 0x00, 0x00, 0x00}));
  CDWordArray back;
  back.Add(99);
  LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
  EXPECT_EQ(back.GetSize(), 2);
  EXPECT_EQ(back[0], 0x01020304u);

  CArray<double, double> tooMany;
  Bytes damaged = {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10, 0x01};  // 0x10000000 doubles, 1 byte of data
  EXPECT_EQ(ArchiveCause([&] { LoadBytes(damaged, [&](CArchive& ar) { tooMany.Serialize(ar); }); }),
            CArchiveException::endOfFile);
}

TEST(CStringArray, StoredAsCountThenTexts) {
  CStringArray a;
  a.Add(L"A");
  a.Add(L"");
  Bytes bytes = StoreBytes([&](CArchive& ar) { a.Serialize(ar); });
  EXPECT_EQ(bytes, (Bytes{0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'A', 0x00, 0xFF, 0xFE, 0xFF, 0x00}));
  CStringArray back;
  LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
  ASSERT_EQ(back.GetSize(), 2);
  EXPECT_EQ(back[0], L"A");
  EXPECT_EQ(back[1], L"");
}

// ---- CList --------------------------------------------------------------------------

TEST(CList, PositionsWalkBothWays) {
  CList<int, int> l;
  l.AddTail(2);
  l.AddTail(3);
  l.AddHead(1);
  EXPECT_EQ(ListItems(l), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(l.GetHead(), 1);
  EXPECT_EQ(l.GetTail(), 3);

  POSITION two = l.Find(2);
  ASSERT_NE(two, nullptr);
  l.InsertBefore(two, 10);
  l.InsertAfter(two, 20);
  l.SetAt(two, 22);
  EXPECT_EQ(ListItems(l), (std::vector<int>{1, 10, 22, 20, 3}));
  EXPECT_EQ(l.GetAt(l.FindIndex(3)), 20);
  EXPECT_EQ(l.FindIndex(5), nullptr);
  EXPECT_EQ(l.FindIndex(-1), nullptr);
  EXPECT_EQ(l.Find(99), nullptr);

  std::vector<int> backwards;
  for (POSITION pos = l.GetTailPosition(); pos;) backwards.push_back(l.GetPrev(pos));
  EXPECT_EQ(backwards, (std::vector<int>{3, 20, 22, 10, 1}));

  l.RemoveAt(two);
  EXPECT_EQ(l.RemoveHead(), 1);
  EXPECT_EQ(l.RemoveTail(), 3);
  EXPECT_EQ(ListItems(l), (std::vector<int>{10, 20}));
  l.AddTail(&l);  // a list appended to itself doubles once
  EXPECT_EQ(ListItems(l), (std::vector<int>{10, 20, 10, 20}));
  l.AddHead(&l);
  EXPECT_EQ(l.GetCount(), 8);
  l.RemoveAll();
  EXPECT_TRUE(l.IsEmpty());
}

TEST(CList, EmptyListAndNullPositionRaiseInvalidArgument) {
  CList<int, int> l;
  struct Case {
    const char* what;
    std::function<void()> step;
  };
  POSITION none = nullptr;
  const Case cases[] = {
      {"GetHead", [&] { l.GetHead(); }},
      {"GetTail", [&] { l.GetTail(); }},
      {"RemoveHead", [&] { l.RemoveHead(); }},
      {"RemoveTail", [&] { l.RemoveTail(); }},
      {"GetAt(null)", [&] { l.GetAt(nullptr); }},
      {"GetNext(null)", [&] { l.GetNext(none); }},
      {"RemoveAt(null)", [&] { l.RemoveAt(nullptr); }},
  };
  for (const auto& c : cases) EXPECT_TRUE(RaisesInvalidArg(c.step)) << c.what;
}

TEST(CStringList, StoredAsCountThenTextsAndAppendedOnLoad) {
  CStringList l;
  l.AddTail(CString(L"x"));
  l.AddTail(CString(L"y"));
  Bytes bytes = StoreBytes([&](CArchive& ar) { l.Serialize(ar); });
  EXPECT_EQ(bytes, (Bytes{0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'x', 0, 0xFF, 0xFE, 0xFF, 0x01, 'y', 0}));
  CStringList back;
  LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetTail(), L"y");
}

// ---- CMap ---------------------------------------------------------------------------

TEST(CMap, LookupSetRemoveAndVisitEveryEntry) {
  CMap<LONG, LONG, double, double> m;
  m.InitHashTable(7);
  EXPECT_EQ(m.GetHashTableSize(), 7u);
  for (LONG k = 0; k < 50; ++k) m.SetAt(k, k * 0.5);
  m[3] = 100;
  EXPECT_EQ(m.GetCount(), 50);
  double v = 0;
  EXPECT_TRUE(m.Lookup(3, v));
  EXPECT_EQ(v, 100);
  EXPECT_FALSE(m.Lookup(50, v));
  EXPECT_TRUE(m.RemoveKey(10));
  EXPECT_FALSE(m.RemoveKey(10));
  EXPECT_EQ(m.PLookup(10), nullptr);

  std::vector<int> seen(50, 0);
  LONG key = 0;
  for (POSITION pos = m.GetStartPosition(); pos;) {
    m.GetNextAssoc(pos, key, v);
    ++seen[key];
  }
  for (LONG k = 0; k < 50; ++k) EXPECT_EQ(seen[k], k == 10 ? 0 : 1) << k;
  int viaPairs = 0;
  for (auto* p = m.PGetFirstAssoc(); p; p = m.PGetNextAssoc(p)) ++viaPairs;
  EXPECT_EQ(viaPairs, 49);
  m.RemoveAll();
  EXPECT_EQ(m.GetStartPosition(), nullptr);
}

TEST(CMapStringToString, TextKeysAndStoredForm) {
  CMapStringToString m;
  m[L"alpha"] = L"1";
  m.SetAt(L"beta", L"2");
  CString value;
  EXPECT_TRUE(m.Lookup(L"alpha", value));
  EXPECT_EQ(value, L"1");
  EXPECT_FALSE(m.Lookup(L"ALPHA", value));  // keys are case-sensitive
  Bytes bytes = StoreBytes([&](CArchive& ar) { m.Serialize(ar); });
  CMapStringToString back;
  LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
  EXPECT_EQ(back.GetCount(), 2);
  EXPECT_TRUE(back.Lookup(L"beta", value));
  EXPECT_EQ(value, L"2");
}

// ---- object collections and typed wrappers ------------------------------------------

class CTestItem : public CObject {
  DECLARE_SERIAL(CTestItem)
 public:
  LONG m_id = 0;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) ar << m_id;
    else ar >> m_id;
  }
};
IMPLEMENT_SERIAL(CTestItem, CObject, 1)

TEST(CObArray, ObjectsStoredOnceAndTypedAccess) {
  CTypedPtrArray<CObArray, CTestItem*> a;
  CTestItem one, two;
  one.m_id = 1;
  two.m_id = 2;
  a.Add(&one);
  a.Add(&two);
  a.Add(&one);
  CTestItem* first = a[0];
  EXPECT_EQ(first->m_id, 1);
  a[1] = &one;
  a.SetAt(1, &two);
  EXPECT_EQ(a.GetAt(1), &two);

  Bytes bytes = StoreBytes([&](CArchive& ar) { a.Serialize(ar); });
  CTypedPtrArray<CObArray, CTestItem*> back;
  LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
  ASSERT_EQ(back.GetSize(), 3);
  std::unique_ptr<CTestItem> own0(back[0]), own1(back[1]);
  EXPECT_EQ(back[0]->m_id, 1);
  EXPECT_EQ(back[1]->m_id, 2);
  EXPECT_EQ(back[2], back[0]);
}

TEST(CObList, TypedListAndStoredObjects) {
  CTypedPtrList<CObList, CTestItem*> l;
  CTestItem a, b;
  a.m_id = 5;
  b.m_id = 6;
  l.AddTail(&a);
  l.AddTail(&b);
  EXPECT_EQ(l.GetHead()->m_id, 5);
  POSITION pos = l.GetHeadPosition();
  l.GetNext(pos);
  EXPECT_EQ(l.GetAt(pos), &b);
  Bytes bytes = StoreBytes([&](CArchive& ar) { l.Serialize(ar); });
  CObList back;
  LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
  ASSERT_EQ(back.GetCount(), 2);
  std::unique_ptr<CObject> h(back.RemoveHead()), t(back.RemoveHead());
  EXPECT_EQ(static_cast<CTestItem*>(t.get())->m_id, 6);
}

TEST(CTypedPtrMap, TypedKeysAndValues) {
  CTypedPtrMap<CMapStringToPtr, CString, CTestItem*> m;
  CTestItem item;
  m.SetAt(L"one", &item);
  CTestItem* found = nullptr;
  EXPECT_TRUE(m.Lookup(L"one", found));
  EXPECT_EQ(found, &item);
  m[L"two"] = &item;
  CString key;
  int n = 0;
  for (POSITION pos = m.GetStartPosition(); pos; ++n) m.GetNextAssoc(pos, key, found);
  EXPECT_EQ(n, 2);

  CMapWordToOb words;
  CTestItem stored;
  stored.m_id = 42;
  words.SetAt(7, &stored);
  Bytes bytes = StoreBytes([&](CArchive& ar) { words.Serialize(ar); });
  CMapWordToOb back;
  LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
  CObject* pOb = nullptr;
  ASSERT_TRUE(back.Lookup(7, pOb));
  std::unique_ptr<CObject> own(pOb);
  EXPECT_EQ(static_cast<CTestItem*>(pOb)->m_id, 42);
}

TEST(CPtrArray, PointerCollectionsAreNotStored) {
  CPtrArray a;
  int x = 0;
  a.Add(&x);
  CPtrList l;
  l.AddTail(&x);
  Bytes bytes = StoreBytes([&](CArchive& ar) {
    a.Serialize(ar);
    l.Serialize(ar);
  });
  EXPECT_TRUE(bytes.empty());
}

// ---- damaged stored collections ----------------------------------------------------

class CCountedItem : public CObject {
  DECLARE_SERIAL(CCountedItem)
 public:
  CCountedItem() { ++Live; }
  ~CCountedItem() override { --Live; }
  LONG m_id = 0;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) ar << m_id;
    else ar >> m_id;
  }
  static inline int Live = 0;
};
IMPLEMENT_SERIAL(CCountedItem, CObject, 1)

TEST(StoredCollections, AReadFailingPartWayFreesTheObjectsItRead) {
  // Each collection holds two objects, one of them twice (one collection holds them in
  // an array of its own); every cut of its stored form either reads whole or fails with
  // the collection empty and nothing left over.
  CCountedItem a, b;
  a.m_id = 1, b.m_id = 2;
  struct Kind {
    const char* name;
    std::function<Bytes()> store;
    std::function<int(const Bytes&)> load;  // the objects read, freed again
  };
  auto loadInto = [](auto& c, const Bytes& bytes, auto elements) {
    const Raised r = Catch([&] { LoadBytes(bytes, [&](CArchive& ar) { c.Serialize(ar); }); });
    std::set<CObject*> read = elements(c);
    if (r.archiveCause != kNone) EXPECT_TRUE(read.empty());
    for (CObject* o : read) delete o;
    return static_cast<int>(read.size());
  };
  const Kind kinds[] = {
      {"array",
       [&] {
         CObArray c;
         c.Add(&a), c.Add(&b), c.Add(&a);
         return StoreBytes([&](CArchive& ar) { c.Serialize(ar); });
       },
       [&](const Bytes& bytes) {
         CObArray c;
         return loadInto(c, bytes, [](CObArray& x) {
           std::set<CObject*> s;
           for (INT_PTR i = 0; i < x.GetSize(); ++i) s.insert(x[i]);
           return s;
         });
       }},
      {"list",
       [&] {
         CObList c;
         c.AddTail(&a), c.AddTail(&b), c.AddTail(&a);
         return StoreBytes([&](CArchive& ar) { c.Serialize(ar); });
       },
       [&](const Bytes& bytes) {
         CObList c;
         return loadInto(c, bytes, [](CObList& x) {
           std::set<CObject*> s;
           for (POSITION pos = x.GetHeadPosition(); pos;) s.insert(x.GetNext(pos));
           return s;
         });
       }},
      {"array in a list",
       [&] {
         CObArray inner;
         inner.Add(&a), inner.Add(&b);
         CObList c;
         c.AddTail(&inner), c.AddTail(&a);
         return StoreBytes([&](CArchive& ar) { c.Serialize(ar); });
       },
       [&](const Bytes& bytes) {
         CObList c;
         return loadInto(c, bytes, [](CObList& x) {
           std::set<CObject*> s;
           for (POSITION pos = x.GetHeadPosition(); pos;) {
             CObject* o = x.GetNext(pos);
             s.insert(o);
             if (auto* inner = dynamic_cast<CObArray*>(o))
               for (INT_PTR i = 0; i < inner->GetSize(); ++i) s.insert(inner->GetAt(i));
           }
           return s;
         }) - 1;  // the array itself
       }},
      {"string map",
       [&] {
         CMapStringToOb c;
         c.SetAt(L"a", &a), c.SetAt(L"b", &b), c.SetAt(L"c", &a);
         return StoreBytes([&](CArchive& ar) { c.Serialize(ar); });
       },
       [&](const Bytes& bytes) {
         CMapStringToOb c;
         return loadInto(c, bytes, [](CMapStringToOb& x) {
           std::set<CObject*> s;
           CString key;
           CObject* o = nullptr;
           for (POSITION pos = x.GetStartPosition(); pos;) x.GetNextAssoc(pos, key, o), s.insert(o);
           return s;
         });
       }},
      {"word map",
       [&] {
         CMapWordToOb c;
         c.SetAt(1, &a), c.SetAt(2, &b), c.SetAt(3, &a);
         return StoreBytes([&](CArchive& ar) { c.Serialize(ar); });
       },
       [&](const Bytes& bytes) {
         CMapWordToOb c;
         return loadInto(c, bytes, [](CMapWordToOb& x) {
           std::set<CObject*> s;
           WORD key = 0;
           CObject* o = nullptr;
           for (POSITION pos = x.GetStartPosition(); pos;) x.GetNextAssoc(pos, key, o), s.insert(o);
           return s;
         });
       }},
  };
  const int live = CCountedItem::Live;
  for (const Kind& k : kinds) {
    const Bytes whole = k.store();
    EXPECT_EQ(k.load(whole), 2) << k.name;
    for (size_t n = 0; n < whole.size(); ++n) {
      k.load(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
      EXPECT_EQ(CCountedItem::Live, live) << k.name << " cut at " << n;
    }
  }
}

TEST(StoredCollections, AMapWithAKeyTwiceIsDamaged) {
  CCountedItem a, b;
  CMapWordToOb one, two;
  one.SetAt(7, &a);
  two.SetAt(7, &b);
  // Two stored maps of one entry each, the second count raised to read both entries.
  Bytes first = StoreBytes([&](CArchive& ar) { one.Serialize(ar); });
  const Bytes second = StoreBytes([&](CArchive& ar) { two.Serialize(ar); });
  first[0] = 2;
  first.insert(first.end(), second.begin() + 2, second.end());
  const int live = CCountedItem::Live;
  CMapWordToOb back;
  const Raised r = Catch([&] { LoadBytes(first, [&](CArchive& ar) { back.Serialize(ar); }); });
  EXPECT_EQ(r.archiveCause, CArchiveException::badIndex);
  EXPECT_EQ(back.GetCount(), 0);
  EXPECT_EQ(CCountedItem::Live, live);
}

TEST(StoredCollections, NestingBeyondAnyWrittenFileIsDamaged) {
  // Arrays inside arrays, as the writer stores them.
  auto nested = [](int depth) {
    std::vector<std::unique_ptr<CObArray>> arrays(depth);
    for (auto& a : arrays) a = std::make_unique<CObArray>();
    for (int i = 0; i + 1 < depth; ++i) arrays[i]->Add(arrays[i + 1].get());
    return StoreBytes([&](CArchive& ar) { ar << arrays[0].get(); });
  };
  auto free = [](CObject* o) {
    while (auto* a = dynamic_cast<CObArray*>(o)) {
      o = a->GetSize() ? a->GetAt(0) : nullptr;
      delete a;
    }
  };
  CObject* read = nullptr;
  EXPECT_EQ(Catch([&] { LoadBytes(nested(200), [&](CArchive& ar) { ar >> read; }); }).archiveCause, kNone);
  free(read);
  read = nullptr;
  EXPECT_EQ(Catch([&] { LoadBytes(nested(1000), [&](CArchive& ar) { ar >> read; }); }).archiveCause,
            CArchiveException::badIndex);
  EXPECT_EQ(read, nullptr);
}
