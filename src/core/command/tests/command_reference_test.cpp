#include <gtest/gtest.h>

#include <vector>

#include "core/command/CommandReference.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/ReportSettingsOverride.h"
#include "core/command/UIDList.h"
#include "core/command/command.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"

namespace {
constexpr int kMeasured = 4243;
class Measured : public CVTXcommand {
 public:
  explicit Measured(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return kMeasured; }
};
const bool kRegistered = RegisterCommandClass<Measured>(kMeasured);

int g_values[3] = {2, 3, 4};
}  // namespace

TEST(CommandReference, NamesAnExecutionAndFindsItAgain) {
  CVTXpart_program p;
  auto* m = new Measured(&p);
  m->InsertAtEnd(0, 0);
  m->duplicate_object(0, 0);
  m->duplicate_object(0, 0);  // counts: command 2, instances 1 and 0
  CVTXcommand* first = m->GetPrevInstance()->GetPrevInstance();

  CCommandReference r;
  r.SetFromCommand(first);
  EXPECT_EQ(r.m_uid, m->get_UID()) << "instances are named through the command in the list";
  EXPECT_EQ(r.m_measureCount, 0);
  EXPECT_EQ(r.Resolve(&p), first);
  m->duplicate_object(0, 0);  // another run
  EXPECT_EQ(r.Resolve(&p), first);

  r.m_measureCount = 17;  // no such run: the first with a non-negative count
  EXPECT_EQ(r.Resolve(&p), m);

  r.SetFromCommand(nullptr);
  EXPECT_EQ(r.m_uid, 0u);
  EXPECT_EQ(r.Resolve(&p), nullptr);
}

TEST(CommandReference, AutomationIdsResolveThroughTheirList) {
  CVTXpart_program p;
  auto* a = new Measured(&p);
  auto* b = new Measured(&p);
  a->InsertAtEnd(0, 0);
  b->InsertAtEnd(0, 0);
  a->SetAutomationDefinedUniqueID(9);
  b->SetAutomationDefinedUniqueID(9);
  CCommandReference r;
  r.SetFromCommand(b);
  EXPECT_EQ(r.Resolve(&p), b);
  r.m_uid = 999999;  // the id's list does not hold it: the first command of the id
  EXPECT_EQ(r.Resolve(&p), a);
}

TEST(CommandReference, CompareLooksIntoTheCalls) {
  CCommandReference a, b;
  a.m_uid = b.m_uid = 5;
  EXPECT_EQ(a.Compare(&b), 0);
  EXPECT_NE(a.Compare(nullptr), 0);
  a.m_call = std::make_unique<CCommandReference>();
  EXPECT_EQ(a.Compare(&b), -1);
  EXPECT_EQ(b.Compare(&a), 1);
  b.m_call = std::make_unique<CCommandReference>();
  a.m_call->m_uid = 10;
  b.m_call->m_uid = 11;  // the same subroutine command through two different calls
  EXPECT_NE(a.Compare(&b), 0);
  b.m_call->m_uid = 10;
  EXPECT_EQ(a.Compare(&b), 0);

  CCommandReference copy(a);  // deep: its own call reference
  EXPECT_NE(copy.m_call.get(), a.m_call.get());
  EXPECT_EQ(copy.Compare(&a), 0);
}

TEST(CommandReference, ArchiveFormWithCalls) {
  CCommandReference r;
  r.m_uid = 0x100000002ull;
  r.m_measureCount = 3;
  r.m_positionInSubroutine = 2;
  r.m_call = std::make_unique<CCommandReference>();
  r.m_call->m_uid = 7;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    r.Serialize(ar, true);
    ar.Close();
  }
  EXPECT_EQ(file.GetLength(), 2u * 32);  // marker, 8-byte UID, four ints, flag
  file.SeekToBegin();
  CCommandReference back;
  {
    CArchive ar(&file, CArchive::load);
    back.Serialize(ar, true);
  }
  EXPECT_EQ(back.Compare(&r), 0);
  ASSERT_NE(back.m_call, nullptr);
  EXPECT_EQ(back.m_call->m_uid, 7u);

  // A damaged record that claims calls without end is refused, not followed.
  CMemFile bad;
  {
    CArchive ar(&bad, CArchive::store);
    for (int i = 0; i < 300; ++i) ar << 1 << 1ull << 0 << 0 << 0 << 0u << 1;
    ar.Close();
  }
  bad.SeekToBegin();
  CCommandReference victim;
  bool threw = false;
  try {
    CArchive ar(&bad, CArchive::load);
    victim.Serialize(ar, true);
  } catch (CArchiveException* e) {
    threw = true;
    e->Delete();
  }
  EXPECT_TRUE(threw);
}

TEST(CommandReference, UIDListOperations) {
  CVTXpart_program p;
  auto* a = new Measured(&p);
  a->InsertAtEnd(0, 0);
  CUIDList l;
  EXPECT_TRUE(l.AddUnique(a));
  EXPECT_FALSE(l.AddUnique(a->get_UID()));
  EXPECT_TRUE(l.AddUnique(77));
  EXPECT_EQ(l.GetSize(), 2);
  EXPECT_EQ(l.GetCommand(0, &p), a);
  EXPECT_EQ(l.GetCommand(1, &p), nullptr);
  EXPECT_EQ(l.GetUID(5), 0u);
  CUIDList copy(l);
  EXPECT_TRUE(copy.Remove(a));
  EXPECT_FALSE(copy.Contains(a));
  EXPECT_TRUE(l.Contains(a));
  EXPECT_FALSE(copy.Remove(a));
}

TEST(CommandReference, SettingsOverrideRestoresWhatItChanged) {
  ReportSettingsAccess().Get = [](CVTXpart_program*, int w) { return g_values[w]; };
  ReportSettingsAccess().Set = [](CVTXpart_program*, int w, int v) { g_values[w] = v; };
  CVTXpart_program p;
  CReportSettingsOverride o;
  o.m_requested[0] = 6;  // the other two are not requested
  o.Apply(&p);
  EXPECT_EQ(g_values[0], 6);
  EXPECT_EQ(g_values[1], 3);
  o.Restore(&p);
  EXPECT_EQ(g_values[0], 2);
  EXPECT_EQ(g_values[1], 3);
  EXPECT_EQ(g_values[2], 4);
  CReportSettingsOverride copy(o);
  EXPECT_EQ(copy.m_requested[0], 6);
  EXPECT_EQ(copy.m_saved[0], -1);
  copy = static_cast<const CReportSettingsOverride*>(nullptr);
  EXPECT_EQ(copy.m_requested[0], -1);
  ReportSettingsAccess() = CReportSettingsAccess();
}
