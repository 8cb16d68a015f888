#include <gtest/gtest.h>

#include <QTimer>
#include <set>
#include <vector>

#include "INTERFAC/MachineDriver.h"
#include "INTERFAC/MachineInterface.h"
#include "INTERFAC/VTXinterface.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramEvents.h"
#include "core/program/part_program.h"
#include "exec/ModalSettings.h"
#include "platform/win/TestEventLoop.h"

namespace {

std::vector<CString> g_ran;  // IDs of the commands run, in order

// A request that keeps the completion values it was given.
class CRecordedRequest : public CVTXinterface {
 public:
  CRecordedRequest(CVTXpart_program* p, CVTXcommand* owner, int type, std::vector<double>* thirdValues)
      : CVTXinterface(p, owner, type, WAIT_FOR_COMPLETION), m_third(thirdValues) {}

 protected:
  void OnCompleted() override {
    if (m_third) m_third->push_back(Values()[2]);
  }

 private:
  std::vector<double>* m_third;
};

std::vector<double> g_completions;

// A command that does not move: it only notes that it ran.
class CNote : public CVTXcommand {
 public:
  explicit CNote(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return 195; }
  CString get_id(int, int) override { return Id; }
  int executeprivate(int, int) override {
    g_ran.push_back(Id);
    return 1;
  }
  CString Id;
};

// A motion command: it queues one move that the driver completes later.
class CMove : public CNote {
 public:
  using CNote::CNote;
  int type() override { return 4711; }
  int generates_motion() override { return 1; }
  int executeprivate(int a, int b) override {
    CNote::executeprivate(a, b);
    new CRecordedRequest(GetOwner(), this, REQ_MOVE_ABSOLUTE, &g_completions);
    return 1;
  }
};

// The controller: completes every request after a short delay through the event
// loop, unless it is told to hold them.
class CFakeDriver : public CMachineDriver {
 public:
  void ExecuteRequest(CVTXinterface* r) override {
    types.push_back(r->GetType());
    live.insert(r);
    if (hold) return;
    QTimer::singleShot(2, [this, r] {
      if (live.erase(r)) r->StorePoint(1.0, 2.0, 3.0, 0, 0, 0);
    });
  }
  void RequestWithdrawn(CVTXinterface* r) override { live.erase(r); }
  void WaitEnd() override { ++waitEnds; }
  std::vector<int> types;
  std::set<CVTXinterface*> live;
  int waitEnds = 0;
  bool hold = false;
};

class ExecutionLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEventLoopApplication();
    static const bool once = [] {
      RegisterCommandClass<CNote>(195);
      RegisterCommandClass<CMove>(4711);
      MarkCommandTypeRegistered(195);
      MarkCommandTypeRegistered(4711);
      return true;
    }();
    (void)once;
    g_ran.clear();
    g_completions.clear();
    program = std::make_unique<CVTXpart_program>(L"run.PRG");
    machine = MachineInterfaceOf(program.get(), 1);
    ASSERT_NE(machine, nullptr);
    machine->SetDriver(&driver);
  }
  void TearDown() override {
    program.reset();
  }
  template <class T>
  T* Add(const wchar_t* id) {
    auto* c = new T(program.get());
    c->Id = id;
    c->InsertAtEnd(0, 0);
    program->SetCurrentCommand(c);
    return c;
  }
  bool Ended() { return program->ActiveSettings == program->LearnSettings; }
  std::unique_ptr<CVTXpart_program> program;
  CMachineInterface* machine = nullptr;
  CFakeDriver driver;
};

