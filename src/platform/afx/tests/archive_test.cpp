#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/afx/CObArray.h"
#include "platform/afx/tests/ArchiveTestSupport.h"
#include "platform/afx/tests/PrintCString.h"

namespace {

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Ascii(const char* s) { return Bytes(s, s + std::strlen(s)); }

}  // namespace

// ---- test classes ------------------------------------------------------------------

class CTestShape : public CObject {
  DECLARE_SERIAL(CTestShape)
 public:
  CString m_name;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) ar << m_name;
    else ar >> m_name;
  }
};
IMPLEMENT_SERIAL(CTestShape, CObject, 1)

// A leaf with a value and a pointer to another leaf that it does not own.
class CTestLeaf : public CTestShape {
  DECLARE_SERIAL(CTestLeaf)
 public:
  LONG m_value = 0;
  CTestLeaf* m_peer = nullptr;
  void Serialize(CArchive& ar) override {
    CTestShape::Serialize(ar);
    if (ar.IsStoring()) {
      ar << m_value << m_peer;
    } else {
      ar >> m_value >> m_peer;
    }
  }
};
IMPLEMENT_SERIAL(CTestLeaf, CTestShape, 2)

// A group owns its children.
class CTestGroup : public CTestShape {
  DECLARE_SERIAL(CTestGroup)
 public:
  CObArray m_children;
  ~CTestGroup() override {
    for (INT_PTR i = 0; i < m_children.GetSize(); ++i) delete m_children[i];
  }
  void Serialize(CArchive& ar) override {
    CTestShape::Serialize(ar);
    m_children.Serialize(ar);
  }
};
IMPLEMENT_SERIAL(CTestGroup, CTestShape, 1)

// Accepts every stored version and remembers which one it read.
class CTestVersioned : public CObject {
  DECLARE_SERIAL(CTestVersioned)
 public:
  UINT m_loadedSchema = 0;
  void Serialize(CArchive& ar) override {
    if (!ar.IsStoring()) m_loadedSchema = ar.GetObjectSchema();
  }
};
IMPLEMENT_SERIAL(CTestVersioned, CObject, VERSIONABLE_SCHEMA | 3)

// An object without data, for the large-index tests.
class CTestEmpty : public CObject {
  DECLARE_SERIAL(CTestEmpty)
};
IMPLEMENT_SERIAL(CTestEmpty, CObject, 1)

// ---- strings ------------------------------------------------------------------------

struct StringLengthCase {
  size_t length;
  Bytes prefix;  // after the wide marker FF FE FF
};

TEST(ArchiveString, LengthPrefixFormsBothWays) {
  const StringLengthCase cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {65533, {0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},  // 0xFFFE would read as the wide marker
      {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    CString text(L'x', static_cast<int>(c.length));
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << text; });
    Bytes expected = Concat({{0xFF, 0xFE, 0xFF}, c.prefix});
    for (size_t i = 0; i < c.length; ++i) expected.insert(expected.end(), {'x', 0x00});
    EXPECT_EQ(bytes, expected) << c.length;
    CString back(L"unchanged");
    LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back, text) << c.length;
  }
}

TEST(ArchiveString, NonAsciiTextIsUtf16) {
  CString text(L"\u00D8 \U0001F600");  // a letter and a character beyond 16 bits
  Bytes bytes = StoreBytes([&](CArchive& ar) { ar << text; });
  Bytes expected = {0xFF, 0xFE, 0xFF, 0x04, 0xD8, 0x00, 0x20, 0x00, 0x3D, 0xD8, 0x00, 0xDE};
  EXPECT_EQ(bytes, expected);
  CString back;
  LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
  EXPECT_EQ(back, text);
}

TEST(ArchiveString, NarrowTextIsWidened) {
  struct Case {
    Bytes bytes;
    const wchar_t* text;
  };
  const Case cases[] = {
      {{0x00}, L""},
      {{0x03, 'a', 0xE9, 0x80}, L"a\u00E9\u20AC"},  // western code page: 0x80 is the euro sign
      {Concat({{0xFF, 0x2C, 0x01}, Bytes(300, 'n')}), nullptr},
  };
  for (const auto& c : cases) {
    CString back;
    LoadBytes(c.bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back, c.text ? CString(c.text) : CString(L'n', 300));
  }
}

TEST(ArchiveString, DamagedLengthRaisesEndOfFileWithoutReserving) {
  // A 64-bit length far beyond the data.
  Bytes bytes = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0};
  CString back(L"kept");
  EXPECT_EQ(ArchiveCause([&] { LoadBytes(bytes, [&](CArchive& ar) { ar >> back; }); }), CArchiveException::endOfFile);
  EXPECT_EQ(back, L"kept");
}

