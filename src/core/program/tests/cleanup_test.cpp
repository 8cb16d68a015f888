#include <gtest/gtest.h>

#include <vector>

#include "core/program/TemplateData.h"
#include "core/program/part_program.h"
#include "core/program/tests/TempDir.h"
#include "core/program/tests/TestCommands.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "platform/ole/Storage.h"

namespace {

// Remembers which field groups it was told about.
class CGroupCommand : public testcmd::CValue {
 public:
  explicit CGroupCommand(CVTXpart_program* p) : CValue(p) {}
  void left_the_local_group(int index) override { Told.push_back(index); }
  std::vector<int> Told;
};

int CountCommands(const CVTXpart_program& p) {
  int n = 0;
  for (CVTXcommand* c = p.GetFirstCommand(); c; c = c->GetNext()) ++n;
  return n;
}

TEST(DeferredCleanUp, FieldGroupChangesAreToldOncePerFieldAndFlushed) {
  CVTXpart_program p;
  CGroupCommand c(&p);
  for (int i = 0; i < 7; ++i) p.RecordFieldGroupChange(&c, i);
  p.RecordFieldGroupChange(&c, 3);  // the same field again
  EXPECT_EQ(p.PendingFieldGroupChanges.size(), 7u);
  p.FlushFieldGroupChanges();
  EXPECT_EQ(c.Told, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(p.PendingFieldGroupChanges.empty());
}

TEST(DeferredCleanUp, DeletionsWaitWhileCommandsAreBeingDeleted) {
  testcmd::RegisterAll();
  CVTXpart_program p;
  auto* a = new testcmd::CValue(&p);
  a->InsertAtEnd(0, 0);
  p.SetCurrentCommand(a);
  auto* b = new testcmd::CValue(&p);
  b->InsertAtEnd(0, 0);
  p.SetCurrentCommand(b);
  ASSERT_EQ(CountCommands(p), 2);
  p.AddDeferredDeletion(a);
  p.AddDeferredDeletion(b);
  p.DeletingCommands = 1;
  p.ProcessDeferredDeletions();
  EXPECT_EQ(CountCommands(p), 2);
  EXPECT_EQ(p.DeferredCommands.size(), 2u);
  p.DeletingCommands = 0;
  p.ProcessDeferredDeletions();
  EXPECT_EQ(CountCommands(p), 0);
  EXPECT_TRUE(p.DeferredCommands.empty());
  // A command that is gone by then does not hold up the rest.
  p.DeferredCommands.insert(987654321ULL);
  p.ProcessDeferredDeletions();
  EXPECT_TRUE(p.DeferredCommands.empty());
}

TEST(DeferredCleanUp, ConstructedSetsAreKeptOnce) {
  CVTXpart_program p;
  testcmd::CValue a(&p), b(&p);
  p.AddConstructedSet(&a);
  p.AddConstructedSet(&a);
  p.AddConstructedSet(&b);
  EXPECT_EQ(p.ConstructedSets.size(), 2u);
  EXPECT_EQ(p.RemoveConstructedSet(&a), &a);
  EXPECT_EQ(p.RemoveConstructedSet(&a), nullptr);
  EXPECT_EQ(p.ConstructedSets.size(), 1u);
}

TEST(DeferredCleanUp, DataRecordsAreAppendedToTheStream) {
  TempDir dir;
  CVTXpart_program p;
  EXPECT_EQ(p.AppendDataRecord(L"K", L"N", 3, 1, 0, L"", nullptr), 1);
  IStorage* storage = nullptr;
  ASSERT_TRUE(SUCCEEDED(StgCreateDocfile(dir.WPath("d.stg"), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE,
                                         0, &storage)));
  EXPECT_EQ(p.AppendDataRecord(L"Obj", L"Width", 3, 42, 0.0, L"", storage), 0);
  EXPECT_EQ(p.AppendDataRecord(L"Obj", L"Title", 8, 0, 0.0, L"Bracket", storage), 0);
  IStream* s = nullptr;
  ASSERT_TRUE(SUCCEEDED(storage->OpenStream(L"DATA", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s)));
  std::vector<BYTE> bytes(4096);
  ULONG got = 0;
  s->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got);
  s->Release();
  storage->Release();
  CMemFile mem(bytes.data(), got);
  CArchive ar(&mem, CArchive::load);
  CString key, name, text;
  DWORD type = 0, integer = 0;
  ar >> key >> name >> type >> integer;
  EXPECT_EQ(key.str(), L"Obj");
  EXPECT_EQ(name.str(), L"Width");
  EXPECT_EQ(type, 3u);
  EXPECT_EQ(integer, 42u);
  ar >> key >> name >> type >> text;
  EXPECT_EQ(name.str(), L"Title");
  EXPECT_EQ(type, 8u);
  EXPECT_EQ(text.str(), L"Bracket");
}

}  // namespace
