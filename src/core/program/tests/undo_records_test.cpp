#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/program/ProgramServices.h"
#include "core/program/UndoExpressionChange.h"
#include "core/program/UndoScanHits.h"
#include "core/program/part_program.h"
#include "core/program/tests/TestCommands.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/crt/WideCrt.h"

using testcmd::CValue;

namespace {

// ---- field expressions ----

// A small expression table: a text that reads as a number is a literal and stays no
// expression unless its kind is above 4; anything else is kept and evaluates to "7".
struct Entry { CString text; int kind; };
std::map<std::tuple<ULONGLONG, int, int>, Entry> g_table;

auto Key(CVTXcommand* c, int type, int index) { return std::make_tuple(c->get_UID(), type, index); }

void InstallTable() {
  g_table.clear();
  CProgramServices& s = ProgramServices();
  s.HasFieldExpression = [](CVTXpart_program*, CVTXcommand* c, int t, int i) {
    return g_table.count(Key(c, t, i)) ? 1 : 0;
  };
  s.RemoveFieldExpression = [](CVTXpart_program*, CVTXcommand* c, int t, int i) { g_table.erase(Key(c, t, i)); };
  s.ReadFieldExpression = [](CVTXpart_program*, CVTXcommand* c, int t, int i, const CString& text, int kind,
                             int) -> CString {
    wchar_t* end = nullptr;
    wcstod(text.GetString(), &end);
    const bool literal = end && *end == 0 && !text.IsEmpty();
    if (literal && kind <= 4) return text;
    g_table[Key(c, t, i)] = Entry{text, kind};
    return literal ? text : CString(L"7");
  };
  s.FieldExpressionKind = [](CVTXpart_program*, CVTXcommand* c, int t, int i) {
    auto it = g_table.find(Key(c, t, i));
    return it == g_table.end() ? -1 : it->second.kind;
  };
}

void RemoveTable() {
  CProgramServices& s = ProgramServices();
  s.HasFieldExpression = nullptr;
  s.RemoveFieldExpression = nullptr;
  s.ReadFieldExpression = nullptr;
  s.FieldExpressionKind = nullptr;
  g_table.clear();
}

class UndoExpressionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testcmd::RegisterAll();
    InstallTable();
    c = new CValue(&p);
    c->Id = L"V1";
    c->InsertAtEnd(0, 0);
  }
  void TearDown() override { RemoveTable(); }
  CVTXpart_program p;
  CValue* c = nullptr;
};

TEST_F(UndoExpressionTest, SettingAndRemovingAnExpressionUndoAndRedo) {
  // The operator gave field 10 the expression "V2.X+1".
  g_table[Key(c, 10, 0)] = Entry{L"V2.X+1", 1};
  CUndoExpressionChange set(&p, c, 10, 0, L"", L"V2.X+1", 1);
  EXPECT_EQ(set.GetKind(), 6);
  EXPECT_EQ(set.Undo(), 1);
  EXPECT_EQ(g_table.count(Key(c, 10, 0)), 0u);
  EXPECT_EQ(set.Undo(), 0);  // nothing left to remove
  EXPECT_EQ(set.Redo(), 1);
  ASSERT_EQ(g_table.count(Key(c, 10, 0)), 1u);
  EXPECT_EQ(g_table[Key(c, 10, 0)].text, L"V2.X+1");
  EXPECT_EQ(g_table[Key(c, 10, 0)].kind, 1);
}

TEST_F(UndoExpressionTest, ALiteralCountsOnlyWhenTheTableKeepsItAsAnExpression) {
  struct Case { BYTE kind; int result; };
  const Case cases[] = {{1, 0}, {4, 0}, {5, 1}, {6, 1}};
  for (const Case& k : cases) {
    g_table.clear();
    CUndoExpressionChange r(&p, c, 10, 0, L"2.5", L"", k.kind);
    EXPECT_EQ(r.Undo(), k.result) << int(k.kind);
  }
}

TEST_F(UndoExpressionTest, WaitsForAHalfRestoredCommandAndFailsForAMissingOne) {
  CUndoExpressionChange r(&p, c, 10, 0, L"V2.X", L"", 1);
  c->sbit(HALFWAYUNDONECOMMAND, 1);
  EXPECT_EQ(r.Undo(), 0);
  c->sbit(HALFWAYUNDONECOMMAND, 0);
  EXPECT_EQ(r.Undo(), 1);
  EXPECT_EQ(r.ReplaceUID(c->get_UID() + 100, 1), 0);
  EXPECT_EQ(r.ReplaceUID(c->get_UID(), c->get_UID() + 100), 1);
  EXPECT_EQ(r.Undo(), 0);  // no command has that UID
  RemoveTable();
  EXPECT_EQ(CUndoExpressionChange(&p, c, 10, 0, L"V2.X", L"", 1).Undo(), 0);  // no table
}

// ---- scan hits ----

// A hit with an X value (field 7), a hit type (field 359) and a number (field 400). Reading a different
// type code makes a new hit of that type; the caller links it in.
class CHit : public CVTXcommand {
 public:
  CHit(CVTXpart_program* p, int kind) : CVTXcommand(p), Program(p), Kind(kind) {}
  int type() override { return 198; }
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE t, LONG, CString& text, int&) override {
    if (t == 7) text.Format(L"%.1f", X);
    else if (t == 400) text.Format(L"%d", Extra);
    else if (t == 359) text.Format(L"%d", Kind);
    else return nullptr;
    return new D_TYPES::D_TYPEText(text);
  }
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE t, LONG) override {
    if (t == 7) X = wcstod(text.GetString(), nullptr);
    if (t == 400) Extra = _wtoi(text.GetString());
    if (t == 359 && _wtoi(text.GetString()) != Kind) return new CHit(Program, _wtoi(text.GetString()));
    return nullptr;
  }
  CVTXpart_program* Program;
  int Kind;
  double X = 0.0;
  int Extra = 0;
};

