#include <gtest/gtest.h>

#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/program/part_program.h"

namespace {
// A command that opens or closes a block, for the block queries.
class BlockCommand : public CVTXcommand {
 public:
  BlockCommand(CVTXpart_program* p, int kind) : CVTXcommand(p), m_kind(kind) {}
  int is_start_block() override { return m_kind == 1; }
  int is_end_block() override { return m_kind == 2; }

 private:
  int m_kind;
};

std::vector<CVTXcommand*> ListOf(CVTXpart_program& p) {
  std::vector<CVTXcommand*> out;
  for (CVTXcommand* c = p.GetFirstCommand(); c; c = c->GetNext()) {
    if (c->GetNext()) EXPECT_EQ(c->GetNext()->GetPrev(), c);
    out.push_back(c);
  }
  return out;
}

CVTXcommand* Append(CVTXpart_program& p, CVTXcommand* c) {
  EXPECT_EQ(c->InsertAtEnd(0, 0), 0);
  return c;
}
}  // namespace

TEST(CommandList, InsertAtEndMakesHeadAndCurrent) {
  CVTXpart_program p;
  CVTXcommand* a = Append(p, new CVTXcommand(&p));
  EXPECT_EQ(p.GetFirstCommand(), a);
  EXPECT_EQ(p.GetCurrentCommand(), a);
  // A chain of three goes in at once; its last becomes current.
  auto* b = new CVTXcommand(&p);
  auto* c = new CVTXcommand(&p);
  auto* d = new CVTXcommand(&p);
  b->SetNextLink(c);
  c->SetNextLink(d);
  Append(p, b);
  EXPECT_EQ(ListOf(p), (std::vector<CVTXcommand*>{a, b, c, d}));
  EXPECT_EQ(p.GetCurrentCommand(), d);
  EXPECT_EQ(p.ModifiedFlag, 1);
}

TEST(CommandList, InsertBeforeAndAfterKeepLinksAndHead) {
  CVTXpart_program p;
  CVTXcommand* a = Append(p, new CVTXcommand(&p));
  auto* head = new CVTXcommand(&p);
  head->InsertBefore(a, 0, 0);
  auto* mid = new CVTXcommand(&p);
  mid->InsertAfter(head, 0, 0);
  EXPECT_EQ(ListOf(p), (std::vector<CVTXcommand*>{head, mid, a}));
}

TEST(CommandList, AutoDeleteCommandsGiveWayToTheInsertedOne) {
  CVTXpart_program p;
  CVTXcommand* a = Append(p, new CVTXcommand(&p));
  auto* tmp1 = new CVTXcommand(&p, AUTODELETE);
  auto* tmp2 = new CVTXcommand(&p, AUTODELETE);
  tmp1->InsertAfter(a, 0, 0);
  tmp2->InsertAfter(tmp1, 0, 0);
  p.SetCurrentCommand(tmp1);
  CVTXcommand* n = Append(p, new CVTXcommand(&p));
  EXPECT_EQ(ListOf(p), (std::vector<CVTXcommand*>{a, n}));
}

TEST(CommandList, DeletingMovesTheProgramPointersOn) {
  CVTXpart_program p;
  CVTXcommand* a = Append(p, new CVTXcommand(&p));
  CVTXcommand* b = Append(p, new CVTXcommand(&p));
  CVTXcommand* c = Append(p, new CVTXcommand(&p));
  p.ExecuteMode = 1;
  p.ExecutingCommand = b;
  p.NextCommandToExecute = b;
  p.SetCurrentCommand(b);
  delete b;
  EXPECT_EQ(p.ExecutingCommand, c);
  EXPECT_EQ(p.NextCommandToExecute, c);
  EXPECT_EQ(p.GetCurrentCommand(), a);
  delete a;  // the head and current command move on
  EXPECT_EQ(p.GetFirstCommand(), c);
  EXPECT_EQ(p.GetCurrentCommand(), c);
  delete c;
  EXPECT_EQ(p.GetFirstCommand(), nullptr);
  EXPECT_EQ(p.GetCurrentCommand(), nullptr);
}

TEST(CommandList, CutTakesARunOutAndKeepsProgramPointersValid) {
  CVTXpart_program p;
  CVTXcommand* a = Append(p, new CVTXcommand(&p));
  CVTXcommand* b = Append(p, new CVTXcommand(&p));
  CVTXcommand* c = Append(p, new CVTXcommand(&p));
  CVTXcommand* d = Append(p, new CVTXcommand(&p));
  p.ExecutingCommand = c;
  b->Cut(c);
  EXPECT_EQ(ListOf(p), (std::vector<CVTXcommand*>{a, d}));
  EXPECT_EQ(b->GetPrev(), nullptr);
  EXPECT_EQ(b->GetNext(), c);  // the run keeps its inner links
  EXPECT_EQ(c->GetNext(), nullptr);
  EXPECT_EQ(p.GetCurrentCommand(), d);
  EXPECT_EQ(p.ExecutingCommand, d);
  a->Cut(nullptr);  // the head moves on
  EXPECT_EQ(p.GetFirstCommand(), d);
  delete a;
  delete b;
  delete c;
}