TEST(ArchiveString, WriteStringLengthHelperMatchesOperator) {
  Bytes viaHelper = StoreBytes([](CArchive& ar) {
    AfxWriteStringLength(ar, 2, TRUE);
    ar << L'o' << L'k';
  });
  Bytes viaOperator = StoreBytes([](CArchive& ar) { ar << CString(L"ok"); });
  EXPECT_EQ(viaHelper, viaOperator);
}

// ---- numbers and counts -------------------------------------------------------------

TEST(ArchiveValues, FixedWidthLittleEndian) {
  Bytes bytes = StoreBytes([](CArchive& ar) {
    ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<DWORD>(0x789ABCDE)
       << static_cast<LONG>(-2) << true << static_cast<short>(-1) << L'\u00E9' << 1.0f << 1.0
       << static_cast<LONGLONG>(-3) << static_cast<ULONGLONG>(0x0102030405060708ULL) << 'c' << 7u;
  });
  Bytes expected = {0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0xFF, 0xFF,
                    0xE9, 0x00, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F,
                    0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 8, 7, 6, 5, 4, 3, 2, 1, 'c', 7, 0, 0, 0};
  EXPECT_EQ(bytes, expected);
  LoadBytes(bytes, [](CArchive& ar) {
    BYTE b; WORD w; DWORD d; LONG l; bool flag; short s; wchar_t ch; float f; double x;
    LONGLONG ll; ULONGLONG ull; char c; unsigned u;
    ar >> b >> w >> d >> l >> flag >> s >> ch >> f >> x >> ll >> ull >> c >> u;
    EXPECT_EQ(b, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(d, 0x789ABCDEu);
    EXPECT_EQ(l, -2);
    EXPECT_TRUE(flag);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(ch, L'\u00E9');
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(ll, -3);
    EXPECT_EQ(ull, 0x0102030405060708ULL);
    EXPECT_EQ(c, 'c');
    EXPECT_EQ(u, 7u);
  });
}

TEST(ArchiveValues, CountForms) {
  struct Case {
    DWORD_PTR count;
    Bytes bytes;
  };
  const Case cases[] = {
      {0, {0x00, 0x00}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {0x10000, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteCount(c.count); });
    EXPECT_EQ(bytes, c.bytes) << c.count;
    DWORD_PTR back = 1;
    LoadBytes(bytes, [&](CArchive& ar) { back = ar.ReadCount(); });
    EXPECT_EQ(back, c.count);
  }
}

TEST(ArchiveValues, WrongDirectionRaisesReadOnlyOrWriteOnly) {
  EXPECT_EQ(ArchiveCause([] { LoadBytes({1, 2, 3, 4}, [](CArchive& ar) { ar << 5; }); }), CArchiveException::readOnly);
  EXPECT_EQ(ArchiveCause([] { StoreBytes([](CArchive& ar) { int i; ar >> i; }); }), CArchiveException::writeOnly);
  EXPECT_EQ(ArchiveCause([] { StoreBytes([](CArchive& ar) { char c; ar.Read(&c, 1); }); }), CArchiveException::writeOnly);
}

TEST(ArchiveValues, FlushOnLoadGivesUnreadBytesBack) {
  CMemFile file;
  for (int i = 0; i < 3; ++i) file.Write(&i, 4);
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  int first = -1;
  ar >> first;
  ar.Flush();
  EXPECT_EQ(file.GetPosition(), 4u);
  file.Seek(8, CFile::begin);
  int third = -1;
  ar >> third;
  EXPECT_EQ(first, 0);
  EXPECT_EQ(third, 2);
}

TEST(ArchiveValues, TextLines) {
  Bytes bytes = StoreBytes([](CArchive& ar) {
    ar.WriteString(L"one\r\n");
    ar.WriteString(L"two\n");
    ar.WriteString(L"three");
  });
  EXPECT_EQ(bytes.size(), 2u * 14);
  LoadBytes(bytes, [](CArchive& ar) {
    CString line;
    EXPECT_TRUE(ar.ReadString(line));
    EXPECT_EQ(line, L"one");
    EXPECT_TRUE(ar.ReadString(line));
    EXPECT_EQ(line, L"two");
    EXPECT_TRUE(ar.ReadString(line));
    EXPECT_EQ(line, L"three");
    EXPECT_FALSE(ar.ReadString(line));
  });
}

// ---- objects ------------------------------------------------------------------------

TEST(ArchiveObjects, TagsForNewClassClassReferenceObjectReferenceAndNull) {
  CTestShape a, b;
  a.m_name = L"A";
  b.m_name = L"B";
  Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &a << &b << &a << static_cast<CObject*>(nullptr); });
  Bytes expected = Concat({
      {0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}, Ascii("CTestShape"),  // new class, schema 1, index 1
      {0xFF, 0xFE, 0xFF, 0x01, 'A', 0x00},                       // a is object 2
      {0x01, 0x80},                                              // class 1 again
      {0xFF, 0xFE, 0xFF, 0x01, 'B', 0x00},                       // b is object 3
      {0x02, 0x00},                                              // a again
      {0x00, 0x00},                                              // null
  });
  EXPECT_EQ(bytes, expected);

  LoadBytes(bytes, [](CArchive& ar) {
    CObject* objects[4] = {};
    for (CObject*& o : objects) ar >> o;
    std::unique_ptr<CObject> ownA(objects[0]), ownB(objects[1]);
    ASSERT_NE(objects[0], nullptr);
    EXPECT_TRUE(objects[0]->IsKindOf(RUNTIME_CLASS(CTestShape)));
    EXPECT_EQ(static_cast<CTestShape*>(objects[0])->m_name, L"A");
    EXPECT_EQ(static_cast<CTestShape*>(objects[1])->m_name, L"B");
    EXPECT_EQ(objects[2], objects[0]);
    EXPECT_EQ(objects[3], nullptr);
  });
}