TEST_F(ExecutionLoopTest, RunsAWholeProgramThroughTheDriverToItsEnd) {
  Add<CNote>(L"N1");
  Add<CMove>(L"M1");
  Add<CNote>(L"N2");
  Add<CMove>(L"M2");
  Add<CNote>(L"N3");
  ASSERT_NE(CModalSettings::StartExecution(program.get(), program->FirstCommand, nullptr, 1, 0), nullptr);
  ASSERT_TRUE(RunEventLoopUntil([&] { return Ended(); }, 10000));
  EXPECT_EQ(g_ran, (std::vector<CString>{L"N1", L"M1", L"N2", L"M2", L"N3"}));
  // Two moves, then the final move to manual mode.
  EXPECT_EQ(driver.types, (std::vector<int>{REQ_MOVE_ABSOLUTE, REQ_MOVE_ABSOLUTE, REQ_GO_MANUAL}));
  EXPECT_EQ(g_completions, (std::vector<double>{3.0, 3.0}));
  EXPECT_EQ(program->ExecutedCommandUids.size(), 5u);
  for (CVTXcommand* c = program->FirstCommand; c; c = c->GetNext()) EXPECT_TRUE(c->GetHasBeenExecuted(1));
  EXPECT_EQ(program->ExecutionWasCancelled, 0);
  EXPECT_EQ(program->ExecuteMode, 0);
}

TEST_F(ExecutionLoopTest, NonMotionCommandsRunInOneTick) {
  for (int i = 0; i < 20; ++i) Add<CNote>(L"N");
  machine->SetDriver(nullptr);  // offline: requests complete as they start
  auto* list = CModalSettings::StartExecution(program.get(), program->FirstCommand, nullptr, 1, 0);
  ASSERT_NE(list, nullptr);
  program->execute_program_loop();
  EXPECT_EQ(g_ran.size(), 20u);
  // The next ticks queue the final move, complete it and end the list.
  for (int tick = 0; tick < 5 && !Ended(); ++tick) program->execute_program_loop();
  EXPECT_TRUE(Ended());
}

TEST_F(ExecutionLoopTest, StepModeRunsAtMostOneCommandPerTick) {
  Add<CNote>(L"N1");
  Add<CMove>(L"M1");
  Add<CNote>(L"N2");
  Add<CNote>(L"N3");
  machine->SetDriver(nullptr);
  auto* list = CModalSettings::StartExecution(program.get(), program->FirstCommand, nullptr, 1, 1);
  ASSERT_NE(list, nullptr);
  size_t before = 0;
  int ticks = 0;
  while (!Ended() && ticks < 40) {
    program->execute_program_loop();
    EXPECT_LE(g_ran.size() - before, 1u) << "tick " << ticks;
    before = g_ran.size();
    ++ticks;
  }
  EXPECT_TRUE(Ended());
  EXPECT_EQ(g_ran, (std::vector<CString>{L"N1", L"M1", L"N2", L"N3"}));
  EXPECT_GE(ticks, 8);
}

TEST_F(ExecutionLoopTest, ABreakpointStopsTheStepping) {
  Add<CNote>(L"N1");
  CNote* stop = Add<CNote>(L"N2");
  Add<CNote>(L"N3");
  stop->sbit(BREAKPOINT, 1);
  machine->SetDriver(nullptr);
  auto* list = CModalSettings::StartExecution(program.get(), program->FirstCommand, nullptr, 1, 1);
  int window = 0;
  list->ExecuteDialog = &window;  // an execution window is open
  for (int tick = 0; tick < 10 && !list->Paused; ++tick) program->execute_program_loop();
  EXPECT_EQ(list->Paused, 1);
  EXPECT_EQ(list->ExecutingCommand, stop);
  EXPECT_EQ(g_ran, (std::vector<CString>{L"N1"}));
  list->Cancel();
  EXPECT_TRUE(Ended());
}

TEST_F(ExecutionLoopTest, CancellingCompletesOutstandingRequestsAsCancelled) {
  Add<CNote>(L"N1");
  Add<CMove>(L"M1");
  Add<CNote>(L"N2");
  driver.hold = true;  // the move never finishes
  auto* list = CModalSettings::StartExecution(program.get(), program->FirstCommand, nullptr, 1, 0);
  ASSERT_TRUE(RunEventLoopUntil([&] { return !driver.live.empty(); }, 5000));
  RunEventLoopFor(120);  // more ticks: the loop waits and runs nothing further
  EXPECT_EQ(g_ran, (std::vector<CString>{L"N1", L"M1"}));
  list->Cancel();
  EXPECT_EQ(g_completions, (std::vector<double>{CANCELLED_MEASUREMENT}));
  EXPECT_TRUE(Ended());
  EXPECT_EQ(program->ExecutionWasCancelled, 1);
  RunEventLoopFor(60);  // the list's timer is gone with it
  EXPECT_EQ(g_ran.size(), 2u);
}

