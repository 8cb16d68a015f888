#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/GenArray.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/VTXsearch_id.h"
#include "core/program/part_program.h"
#include "core/program/tests/TempDir.h"
#include "core/program/tests/TestCommands.h"

using testcmd::CValue;

namespace {

// A feature with ten hits at x = 1 .. 10.
class CHits : public CValue {
 public:
  using CValue::CValue;
  int type() override { return 198; }
  int feature() override { return 1; }
  void get_points(int kind, int, int, CVTXcommand*, int* count, CVTXGenArray*& array, int) override {
    if (count) *count = Hits;
    if (kind == 17 || Hits == 0) return;
    array = new CVTXGenArray(3 * sizeof(double), 16);
    array->SetSize(Hits);
    for (int i = 0; i < Hits; ++i) {
      const double p[3] = {i + 1.0, 0.0, 0.0};
      array->SetItem(i, p);
    }
  }
  double get_max() override { return 7.5; }
  int Hits = 10;
};

class SearchIdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testcmd::RegisterAll();
    static const bool once = RegisterCommandClass<CHits>(198);
    (void)once;
    for (const wchar_t* id : {L"F", L"F1", L"F12", L"FA", L"G3", L"F03", L"F5", L"F1[3]", L"SUB:F7"}) Add(id);
    hits = new CHits(&p);
    hits->Id = L"P1";
    hits->InsertAtEnd(0, 0);
    p.SetCurrentCommand(hits);
  }
  void Add(const wchar_t* id) {
    auto* c = new CValue(&p);
    c->Id = id;
    c->InsertAtEnd(0, 0);
    p.SetCurrentCommand(c);
  }
  CVTXsearch_id* Make(const wchar_t* text) { return new CVTXsearch_id(&p, NO_FLAGS, text, 0, 0, nullptr); }
  CVTXpart_program p;
  CHits* hits = nullptr;
};

TEST_F(SearchIdTest, WildcardsMatchCommandIds) {
  struct Case {
    const wchar_t* pattern;
    const wchar_t* id;
    bool match;
  };
  const Case kCases[] = {
      {L"F*", L"F1", true},     {L"F*", L"F12", true},   {L"F*", L"FA", true},  {L"F*", L"F", false},
      {L"F1*", L"F1", false},   {L"F?", L"F1", true},    {L"F?", L"F12", false}, {L"f1", L"F1", true},
      {L"F1", L"F1[3]", true},  {L"F7", L"SUB:F7", true}, {L"F1", L"F12", false}, {L"F1.X", L"F1", false},
      {L"", L"F1", false},      {L"F?2", L"F12", true},
  };
  std::unique_ptr<CVTXsearch_id> proxy(Make(L"Q*"));
  for (const Case& c : kCases) {
    CValue cmd(&p);
    cmd.Id = c.id;
    EXPECT_EQ(proxy->MatchesId(c.pattern, &cmd), c.match) << c.pattern << " / " << c.id;
  }
}

TEST_F(SearchIdTest, IdRangesAndInvalidPatterns) {
  std::unique_ptr<CVTXsearch_id> range(Make(L"F1..F5"));
  ASSERT_TRUE(range->Valid);
  EXPECT_EQ(range->BaseName, L"F");
  struct Case {
    const wchar_t* id;
    bool match;
  };
  for (const Case& c : {Case{L"F1", true}, Case{L"F5", true}, Case{L"F03", true}, Case{L"F", false},
                        Case{L"G3", false}, Case{L"F6", false}}) {
    CValue cmd(&p);
    cmd.Id = c.id;
    EXPECT_EQ(range->MatchesId(L"F1..F5", &cmd), c.match) << c.id;
  }
  EXPECT_EQ(range->Members().size(), 4u);  // F1, F03, F5 and F1[3]
  std::unique_ptr<CVTXsearch_id> reversed(Make(L"F5..F1"));
  EXPECT_TRUE(reversed->Members().empty());
  EXPECT_EQ(reversed->type(), 596);  // an empty set
  for (const wchar_t* bad : {L"F1..5", L"A.B..C", L"CALL1:F1..F5"})
    EXPECT_EQ(CVTXsearch_id::FindOrCreate(&p, NO_FLAGS, bad, 0, 0, nullptr), nullptr) << bad;
  EXPECT_EQ(p.SearchIdCount, 2);  // the refused ones are gone again
}