// A group of two leaves, the second pointing at the first.
Bytes StoreHierarchy() {
  CTestGroup group;
  group.m_name = L"group";
  auto* a = new CTestLeaf;
  a->m_name = L"first";
  a->m_value = 7;
  auto* b = new CTestLeaf;
  b->m_name = L"second";
  b->m_value = -9;
  b->m_peer = a;
  group.m_children.Add(a);
  group.m_children.Add(b);
  return StoreBytes([&](CArchive& ar) {
    ar << &group;
    ar.WriteCount(0x10000);
    ar << CString(L"end");
  });
}

TEST(ArchiveObjects, HierarchyIsRecreatedByClassName) {
  Bytes bytes = StoreHierarchy();
  LoadBytes(bytes, [](CArchive& ar) {
    CTestShape* pShape = nullptr;
    ar >> pShape;
    std::unique_ptr<CTestShape> owner(pShape);
    ASSERT_NE(pShape, nullptr);
    ASSERT_EQ(pShape->GetRuntimeClass(), RUNTIME_CLASS(CTestGroup));
    auto* group = static_cast<CTestGroup*>(pShape);
    EXPECT_EQ(group->m_name, L"group");
    ASSERT_EQ(group->m_children.GetSize(), 2);
    auto* a = dynamic_cast<CTestLeaf*>(group->m_children[0]);
    auto* b = dynamic_cast<CTestLeaf*>(group->m_children[1]);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->m_name, L"first");
    EXPECT_EQ(a->m_value, 7);
    EXPECT_EQ(a->m_peer, nullptr);
    EXPECT_EQ(b->m_value, -9);
    EXPECT_EQ(b->m_peer, a);  // the same object, not a copy
    EXPECT_EQ(ar.ReadCount(), 0x10000u);
    CString end;
    ar >> end;
    EXPECT_EQ(end, L"end");
  });
}

TEST(ArchiveObjects, EveryTruncationRaisesEndOfFile) {
  Bytes full = StoreHierarchy();
  for (size_t length = 0; length < full.size(); ++length) {
    Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    int cause = ArchiveCause([&] {
      LoadBytes(cut, [](CArchive& ar) {
        CObject* pOb = nullptr;
        ar >> pOb;
        std::unique_ptr<CObject> owner(pOb);
        ar.ReadCount();
        CString end;
        ar >> end;
      });
    });
    EXPECT_EQ(cause, CArchiveException::endOfFile) << "cut at " << length;
  }
}

