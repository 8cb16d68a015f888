#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/basic_feature.h"
#include "core/command/command.h"
#include "core/helpers/search_UID.h"
#include "core/program/GraphicsDrawRequest.h"
#include "core/program/VTXsearch_id.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"

namespace {
constexpr int kCountedType = 4242;  // no command type of the program has this number

class Counted : public CVTXcommand {
 public:
  explicit Counted(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return kCountedType; }
};
const bool kRegistered = RegisterCommandClass<Counted>(kCountedType);

// A program holding one counted command in its list.
struct OneCommand {
  CVTXpart_program p;
  Counted* c = new Counted(&p);
  OneCommand() {
    c->InsertAtEnd(0, 0);
  }
};
}  // namespace

TEST(CommandInstances, DuplicationCountsAndRingsThePreviousRuns) {
  struct Case { int start; int negate; int commandAfter; int copyCount; };
  const Case cases[] = {{0, 0, 1, 0}, {0, 1, -1, 0}, {-3, 0, 4, -3}, {2, 1, -3, 2}};
  for (const auto& k : cases) {
    OneCommand f;
    f.c->SetMeasureCount(k.start);
    EXPECT_EQ(f.c->duplicate_object(k.negate, 0), nullptr);
    CVTXcommand* copy = f.c->GetPrevInstance();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(f.c->GetMeasureCount(CVTXcommand::COUNT_OWN), k.commandAfter) << k.start;
    EXPECT_EQ(copy->GetMeasureCount(CVTXcommand::COUNT_OWN), k.copyCount) << k.start;
    EXPECT_EQ(copy->GetInstanceRing(), f.c);
    EXPECT_EQ(f.c->GetInstanceRing(), copy) << "the first copy closes a ring of two";
    EXPECT_NE(copy->get_UID(), f.c->get_UID());
    EXPECT_EQ(search_UID(&f.p, copy->get_UID()), copy);
    EXPECT_TRUE(copy->GetFlags().Intersects(IS_COPY_OF_COMMAND));
    EXPECT_FALSE(f.c->GetFlags().Intersects(IS_COPY_OF_COMMAND));
    EXPECT_EQ(f.p.GetFirstCommand(), f.c) << "the list is not changed";
    EXPECT_EQ(f.c->GetNext(), nullptr);
  }

  OneCommand f;
  f.c->duplicate_object(0, 0);
  CVTXcommand* first = f.c->GetPrevInstance();
  f.c->duplicate_object(0, 0);
  CVTXcommand* second = f.c->GetPrevInstance();
  EXPECT_EQ(second->GetPrevInstance(), first);
  EXPECT_EQ(first->GetInstanceRing(), second);
  EXPECT_EQ(second->GetInstanceRing(), f.c);
  EXPECT_EQ(f.c->GetInstanceRing(), first);
  EXPECT_EQ(f.c->GetMeasureCount(CVTXcommand::COUNT_ALL), 3);
  // Deleting the command deletes both instances (the sanitizer checks the frees).
  f.p.RemoveCommand(f.c);
  EXPECT_EQ(f.p.GetFirstCommand(), nullptr);
}