TEST_F(SearchIdTest, SplitIdNumberTakesLettersThenDigits) {
  struct Case {
    const wchar_t* text;
    bool ok;
    const wchar_t* letters;
    int number;
  };
  const Case kCases[] = {{L"F12", true, L"F", 12}, {L"F", true, L"F", 0},  {L"F1A", false, L"", 0},
                         {L"12", false, L"", 0},   {L"", false, L"", 0},   {L"AB007", true, L"AB", 7}};
  for (const Case& c : kCases) {
    CString letters;
    int number = -1;
    EXPECT_EQ(CVTXsearch_id::SplitIdNumber(c.text, letters, number), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(letters, c.letters);
      EXPECT_EQ(number, c.number);
    }
  }
}

TEST_F(SearchIdTest, ASinglePatternForwardsToItsFeature) {
  std::unique_ptr<CVTXsearch_id> one(Make(L"P?"));
  EXPECT_EQ(one->GetReferencedFeature(), hits);  // a set pattern with one match acts single
  EXPECT_EQ(one->type(), 198);
  EXPECT_EQ(one->use_pointer(hits), 11111);
  // The feature dies: the proxy drops it and searches again.
  p.RemoveCommand(hits);
  hits = nullptr;
  EXPECT_EQ(one->GetReferencedFeature(), nullptr);
  EXPECT_EQ(one->type(), 596);
}

TEST_F(SearchIdTest, HitRangesAreClampedToTheFeaturesHits) {
  struct Case {
    const wchar_t* pattern;
    int hitsOfFeature;
    int count;
    double first;
  };
  const Case kCases[] = {
      {L"P1.HIT[2..5]", 10, 4, 2.0},   {L"P1.HITS[2..100]", 10, 9, 2.0}, {L"P1.HIT[5..2]", 10, 1, 2.0},
      {L"P1.HIT[X..3]", 10, 3, 1.0},   {L"P1.HIT[2..5]", 0, 0, 0.0},
  };
  for (const Case& c : kCases) {
    hits->Hits = c.hitsOfFeature;
    std::unique_ptr<CVTXsearch_id> proxy(Make(c.pattern));
    ASSERT_TRUE(proxy->Valid) << c.pattern;
    int count = 0;
    CVTXGenArray* array = nullptr;
    proxy->get_points(0, 0, 0, nullptr, &count, array, 0);
    std::unique_ptr<CVTXGenArray> owned(array);
    EXPECT_EQ(count, c.count) << c.pattern;
    if (c.count) {
      ASSERT_NE(array, nullptr);
      EXPECT_EQ(array->get_item(0)[0], c.first) << c.pattern;
    }
    int only = 0;
    CVTXGenArray* none = nullptr;
    proxy->get_points(17, 0, 0, nullptr, &only, none, 0);
    EXPECT_EQ(only, c.count);
    EXPECT_EQ(none, nullptr);
  }
  // A hit pattern without a range names no command.
  std::unique_ptr<CVTXsearch_id> noRange(Make(L"P1.HIT[3]"));
  EXPECT_EQ(noRange->GetReferencedFeature(), nullptr);
}

TEST_F(SearchIdTest, TheSweepDeletesProxiesNothingUses) {
  Make(L"F*");
  CVTXsearch_id* held = Make(L"G*");
  held->HeldByDialog = 1;
  EXPECT_EQ(p.SearchIdCount, 2);
  p.SweepUnusedSearchIds(0);
  p.SweepUnusedSearchIds(0);
  EXPECT_EQ(p.SearchIdCount, 1);
  EXPECT_EQ(p.FirstSearchId, held);
  p.SweepUnusedSearchIds(0);  // nothing changed since the last sweep
  EXPECT_EQ(p.SearchIdCount, 1);
  Make(L"H*");
  p.SweepUnusedSearchIds(1);  // a full sweep takes the held one too
  EXPECT_EQ(p.SearchIdCount, 0);
}

TEST_F(SearchIdTest, ProxiesTravelInTheProgramFile) {
  TempDir dir;
  Make(L"F1..F5")->SearchMode = 2;
  Make(L"P1.HIT[2..3]");
  p.SetPath(dir.WPath("proxies.PRG"));
  int result = 0;
  ASSERT_EQ(p.Serialize(result, 0, 0, 0, nullptr), 1);
  CVTXpart_program q;
  ASSERT_EQ(q.LoadProgram(dir.WPath("proxies.PRG")), 1) << q.LastFileError.ToUtf8();
  ASSERT_EQ(q.SearchIdCount, 2);
  EXPECT_EQ(q.FirstSearchId->Id, L"F1..F5");
  EXPECT_EQ(q.FirstSearchId->SearchMode, 2);
  EXPECT_EQ(q.FirstSearchId->RangeTo, 5);
  EXPECT_EQ(q.LastSearchId->HitMode, 1);
  EXPECT_EQ(q.LastSearchId->GetReferencedFeature(), nullptr);  // a hit range answers as a set
  EXPECT_EQ(q.LastSearchId->Members().size(), 1u);
}