// One archive reads record after record from another: each record numbers its
// classes and objects afresh, and a read beyond a record ends it without touching the
// source, which stays in step.
TEST(ArchiveObjects, RecordsReadOneAfterAnotherAreArchivesOfTheirOwn) {
  CTestShape shape;
  shape.m_name = L"A";
  const Bytes record = StoreBytes([&](CArchive& ar) { ar << &shape << &shape; });
  const Bytes reference = {0x02, 0x00};  // object 2: known only inside the record above
  const Bytes source = Concat({record, record, reference, {0x2A, 0x00}});
  LoadBytes(source, [&](CArchive& ar) {
    CMemFile empty;
    CArchive rec(&empty, CArchive::load | CArchive::bNoFlushOnDelete);
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(rec.StartRecord(ar, static_cast<UINT>(record.size())), record.size());
      CObject* first = nullptr;
      CObject* again = nullptr;
      rec >> first >> again;
      std::unique_ptr<CObject> owner(first);
      EXPECT_EQ(again, first);
      EXPECT_EQ(static_cast<CTestShape*>(first)->m_name, L"A");
      EXPECT_EQ(ArchiveCause([&] { BYTE b = 0; rec >> b; }), CArchiveException::endOfFile);
    }
    ASSERT_EQ(rec.StartRecord(ar, 2), 2u);
    EXPECT_EQ(ArchiveCause([&] { CObject* o = nullptr; rec >> o; }), CArchiveException::badIndex);
    WORD after = 0;
    ar >> after;
    EXPECT_EQ(after, 0x2A);
    EXPECT_EQ(rec.StartRecord(ar, 4), 0u);  // the source has ended
  });
}

TEST(ArchiveObjects, DamagedObjectDataRaisesTheRightCause) {
  CTestLeaf leaf;
  Bytes good = StoreBytes([&](CArchive& ar) { ar << &leaf; });
  // good: FF FF | 02 00 | 09 00 | "CTestLeaf" | name | value | peer (00 00)
  struct Case {
    const char* what;
    Bytes bytes;
    const CRuntimeClass* requested;
    int cause;
  };
  Bytes unknown = good;
  unknown[6] = 'X';
  Bytes oldSchema = good;
  oldSchema[2] = 0x01;
  Bytes selfAsClass = good;  // the peer tag names the class entry as an object
  selfAsClass[selfAsClass.size() - 2] = 0x01;
  Bytes beyond = good;
  beyond[beyond.size() - 2] = 0x09;
  Bytes longName = {0xFF, 0xFF, 0x01, 0x00, 0x00, 0x10};
  const Case cases[] = {
      {"unknown class", unknown, nullptr, CArchiveException::badClass},
      {"schema mismatch", oldSchema, nullptr, CArchiveException::badSchema},
      {"wrong class requested", good, RUNTIME_CLASS(CTestGroup), CArchiveException::badClass},
      {"object tag names a class", selfAsClass, nullptr, CArchiveException::badIndex},
      {"object tag beyond the table", beyond, nullptr, CArchiveException::badIndex},
      {"class tag never defined", {0x05, 0x80}, nullptr, CArchiveException::badIndex},
      {"class name too long", longName, nullptr, CArchiveException::badClass},
  };
  for (const auto& c : cases) {
    int cause = ArchiveCause([&] {
      LoadBytes(c.bytes, [&](CArchive& ar) { delete ar.ReadObject(c.requested); });
    });
    EXPECT_EQ(cause, c.cause) << c.what;
  }
}

TEST(ArchiveObjects, ClassTagWhereAnObjectWasReadIsBadIndex) {
  CTestShape shape;
  Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &shape; });
  bytes.insert(bytes.end(), {0x02, 0x80});  // "class 2", but entry 2 is the object
  int cause = ArchiveCause([&] {
    LoadBytes(bytes, [](CArchive& ar) {
      CObject* first = nullptr;
      ar >> first;
      std::unique_ptr<CObject> owner(first);
      delete ar.ReadObject(nullptr);
    });
  });
  EXPECT_EQ(cause, CArchiveException::badIndex);
}

TEST(ArchiveObjects, VersionableSchemaReportsTheStoredVersion) {
  CTestVersioned v;
  Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &v << &v; });
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes[2], 0x03);  // the versionable bit is not stored
  EXPECT_EQ(bytes[3], 0x00);
  bytes[2] = 0x01;            // written by an older version
  LoadBytes(bytes, [](CArchive& ar) {
    CObject* pOb = nullptr;
    ar >> pOb;
    std::unique_ptr<CObject> owner(pOb);
    ASSERT_NE(pOb, nullptr);
    EXPECT_EQ(static_cast<CTestVersioned*>(pOb)->m_loadedSchema, 1u);
  });
}

