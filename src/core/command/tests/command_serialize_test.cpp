#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CMemFile.h"
#include "core/command/tests/ArchiveBytes.h"

namespace {
using command_tests::Bytes;
using command_tests::Load;
using command_tests::Store;

void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put64(Bytes& b, uint64_t v) {
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// The flag set as written: a 16-bit count 4 and four words.
void PutFlags(Bytes& b, const CBitVector& f) {
  b.push_back(4), b.push_back(0);
  for (int w = 0; w < 4; ++w) Put32(b, f.Word(w));
}

// Station index and bundle use are kept by feature classes; the base keeps none.
class Stationed : public CVTXcommand {
 public:
  explicit Stationed(CVTXpart_program* p) : CVTXcommand(p) {}
  int GetStationIndex() override { return m_station; }
  void SetStationIndex(int s) override { m_station = s; }
  int GetUsedInBundle() override { return m_used; }
  void SetUsedInBundle(int u) override { m_used = u; }
  int m_station = 0, m_used = 0;
};

struct Fixture {
  CVTXpart_program p;
  explicit Fixture(int schema) { p.SchemaNumber = schema; }
};
}  // namespace

TEST(CommandSerialize, WritesTheBaseRecordItemByItemPerSchema) {
  struct Case {
    int schema;
    bool newArmForm;
    bool probes, riru;
    bool station, bundle, autoId, cadSeq;
  };
  const Case cases[] = {
      {823, false, false, false, false, false, false, false},
      {850, true, false, false, false, false, false, false},
      {870, true, true, false, false, false, false, false},
      {880, true, true, true, false, false, false, false},
      {905, false, false, false, false, false, false, false},
      {2020, true, true, true, false, false, false, true},
      {3042, true, true, true, true, false, false, true},
      {3074, true, true, true, true, true, false, true},
      {3091, true, true, true, true, true, true, true},
  };
  for (const auto& k : cases) {
    Fixture f(k.schema);
    Stationed c(&f.p);
    c.SetSequenceNumber(7);
    c.SetMarkWord(0x55);
    c.SetUID(0x100000002ull);
    c.SetAutomationDefinedUniqueID(9);
    c.SetCadSourceSeq(0x1122334455ull);
    c.SetStationIndex(3);
    const CBitVector before = c.GetFlags();

    Bytes want;
    // A base command runs on every arm by default: the old form leaves bits 6 and 75
    // clear, the new one writes execute-on-arm for the four arms.
    PutFlags(want, before);
    if (k.newArmForm) {
      Put32(want, 4);
      want.insert(want.end(), {1, 1, 1, 1});
    }
    Put32(want, 7), Put32(want, 0x55);
    Put32(want, 0);  // no field expressions
    Put32(want, 1), Put32(want, 2);
    if (k.probes) Put32(want, 0xFFFF);
    if (k.riru) Put32(want, 0);
    if (k.station) Put32(want, 3);
    if (k.bundle) Put32(want, 0);
    if (k.autoId) Put32(want, 9);
    if (k.cadSeq) Put64(want, 0x1122334455ull);
    EXPECT_EQ(Store(c), want) << k.schema;
    EXPECT_TRUE(c.GetFlags() == before) << "storing leaves the command's flags as they were";
  }
}

TEST(CommandSerialize, RoundTripsArmStateInOldAndNewForms) {
  struct Case { int schema; int arm2; int exec1; int once2; };
  const Case cases[] = {
      {823, 0, 1, 0}, {823, 1, 0, 1}, {905, 1, 1, 1}, {850, 1, 1, 0}, {3091, 0, 0, 1},
  };
  for (const auto& k : cases) {
    Fixture f(k.schema);
    f.p.ActiveArmCount = 2;
    CVTXcommand c(&f.p);
    c.SetExecuteOnArm(1, 1);
    if (k.arm2) c.SetExecuteOnArm(2, 1); else c.SetExecuteOnArm(2, 0);
    c.SetHasBeenExecuted(1, k.exec1);
    c.SetHasBeenExecutedOnce(2, k.once2);
    const Bytes bytes = Store(c);

    CVTXcommand d(&f.p);
    Load(d, bytes);
    EXPECT_EQ(d.IsMarkedForArm(1), c.IsMarkedForArm(1)) << k.schema;
    EXPECT_EQ(d.IsMarkedForArm(2), c.IsMarkedForArm(2)) << k.schema;
    EXPECT_EQ(d.GetHasBeenExecuted(1), k.exec1) << k.schema;
    EXPECT_EQ(d.GetHasBeenExecutedOnce(2), k.once2) << k.schema;
  }
}

TEST(CommandSerialize, OldFileFormsAreConverted) {
  // Schema 200: one old flag word, no mark word before 54 is not the case here, and
  // the UID comes from the counter.
  Fixture f(200);
  f.p.HighestUID = 40;
  Bytes b;
  Put32(b, 0);            // old flag word
  Put32(b, 12);           // sequence
  Put32(b, 0x77);         // mark word (schema >= 54)
  Put32(b, 0);            // field expressions (schema >= 104)
  f.p.AutoUID = 0;
  CVTXcommand c(&f.p);
  Load(c, b);
  EXPECT_EQ(c.GetSequenceNumber(), 12);
  EXPECT_EQ(c.GetMarkWord(), 0x77u);
  EXPECT_EQ(c.get_UID(), 41u);
}

TEST(CommandSerialize, ReadsProbeMaskStationAndBundleByRange) {
  struct Case { int schema; DWORD probesWritten; DWORD probesKept; };
  const Case cases[] = {{880, 0x3, 0xFFFF}, {890, 0x3, 0x3}, {970, 0x3, 0xFFFF}, {977, 0x5, 0x5}};
  for (const auto& k : cases) {
    Fixture f(k.schema);
    CVTXcommand c(&f.p);
    c.SetSupportedProbeTypes(k.probesWritten);
    const Bytes bytes = Store(c);
    f.p.AutoUID = 0;
    CVTXcommand d(&f.p);
    d.SetSupportedProbeTypes(0);
    Load(d, bytes);
    EXPECT_EQ(d.GetCommandSupportsProbeType(), k.probesKept) << k.schema;
  }

  Fixture f(3050);
  f.p.LastBundleStationIndex = 6;
  Stationed c(&f.p);
  c.SetUsedInBundle(1);
  c.SetStationIndex(2);
  const Bytes bytes = Store(c);
  Stationed d(&f.p);
  Load(d, bytes);
  EXPECT_EQ(d.GetUsedInBundle(), 1);
  EXPECT_EQ(d.GetStationIndex(), 6);
}

TEST(CommandSerialize, DuplicateUIDsAreRenumberedAndTheEditWindowIsTold) {
  static ULONGLONG told[2];
  CommandServices().ReplaceUID = [](CVTXpart_program*, unsigned long long o, unsigned long long n) {
    told[0] = o, told[1] = n;
  };
  Fixture f(3091);
  CVTXcommand src(&f.p);
  src.SetUID(500);
  const Bytes bytes = Store(src);
  f.p.AutoUID = 0;
  CVTXcommand a(&f.p), b(&f.p);
  Load(a, bytes);  // 500 is taken by src: the next free counter value instead
  EXPECT_EQ(a.get_UID(), 501u);
  EXPECT_EQ(search_UID(&f.p, 501), &a);
  EXPECT_EQ(a.get_DuplicateUID(), 500u);
  EXPECT_EQ(told[0], 500u);
  EXPECT_EQ(told[1], 501u);

  told[0] = told[1] = 0;
  src.SetUID(900);
  Load(b, bytes);  // 500 is free again: kept, nobody told
  EXPECT_EQ(b.get_UID(), 500u);
  EXPECT_EQ(told[0], 0u);
  CommandServices().ReplaceUID = nullptr;
}

TEST(CommandSerialize, MeasureCountTravelsOnlyWithWholeProgramFiles) {
  Fixture f(3091);
  CVTXcommand c(&f.p);
  c.SetMeasureCount(4);
  const Bytes copy = Store(c);
  f.p.SavingProgram = 1;
  const Bytes whole = Store(c);
  f.p.SavingProgram = 0;
  EXPECT_EQ(whole.size(), copy.size() + 4);

  CVTXcommand d(&f.p);
  f.p.LoadingProgram = 1;
  Load(d, whole);
  f.p.LoadingProgram = 0;
  EXPECT_EQ(d.GetMeasureCount(CVTXcommand::COUNT_OWN), 4);
}

TEST(CommandSerialize, FieldExpressionBlockIsSkippedWithoutATableAndTruncationThrows) {
  Fixture f(850);
  CVTXcommand c(&f.p);
  Bytes b = Store(c);
  // Replace the empty block (count 0 after sequence and mark word) by one entry.
  const size_t at = 18 + 4 + 4 + 4 + 4;  // flags, arm count and bytes, seq, mark
  Bytes entry;
  Put32(entry, 1);
  Put32(entry, 7), Put32(entry, 0);
  entry.insert(entry.end(), {0xFF, 0xFE, 0xFF, 2, 'X', 0, '1', 0});
  Put32(entry, 2), Put32(entry, 1);
  b.erase(b.begin() + at, b.begin() + at + 4);
  b.insert(b.begin() + at, entry.begin(), entry.end());
  f.p.AutoUID = 0;
  CVTXcommand d(&f.p);
  Load(d, b);
  EXPECT_EQ(d.get_DuplicateUID(), c.get_UID());

  Bytes cut(b.begin(), b.begin() + 30);
  CVTXcommand e(&f.p);
  bool threw = false;
  try {
    Load(e, cut);
  } catch (CArchiveException* ex) {
    threw = true;
    ex->Delete();
  }
  EXPECT_TRUE(threw);
}

TEST(CommandSerialize, AHitArrayCountBeyondTheDataFailsAndKeepsThePoints) {
  // Two points of three doubles, then the count raised so that the block would take
  // nearly 2 GiB.
  CVTXGenArray written(3 * sizeof(double), 16);
  ASSERT_EQ(written.SetSize(2), 1);
  written.get_item(1)[2] = 7.5;
  Bytes bytes = Store(written);
  const uint32_t huge = 0x7FFFFFFFu / (3 * sizeof(double));
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(huge >> (8 * i));

  CVTXGenArray kept(3 * sizeof(double), 16);
  ASSERT_EQ(kept.SetSize(1), 1);
  kept.get_item(0)[0] = 4.25;
  int cause = -1;
  try {
    Load(kept, bytes);
  } catch (CArchiveException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CArchiveException::endOfFile);
  ASSERT_EQ(kept.GetSize(), 1);
  EXPECT_EQ(kept.get_item(0)[0], 4.25);
}