TEST(CommandInstances, DetachedCopiesBelongToTheCaller) {
  OneCommand f;
  f.c->SetMeasureCount(5);
  std::unique_ptr<CVTXcommand> copy(f.c->duplicate_object(0, 1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->type(), kCountedType);
  EXPECT_EQ(copy->GetPrevInstance(), nullptr);
  EXPECT_EQ(copy->GetPrev(), nullptr);
  EXPECT_EQ(f.c->GetPrevInstance(), nullptr);
  EXPECT_EQ(f.c->GetMeasureCount(CVTXcommand::COUNT_OWN), 5);
}

TEST(CommandInstances, MeasureCountsByMethod) {
  OneCommand f;
  f.c->duplicate_object(0, 0);
  f.c->duplicate_object(0, 0);  // counts: command 2, instances 1 and 0
  struct Case { int own; int method; int want; };
  const Case cases[] = {{2, 0, 3}, {2, 1, 3}, {2, 2, 2}, {-2, 0, 2}, {-2, 1, 3}};
  for (const auto& k : cases) {
    f.c->SetMeasureCount(k.own);
    EXPECT_EQ(f.c->GetMeasureCount(static_cast<CVTXcommand::CountMethod>(k.method)), k.want) << k.own << "/" << k.method;
  }
  Counted alone(&f.p);
  EXPECT_EQ(alone.GetMeasureCount(CVTXcommand::COUNT_ALL), 1);
  EXPECT_EQ(alone.GetMeasureCount(CVTXcommand::COUNT_EXECUTED), 1);
}

TEST(CommandInstances, InstancesReadFromOldFilesAreCounted) {
  struct Case { int schema; int command; int first; int second; };
  for (const Case k : {Case{3075, 2, 1, 0}, Case{3076, 0, 0, 0}}) {
    OneCommand f;
    f.p.SchemaNumber = k.schema;
    auto* a = new Counted(&f.p);
    auto* b = new Counted(&f.p);
    f.c->AddToEndOfPreviousInstanceList(a);
    f.c->AddToEndOfPreviousInstanceList(b);
    EXPECT_EQ(f.c->GetPrevInstance(), a);
    EXPECT_EQ(a->GetPrevInstance(), b);
    EXPECT_EQ(f.c->GetMeasureCount(CVTXcommand::COUNT_OWN), k.command) << k.schema;
    EXPECT_EQ(a->GetMeasureCount(CVTXcommand::COUNT_OWN), k.first) << k.schema;
    EXPECT_EQ(b->GetMeasureCount(CVTXcommand::COUNT_OWN), k.second) << k.schema;
  }
}

TEST(CommandInstances, DuplicationIsSkippedOnceAfterADuplicateElsewhere) {
  CVTXpart_program p;
  Counted c(&p);
  EXPECT_EQ(c.needs_to_be_duplicated(), 1);
  c.sbit(COMMAND_DUPLICATED_ELSEWHERE, 1);
  EXPECT_EQ(c.needs_to_be_duplicated(), 0);
  EXPECT_EQ(c.needs_to_be_duplicated(), 1);
  c.sbit(SKIPPED_DURING_EXECUTION, 1);
  EXPECT_EQ(c.needs_to_be_duplicated(), 0);
}

TEST(CommandInstances, StationCopiesOfABundledFeature) {
  CVTXpart_program p;
  auto* f = new CVTXbasic_feature(&p);
  f->InsertAtEnd(0, 0);
  f->SetStationIndex(0);
  EXPECT_EQ(f->CreateStationCopyIfNeeded(0), nullptr) << "the feature's own station";
  CVTXcommand* s1 = f->CreateStationCopyIfNeeded(1);
  ASSERT_NE(s1, nullptr);
  EXPECT_EQ(s1->GetStationIndex(), 1);
  EXPECT_EQ(f->CreateStationCopyIfNeeded(1), nullptr);
  ASSERT_NE(f->CreateStationCopyIfNeeded(2), nullptr);

  EXPECT_EQ(f->ReplaceActiveStationCopy(), nullptr) << "not used in a bundle";
  f->SetUsedInBundle(1);
  p.ActiveStationIndex = 2;
  CVTXcommand* replaced = f->ReplaceActiveStationCopy();
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->GetStationIndex(), 2);
  EXPECT_EQ(replaced->GetUsedInBundle(), 0);
  EXPECT_EQ(f->GetStationCopy(2), replaced);
  EXPECT_EQ(f->CreateActiveStationCopyIfNeeded(), nullptr);

  f->DeleteCopyWithStationIndex(1);
  EXPECT_EQ(f->GetStationCopy(1), nullptr);
  EXPECT_EQ(f->GetStationCopy(2), replaced);
  p.RemoveCommand(f);  // deletes the remaining copies
}