TEST(CommandList, BlockQueries) {
  CVTXpart_program p;
  CVTXcommand* outside = Append(p, new CVTXcommand(&p));
  CVTXcommand* ifc = Append(p, new BlockCommand(&p, 1));
  CVTXcommand* inner = Append(p, new CVTXcommand(&p));
  CVTXcommand* endif = Append(p, new BlockCommand(&p, 2));
  CVTXcommand *s = nullptr, *e = nullptr;
  inner->getBlockCommands(s, e);
  EXPECT_EQ(s, ifc);
  EXPECT_EQ(e, endif);
  outside->getBlockCommands(s, e);
  EXPECT_EQ(s, outside);
  EXPECT_EQ(e, outside);
  EXPECT_EQ(inner->getEndBlockCommand(ifc), endif);
  EXPECT_EQ(inner->getStartBlockCommand(endif), ifc);
  EXPECT_EQ(inner->betweenCommands(ifc, endif), 1);
  EXPECT_EQ(outside->betweenCommands(ifc, endif), 0);
  EXPECT_EQ(endif->betweenCommands(endif, outside), 1);  // the first itself
  EXPECT_EQ(inner->betweenCommands(nullptr, endif), 0);
  p.RemoveCommandRecursively(ifc);
  EXPECT_EQ(ListOf(p), (std::vector<CVTXcommand*>{outside}));
}

namespace {
// A command that a block refuses: the places listed in `refused` do not take it.
class Guarded : public CVTXcommand {
 public:
  explicit Guarded(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return 45; }
};
std::vector<CVTXcommand*> g_refused;
std::vector<unsigned> g_asked;
int g_answer = 0;
}  // namespace

TEST(CommandList, RefusedPlacesAskAndNeverOrphanTheCommand) {
  CCommandServices saved = CommandServices();
  CommandServices().CanInsertHere = [](CVTXcommand* place, CVTXcommand*) {
    for (CVTXcommand* r : g_refused)
      if (r == place) return 0;
    return 1;
  };
  CommandServices().MessageBox = [](CVTXpart_program*, unsigned id, const wchar_t*, unsigned) {
    g_asked.push_back(id);
    return g_answer;
  };
  struct Case { int answer; int refuseLast; int result; int placedAt; std::vector<unsigned> asked; };
  // placedAt: index of the command the new one follows, -1 when not linked.
  const Case cases[] = {
      {2, 0, 1, -1, {637}},        // cancel
      {1, 0, 1, -1, {637}},        // a suppressed box answering OK: refused, not orphaned
      {0, 0, 1, -1, {637}},
      {7, 0, 0, 3, {637}},         // no: appended at the end
      {6, 0, 0, 2, {637}},         // yes: the first accepted place after the current one
      {7, 1, 0, 2, {637}},         // no, the end refuses too: the search
  };
  for (const auto& k : cases) {
    CVTXpart_program p;
    std::vector<CVTXcommand*> cmds;
    for (int i = 0; i < 4; ++i) {
      cmds.push_back(new CVTXcommand(&p));
      cmds.back()->InsertAtEnd(0, 0);
    }
    p.SetCurrentCommand(cmds[0]);
    g_refused = {cmds[0], cmds[1]};
    if (k.refuseLast) g_refused.push_back(cmds[3]);
    g_asked.clear();
    g_answer = k.answer;
    auto* g = new Guarded(&p);
    EXPECT_EQ(g->InsertAtEnd(0, 0), k.result) << k.answer;
    EXPECT_EQ(g_asked, k.asked) << k.answer;
    if (k.placedAt < 0) {
      EXPECT_EQ(g->GetPrev(), nullptr);
      EXPECT_EQ(p.GetCurrentCommand(), cmds[0]);
      delete g;  // still the caller's
    } else {
      EXPECT_EQ(g->GetPrev(), cmds[k.placedAt]) << k.answer;
      EXPECT_EQ(p.GetCurrentCommand(), g);
    }
  }

  // Every place refused: the search runs off the end and says so.
  CVTXpart_program p;
  auto* only = new CVTXcommand(&p);
  only->InsertAtEnd(0, 0);
  g_refused = {only};
  g_asked.clear();
  g_answer = 6;
  auto* g = new Guarded(&p);
  EXPECT_EQ(g->InsertAtEnd(0, 0), 1);
  EXPECT_EQ(g_asked, (std::vector<unsigned>{637, 638}));
  delete g;
  CommandServices() = saved;
}

TEST(CommandList, TheGuidedBarTakesInsertionsOver) {
  CCommandServices saved = CommandServices();
  static int accept = 0;
  static int offered = 0;
  auto& bar = CommandServices().guidedBar;
  bar.Active = [](CVTXpart_program*) { return 1; };
  bar.TakesAll = [](CVTXpart_program*) { return 1; };
  bar.Offer = [](CVTXpart_program*, CVTXcommand*) { ++offered; return accept; };
  CVTXpart_program p;
  auto* refused = new CVTXcommand(&p);
  EXPECT_EQ(refused->InsertAtEnd(0, 0), 1) << "refused by the bar: the caller keeps it";
  EXPECT_EQ(p.GetFirstCommand(), nullptr);
  delete refused;
  accept = 1;
  CVTXcommand taken(&p);  // the bar's now (here: the test's)
  EXPECT_EQ(taken.InsertAtEnd(0, 0), 0);
  EXPECT_EQ(p.GetFirstCommand(), nullptr);
  EXPECT_EQ(offered, 2);
  CommandServices() = saved;
}