TEST(ArchiveObjects, SerializeClassAndSchema) {
  Bytes bytes = StoreBytes([](CArchive& ar) {
    ar.SerializeClass(RUNTIME_CLASS(CTestLeaf));
    ar.SerializeClass(RUNTIME_CLASS(CTestLeaf));
  });
  EXPECT_EQ(bytes, Concat({{0xFF, 0xFF, 0x02, 0x00, 0x09, 0x00}, Ascii("CTestLeaf"), {0x01, 0x80}}));
  LoadBytes(bytes, [](CArchive& ar) {
    ar.SerializeClass(RUNTIME_CLASS(CTestShape));
    EXPECT_EQ(ar.GetObjectSchema(), 2u);
    EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));
    EXPECT_EQ(ar.ReadClass(), RUNTIME_CLASS(CTestLeaf));
  });
}

TEST(ArchiveObjects, ClassThatCannotBeStoredIsRefused) {
  Raised r = Catch([] { StoreBytes([](CArchive& ar) { ar.WriteClass(RUNTIME_CLASS(CObject)); }); });
  EXPECT_EQ(r.other, kOther);
}

TEST(ArchiveObjects, LargeIndexesUseTheLongForm) {
  // Index 1 is the class; objects take 2, 3, ... so the last one passes 0x7FFE.
  const size_t n = 0x7FFF;
  std::vector<CTestEmpty> objects(n);
  CTestShape late;
  Bytes bytes = StoreBytes([&](CArchive& ar) {
    for (auto& o : objects) ar << &o;
    ar << &objects.back() << &objects[0] << &late << &late;
  });
  // Tail: last object again (index 0x8000), first object (index 2), late's new class
  // (0x8001), late itself (0x8002), then late again (0x8002).
  Bytes lateClass = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}, Ascii("CTestShape"), {0xFF, 0xFE, 0xFF, 0x00}});
  Bytes tail = Concat({{0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00}, {0x02, 0x00}, lateClass, {0xFF, 0x7F, 0x02, 0x80, 0x00, 0x00}});
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_EQ(Bytes(bytes.end() - static_cast<std::ptrdiff_t>(tail.size()), bytes.end()), tail);

  // A second object of a class first seen at a large index is tagged 0x7FFF and the
  // class index with its high bit.
  CTestShape lateToo;
  Bytes more = StoreBytes([&](CArchive& ar) {
    for (auto& o : objects) ar << &o;
    ar << &late << &lateToo;
  });
  Bytes classRef = {0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80, 0xFF, 0xFE, 0xFF, 0x00};
  EXPECT_EQ(Bytes(more.end() - static_cast<std::ptrdiff_t>(classRef.size()), more.end()), classRef);

  LoadBytes(bytes, [&](CArchive& ar) {
    std::vector<std::unique_ptr<CObject>> owned;
    for (size_t i = 0; i < n; ++i) {
      CObject* pOb = nullptr;
      ar >> pOb;
      owned.emplace_back(pOb);
    }
    CObject *last = nullptr, *first = nullptr, *lateBack = nullptr, *lateAgain = nullptr;
    ar >> last >> first >> lateBack >> lateAgain;
    std::unique_ptr<CObject> ownLate(lateBack);
    EXPECT_EQ(last, owned.back().get());
    EXPECT_EQ(first, owned.front().get());
    EXPECT_EQ(lateAgain, lateBack);
    EXPECT_TRUE(lateBack->IsKindOf(RUNTIME_CLASS(CTestShape)));
  });
}

TEST(ArchiveObjects, MapObjectMakesLaterWritesReferences) {
  CTestShape known;
  Bytes bytes = StoreBytes([&](CArchive& ar) {
    ar.MapObject(&known);
    ar << &known;
  });
  EXPECT_EQ(bytes, (Bytes{0x01, 0x00}));
  LoadBytes(bytes, [&](CArchive& ar) {
    ar.MapObject(&known);
    CObject* back = nullptr;
    ar >> back;
    EXPECT_EQ(back, &known);
  });
}

// ---- the file below the archive -----------------------------------------------------

TEST(ArchiveFile, FullDiskRaisesDiskFull) {
  CFile file;
  ASSERT_TRUE(file.Open(L"/dev/full", CFile::modeWrite));
  Raised r = Catch([&] {
    CArchive ar(&file, CArchive::store);
    for (int i = 0; i < 10000; ++i) ar << i;
    ar.Close();
  });
  EXPECT_EQ(r.fileCause, CFileException::diskFull);
}

TEST(ArchiveFile, ExceptionsCarryTheFileName) {
  CMemFile file;
  file.SetFilePath(L"/data/part.prg");
  CArchive ar(&file, CArchive::load);
  CString name;
  try {
    int i;
    ar >> i;
  } catch (CArchiveException* e) {
    name = e->m_strFileName;
    e->Delete();
  }
  EXPECT_EQ(name, L"/data/part.prg");
}