namespace {
constexpr int kReferringType = 4271;  // no other command type of this test has this number

// A command that refers to one other command (a search-ID proxy here) and owns a
// graphics label element. Its reference travels through the archive form as an
// address: the snapshot never leaves the process.
class Referring : public CVTXcommand {
 public:
  explicit Referring(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return kReferringType; }
  int use_pointer(CVTXcommand* c) override { return c && c == ref; }
  void replace_ptr(CVTXcommand* from, CVTXcommand* to, int) override {
    if (ref == from) ref = to;
  }
  DWORD set_id_element(DWORD e) override { return element = e; }
  DWORD get_id_element(int) override { return element; }
  CString get_id(int, int) override { return L"PNT1"; }
  void Serialize(CArchive& ar) override {
    CVTXcommand::Serialize(ar);
    if (ar.IsStoring()) {
      ar << static_cast<ULONGLONG>(reinterpret_cast<uintptr_t>(ref));
    } else {
      ULONGLONG v = 0;
      ar >> v;
      ref = reinterpret_cast<CVTXcommand*>(static_cast<uintptr_t>(v));
    }
  }
  CVTXcommand* ref = nullptr;
  DWORD element = 0;
};
const bool kReferringRegistered = RegisterCommandClass<Referring>(kReferringType);
}  // namespace

TEST(CommandInstances, ACopyGetsItsOwnProxiesTheRunsReferencesLabelAndTransform) {
  CVTXpart_program p;
  auto* proxy = new CVTXsearch_id(&p, CBitVector());
  auto* c = new Referring(&p);
  c->InsertAtEnd(0, 0);
  c->ref = proxy;
  CGraphicsDrawRequest request;
  request.List = 30;
  request.Owner = c;
  c->element = static_cast<DWORD>(p.AddGraphicsArc(request, CPoint3(), CPoint3(0, 0, 1), 2.0, 0, 90));
  ASSERT_NE(c->element, 0u);
  const DWORD element = c->element;
  p.MainProgram->ExecutedCommandUids = {c->get_UID(), 77};
  p.MainProgram->SetupOptions2 |= 0x200;
  c->SetOriginalMachineToParts();
  c->GetOriginalMachineToParts().m_origin[0] = 12.5;

  c->duplicate_object(0, 0);
  auto* copy = dynamic_cast<Referring*>(c->GetPrevInstance());
  ASSERT_NE(copy, nullptr);
  // The copy refers to a proxy of its own; the command keeps the old one.
  EXPECT_EQ(c->ref, proxy);
  ASSERT_NE(copy->ref, nullptr);
  EXPECT_NE(copy->ref, proxy);
  EXPECT_NE(dynamic_cast<CVTXsearch_id*>(copy->ref), nullptr);
  // The run's references by UID name the copy that holds its results.
  EXPECT_EQ(p.MainProgram->ExecutedCommandUids, (std::vector<ULONGLONG>{copy->get_UID(), 77}));
  // The label element belongs to the copy now.
  EXPECT_EQ(copy->element, element);
  EXPECT_EQ(c->element, 0u);
  EXPECT_EQ(p.GetElementCommand(static_cast<long>(element)), copy);
  // The held machine-to-part transform is kept with the copy.
  EXPECT_EQ(copy->HasOriginalMachineToParts(), 1);
  EXPECT_EQ(copy->GetOriginalMachineToParts().m_origin[0], 12.5);
  // The copy made up no id and no UID of its own; the switches are back.
  EXPECT_EQ(p.AutoUID, 1);
  p.MainProgram->SetupOptions2 &= ~0x200u;
  c->duplicate_object(0, 0);
  EXPECT_EQ(c->GetPrevInstance()->HasOriginalMachineToParts(), 0);
}
