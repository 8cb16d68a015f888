// The I++ server's command lists in the execution loop: commands run in order while
// the server runs, wait for a busy predecessor, and leave the list once finished.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/program/tests/TestCommands.h"
#include "core/settings/Terminal.h"

namespace {

int gRuns = 0;

// An I++ command; the list deletes it once it has finished.
class CIpp : public testcmd::CValue {
 public:
  CIpp(CVTXpart_program* p, int kind, int ready) : CValue(p), Kind(kind), Ready(ready) {}
  int type() override { return Kind; }
  int is_ready() override { return Ready; }
  int executeprivate(int, int) override {
    ++gRuns;
    return 1;
  }
  int Kind, Ready;
};

class IppListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testcmd::RegisterAll();  // only types of the command table run
    gRuns = 0;
    p.IppRunning = 1;
    list.ExecuteMode = 1;
    p.ActiveSettings = &list;
  }
  void TearDown() override {
    for (CVTXcommand* c = list.IppHead; c;) {
      CVTXcommand* next = c->GetNext();
      c->SetNextLink(nullptr);
      c->SetPrevLink(nullptr);
      delete c;
      c = next;
    }
    p.ActiveSettings = nullptr;
  }
  // Links the commands into the list's I++ list, in order.
  void Link(std::initializer_list<CVTXcommand*> commands) {
    CVTXcommand* before = nullptr;
    for (CVTXcommand* c : commands) {
      c->SetPrevLink(before);
      if (before) before->SetNextLink(c);
      else list.IppHead = c;
      before = c;
    }
    list.IppTail = before;
  }
  CVTXpart_program p;
  CModalSettingsBase list{&p};
};

TEST_F(IppListTest, CommandsRunInOrderAndFinishedOnesLeaveTheList) {
  Link({new CIpp(&p, 195, 1), new CIpp(&p, 195, 1), new CIpp(&p, 195, 1)});
  p.execute_program_loop();
  EXPECT_EQ(gRuns, 3);
  EXPECT_EQ(list.IppHead, nullptr);
  EXPECT_EQ(list.IppCursor, nullptr);
  gRuns = 0;
  list.ExecutingCommand = nullptr;
  p.IppRunning = 0;  // without the server the lists stay untouched
  Link({new CIpp(&p, 195, 1)});
  p.execute_program_loop();
  EXPECT_EQ(gRuns, 0);
  EXPECT_NE(list.IppHead, nullptr);
}

TEST_F(IppListTest, ACommandWaitsForABusyPredecessor) {
  struct Case {
    int beforeType;
    bool beforeBusy;
    int ready;
    bool runs;
  };
  const Case kCases[] = {
      {195, true, 1, false},
      {61, true, 1, true},    // a LOAD PROBE still busy does not hold a ready command
      {195, false, 1, true},
      {195, true, 0, false},
      {195, false, 0, true},  // not ready, but nothing before it is busy
  };
  for (const Case& c : kCases) {
    gRuns = 0;
    auto* before = new CIpp(&p, c.beforeType, 1);
    before->SetHasBeenExecuted(1, 1);
    before->sbit(EXECUTING, c.beforeBusy ? 1 : 0);
    auto* command = new CIpp(&p, 195, c.ready);
    Link({before, command});
    list.IppCursor = nullptr;
    p.execute_program_loop();
    EXPECT_EQ(gRuns, c.runs ? 1 : 0) << c.beforeType << c.beforeBusy << c.ready;
    // A busy head stays, with what follows it.
    EXPECT_EQ(list.IppHead, c.beforeBusy ? before : nullptr) << c.beforeType << c.beforeBusy << c.ready;
    if (c.beforeBusy) before->sbit(EXECUTING, 0);
    TearDown();
    p.ActiveSettings = &list;
    list.IppHead = list.IppTail = list.IppCursor = nullptr;
    list.ExecutingCommand = nullptr;
  }
}

TEST_F(IppListTest, TheMSDebugCategoryTracesEachCommandTheWalkTakes) {
  static std::vector<std::wstring> lines;
  lines.clear();
  CProgramServices saved = ProgramServices();
  ProgramServices().Trace = [](const wchar_t* text) { lines.push_back(text); };
  const unsigned savedBits = global_DebugBit;
  p.IppRunning = 0;
  auto* c = new testcmd::CValue(&p);
  c->Id = L"V1";
  c->InsertAtEnd(0, 0);
  for (unsigned bits : {0u, 16u}) {
    lines.clear();
    global_DebugBit = bits;
    list.ExecutingCommand = c;
    c->SetHasBeenExecuted(1, 0);
    p.execute_program_loop();
    bool named = false, kind = false;
    for (const std::wstring& l : lines) {
      named = named || (l.find(L"MSDEBUG:exec:") == 0 && l.find(L"id=V1") != std::wstring::npos &&
                        l.find(L"id=NONE") != std::wstring::npos);
      kind = kind || l.find(L"doesnt generate motion") != std::wstring::npos;
    }
    EXPECT_EQ(named, bits != 0) << bits;
    EXPECT_EQ(kind, bits != 0) << bits;
  }
  global_DebugBit = savedBits;
  ProgramServices() = saved;
  list.ExecutingCommand = nullptr;
}

}  // namespace