// A scan whose hit count is field 70; it owns its measured hit list.
class CScan : public CVTXcommand {
 public:
  explicit CScan(CVTXpart_program* p) : CVTXcommand(p) {}
  ~CScan() override {
    while (Hits) {
      CVTXcommand* next = Hits->GetNext();
      Hits->SetNextLink(nullptr);
      if (next) next->SetPrevLink(nullptr);
      delete Hits;
      Hits = next;
    }
  }
  int type() override { return 214; }
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE t, LONG, CString& text, int&) override {
    if (t != 70) return nullptr;
    text.Format(L"%d", Count);
    return new D_TYPES::D_TYPEText(text);
  }
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE t, LONG) override {
    if (t == 70 && !Locked) Count = _wtoi(text.GetString());
    return nullptr;
  }
  CHit* Hit(int number) {
    CVTXcommand* h = Hits;
    while (h && --number) h = h->GetNext();
    return static_cast<CHit*>(h);
  }
  CVTXcommand* Hits = nullptr;
  int Count = 0;
  int Locked = 0;
};

class UndoScanHitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testcmd::RegisterAll();
    ProgramServices().ScanMeasuredHits = [](CVTXcommand* s) { return static_cast<CScan*>(s)->Hits; };
    ProgramServices().SetScanMeasuredHits = [](CVTXcommand* s, CVTXcommand* h) { static_cast<CScan*>(s)->Hits = h; };
    S_TV_VECTOR_HIT = L"VECTOR";
    S_TV_SURFACE_HIT = L"SURFACE";
    scan = new CScan(&p);
    scan->InsertAtEnd(0, 0);
    CVTXcommand* last = nullptr;
    for (int i = 0; i < 3; ++i) {
      auto* h = new CHit(&p, 1);
      h->X = i + 1;
      if (last) {
        last->SetNextLink(h);
        h->SetPrevLink(last);
      } else {
        scan->Hits = h;
      }
      last = h;
    }
    scan->Count = 3;
  }
  void TearDown() override {
    ProgramServices().ScanMeasuredHits = nullptr;
    ProgramServices().SetScanMeasuredHits = nullptr;
  }
  CVTXpart_program p;
  CScan* scan = nullptr;
};

TEST_F(UndoScanHitsTest, RestoresTheCountAndTheFieldsOfEachHit) {
  // The operator cut the scan from 3 to 2 hits and moved hit 2.
  CUndoScanHits r(&p, scan, 3, 2);
  EXPECT_EQ(r.AddHitField(2, 7, L"2.0", L"9.5"), 1);
  EXPECT_EQ(r.AddHitField(2, 7, L"5.0", L"5.0"), 0);  // the first entry stays
  EXPECT_EQ(r.AddHitField(3, 7, L"3.0", L"0.0"), 1);
  scan->Count = 2;
  scan->Hit(2)->X = 9.5;
  scan->Hit(3)->X = 0.0;

  EXPECT_EQ(r.Undo(), 1);
  EXPECT_EQ(scan->Count, 3);
  EXPECT_EQ(scan->Hit(2)->X, 2.0);
  EXPECT_EQ(scan->Hit(3)->X, 3.0);
  EXPECT_EQ(p.ChangedCommands.count(scan->get_UID()), 1u);

  EXPECT_EQ(r.Redo(), 1);
  EXPECT_EQ(scan->Count, 2);
  EXPECT_EQ(scan->Hit(2)->X, 9.5);
  EXPECT_EQ(scan->Hit(3)->X, 3.0);  // beyond the new count: left alone
}

TEST_F(UndoScanHitsTest, AHitTypeChangeReplacesTheHitInItsPlace) {
  struct Case { int number; };
  for (const Case& k : {Case{1}, Case{2}, Case{3}}) {
    CUndoScanHits r(&p, scan, 3, 3);
    r.AddHitField(k.number, 359, L"SURFACE", L"VECTOR");
    r.AddHitField(k.number, 400, L"8", L"8");  // above the hit type: goes to the new hit
    ASSERT_EQ(r.Undo(), 1) << k.number;
    CHit* h = scan->Hit(k.number);
    EXPECT_EQ(h->Kind, 4);
    EXPECT_EQ(h->Extra, 8);
    // The list is intact both ways and still three long.
    EXPECT_EQ(scan->Hit(1)->GetPrev(), nullptr);
    EXPECT_EQ(scan->Hit(2)->GetPrev(), scan->Hit(1));
    EXPECT_EQ(scan->Hit(3)->GetPrev(), scan->Hit(2));
    EXPECT_EQ(scan->Hit(3)->GetNext(), nullptr);
    ASSERT_EQ(r.Redo(), 1);
    EXPECT_EQ(scan->Hit(k.number)->Kind, 1);
  }
}

TEST_F(UndoScanHitsTest, FailuresAndAScanThatIsGone) {
  CUndoScanHits missingHit(&p, scan, 5, 3);
  missingHit.AddHitField(5, 7, L"1.0", L"0.0");
  EXPECT_EQ(missingHit.Undo(), 0);  // the list ends before hit 5

  scan->Locked = 1;  // the count does not take the text
  CUndoScanHits r(&p, scan, 2, 3);
  EXPECT_EQ(r.Undo(), 0);
  scan->Locked = 0;

  p.RemoveCommand(scan);
  EXPECT_EQ(r.Undo(), 1);
  EXPECT_EQ(r.GetKind(), 8);
}

}  // namespace