TEST_F(ExecutionLoopTest, AnErrorJumpCancelsAPendingPromptAndDropsTheRest) {
  Add<CNote>(L"N1");
  CNote* comment = Add<CNote>(L"C1");
  CNote* label = Add<CNote>(L"L1");
  Add<CNote>(L"N2");
  machine->SetDriver(&driver);
  driver.hold = true;
  auto* list = CModalSettings::StartExecution(program.get(), program->FirstCommand, nullptr, 1, 0);
  // A prompt of a comment and a move are pending when the error arrives.
  struct CPrompt : CRecordedRequest {
    using CRecordedRequest::CRecordedRequest;
  };
  class CCommentNote : public CNote {
   public:
    using CNote::CNote;
    int type() override { return 170; }
  } fakeComment(program.get());
  auto* prompt = new CRecordedRequest(program.get(), &fakeComment, REQ_PAUSE_PROMPT, &g_completions);
  new CRecordedRequest(program.get(), comment, REQ_MOVE_ABSOLUTE, &g_completions);
  comment->sbit(EXECUTING, 1);
  list->ExecutingCommand = comment;
  list->ErrorLabel[0] = label;
  list->JumpTarget = label;
  program->execute_program_loop();
  EXPECT_EQ(g_completions.front(), CANCELLED_MEASUREMENT);  // the prompt
  EXPECT_FALSE(comment->GetFlags().Intersects(EXECUTING));
  EXPECT_EQ(list->JumpTarget, nullptr);
  EXPECT_EQ(g_ran, (std::vector<CString>{L"L1", L"N2"}));
  delete prompt;  // the dialog's, no longer in the queue
  list->Cancel();
}

// Notes every event; handlers see the execute lists suspended.
class CEventLog : public CProgramEventSink {
 public:
  explicit CEventLog(CVTXpart_program* p) : program(p) {}
  void OnProgramEvent(int event, const CProgramEventArgs& a) override {
    CModalSettingsBase* e = program->ActiveSettings;
    suspended = suspended && e && (e->StateFlags & SUSPENDED);
    if (event == EV_OBJECT_ABOUT_TO_EXECUTE2) about.push_back(a.command->get_id(0, 0));
    if (event == EV_OBJECT_EXECUTED2) executed.push_back(a.command->get_id(0, 0));
  }
  CVTXpart_program* program;
  std::vector<CString> about, executed;
  bool suspended = true;
};

TEST_F(ExecutionLoopTest, AutomationClientsSeeEveryCommandRunAndReported) {
  Add<CNote>(L"N1");
  Add<CMove>(L"M1");
  Add<CNote>(L"N2");
  CEventLog log(program.get());
  program->RegisterAutomationWrapper(&log, 1);
  ASSERT_NE(CModalSettings::StartExecution(program.get(), program->FirstCommand, nullptr, 1, 0), nullptr);
  ASSERT_TRUE(RunEventLoopUntil([&] { return Ended(); }, 10000));
  EXPECT_EQ(log.about, (std::vector<CString>{L"N1", L"M1", L"N2"}));
  EXPECT_EQ(log.executed, (std::vector<CString>{L"N1", L"M1", L"N2"}));
  EXPECT_TRUE(log.suspended);
  EXPECT_EQ(program->ActiveSettings->StateFlags & SUSPENDED, 0u);  // restored afterwards
  program->RegisterAutomationWrapper(&log, 0);
  EXPECT_TRUE(program->AutomationWrappers.empty());
}

}  // namespace