// A command of a given type with its own ID (an attach command, a scan).
class CTyped : public CValue {
 public:
  CTyped(CVTXpart_program* p, int t) : CValue(p), T(t) {}
  int type() override { return T; }
  int T;
};

TEST_F(SearchIdTest, ARunNamedFeatureIsTheLastResort) {
  CModalSettingsBase list(&p);
  p.ActiveSettings = &list;
  static CVTXcommand* named = nullptr;
  named = hits;
  CProgramServices saved = ProgramServices();
  ProgramServices().FindNamedFeatureReference = [](CModalSettingsBase*, const CString& name) {
    return name == L"LOOPED[2]" ? named : nullptr;
  };
  ProgramServices().EvaluateNameIndices = [](const CString& name, CVTXcommand* at) {
    CString out = name;
    if (!at) out.Replace(L"[I]", L"[2]");
    return out;
  };
  std::unique_ptr<CVTXsearch_id> found(Make(L"LOOPED[I]"));
  EXPECT_EQ(found->GetReferencedFeature(), hits);
  std::unique_ptr<CVTXsearch_id> missing(Make(L"OTHER[I]"));
  EXPECT_EQ(missing->GetReferencedFeature(), nullptr);
  ProgramServices() = saved;
  p.ActiveSettings = nullptr;
}

TEST_F(SearchIdTest, QueriesOnAnAttachedFeatureRunInTheCallersFrame) {
  static std::vector<std::string> calls;
  calls.clear();
  CProgramServices saved = ProgramServices();
  ProgramServices().EnterAttachedFrame = [](CVTXcommand*, CVTXcommand* f) { calls.push_back(f ? "enter" : "enter?"); };
  ProgramServices().LeaveAttachedFrame = [](CVTXcommand*, CVTXcommand* f) { calls.push_back(f ? "leave" : "leave?"); };
  std::unique_ptr<CVTXsearch_id> proxy(Make(L"P1"));
  ASSERT_EQ(proxy->GetReferencedFeature(), hits);
  CTyped attach(&p, 22), call(&p, 76);
  CPoint3 point;
  int count = 0;
  CVTXGenArray* array = nullptr;
  proxy->MatchContainer = &call;  // a subroutine call has no frame of its own
  proxy->gp(1, 0, 0, nullptr, point, 0);
  EXPECT_TRUE(calls.empty());
  proxy->MatchContainer = &attach;
  proxy->gp(1, 0, 0, nullptr, point, 0);
  proxy->get_points(0, 0, 0, nullptr, &count, array, 0);
  delete array;
  EXPECT_EQ(proxy->get_max(), 7.5);  // the feature's answer
  EXPECT_EQ(calls, (std::vector<std::string>{"enter", "leave", "enter", "leave", "enter", "leave"}));
  std::unique_ptr<CVTXsearch_id> nothing(Make(L"NONE1"));
  CValue plain(&p);
  EXPECT_EQ(nothing->get_max(), plain.get_max());  // no feature: the plain command's answer
  proxy->MatchContainer = nullptr;
  ProgramServices() = saved;
}

TEST_F(SearchIdTest, OnlyAScanHasAReferencedScanCount) {
  CProgramServices saved = ProgramServices();
  ProgramServices().ScanStoredCount = [](CVTXcommand*) { return 250; };
  auto* scan = new CTyped(&p, 211);
  scan->Id = L"SCN1";
  scan->InsertAtEnd(0, 0);
  p.SetCurrentCommand(scan);
  std::unique_ptr<CVTXsearch_id> toScan(Make(L"SCN1"));
  std::unique_ptr<CVTXsearch_id> toHits(Make(L"P1"));
  std::unique_ptr<CVTXsearch_id> toNothing(Make(L"NONE1"));
  EXPECT_EQ(toScan->GetReferencedScanCount(), 250);
  EXPECT_EQ(toHits->GetReferencedScanCount(), -1);
  EXPECT_EQ(toNothing->GetReferencedScanCount(), -1);
  ProgramServices().ScanStoredCount = nullptr;
  EXPECT_EQ(toScan->GetReferencedScanCount(), -1);
  ProgramServices() = saved;
}

}  // namespace
