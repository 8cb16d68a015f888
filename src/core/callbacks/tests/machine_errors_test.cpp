#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/callbacks/HitReports.h"
#include "core/callbacks/MachineErrors.h"
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/program/part_program.h"

namespace {

// Which handlers are present and take the error, and what they saw.
struct World {
  bool slave = false, ipp = false, scan = false, script = false, onError = false, window = false;
  CVTXcommand* owner = nullptr;
  int missedStep = -99999, unexpectedStep = -99998;
  std::vector<std::string> calls;
  std::vector<std::wstring> relayed;
  int reenteredStep = 0;
  CVTXcommand* skipTarget = nullptr;
  int events = 0;
  int exits = 0;
};
World* g = nullptr;

class FakeDialog : public CErrorDialogView {
 public:
  explicit FakeDialog(const CString& text) : m_text(text) {}
  CString GetText() override { return m_text; }
  void SetText(const CString& text) override { m_text = text; }
  void PostOk() override { ++posted; }
  void RunModal() override {
    shown.push_back(m_text);
    if (onModal) onModal();  // errors arriving while the dialog is open
    finalText = m_text;
  }
  bool ShutDownRequested() override { return shutDown; }
  CString m_text;
  static inline int posted = 0;
  static inline bool shutDown = false;
  static inline std::vector<CString> shown;
  static inline CString finalText;
  static inline void (*onModal)() = nullptr;
};

class MachineErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g = &world;
    FakeDialog::posted = 0;
    FakeDialog::shutDown = false;
    FakeDialog::shown.clear();
    FakeDialog::onModal = nullptr;
    savedHits = HitReportServices();
    CMachineErrorRouting& r = MachineErrorRouting();
    r = CMachineErrorRouting();
    HitReportServices().ProgramOfMachine = [](CMachineInterface*) { return static_cast<CVTXpart_program*>(nullptr); };
    r.MachineInManual = [](CMachineInterface*) { return 0; };
    HitReportServices().IsSlaveStation = [](CVTXpart_program*) { return g->slave; };
    HitReportServices().SendArmRelayLine = [](CMachineInterface*, const CString& l) { g->relayed.push_back(l.GetString()); };
    HitReportServices().IppDrivesProgram = [](CVTXpart_program*) { return g->ipp; };
    r.IppReportMachineError = [](const CString&, int) { g->calls.push_back("ipp"); };
    r.RecoveringScanTakes = [](CVTXpart_program*, int) {
      if (g->scan) g->calls.push_back("scan");
      return g->scan;
    };
    r.ActiveRequestOwner = [](CVTXpart_program*, CVTXcommand** o, int* m, int* u) {
      *o = g->owner;
      *m = g->missedStep;
      *u = g->unexpectedStep;
      return g->owner != nullptr;
    };
    r.ReenterRequestOwner = [](CVTXpart_program*, CVTXcommand*, int step) {
      g->calls.push_back("owner");
      g->reenteredStep = step;
    };
    r.CatchScriptMotionError = [](CVTXpart_program*) {
      if (g->script) g->calls.push_back("script");
      return g->script ? 1 : 0;
    };
    r.SetErrorSkipTarget = [](CVTXpart_program*, CVTXcommand* t) {
      g->calls.push_back("tracker");
      g->skipTarget = t;
    };
    r.ApplyOnError = [](CVTXpart_program*, int) {
      if (g->onError) g->calls.push_back("onerror");
      return g->onError;
    };
    r.ShowInExecutionWindow = [](CVTXpart_program*, const CString&) {
      if (g->window) g->calls.push_back("window");
      return g->window;
    };
    r.CreateErrorDialog = [](const CString& t) -> CErrorDialogView* {
      g->calls.push_back("dialog");
      return new FakeDialog(t);
    };
    r.RequestProgramExit = [] { ++g->exits; };
    r.SendErrorEvents = [](CMachineInterface*, const CString&, int) { ++g->events; };
  }
  void TearDown() override {
    MachineErrorRouting() = CMachineErrorRouting();
    HitReportServices() = savedHits;
  }
  World world;
  CHitReportServices savedHits;
};

}  // namespace

TEST_F(MachineErrorsTest, HandlersAreAskedInOrder) {
  CVTXpart_program program;
  CVTXcommand owner(&program);
  struct Case {
    const char* name;
    int kind;
    bool slave, ipp, scan, ownerSteps, script, onError;
    const char* first;  // the handler that takes the error
    int result;
  };
  const Case cases[] = {
      {"slave relays", 2, true, true, true, true, true, true, "", 0},
      {"ipp client", 2, false, true, true, true, true, true, "ipp", 0},
      {"recovering scan", 2, false, false, true, true, true, true, "scan", 2},
      {"owner command", 2, false, false, false, true, true, true, "owner", 2},
      {"script handler", 1, false, false, false, false, true, true, "script", 1},
      {"on error", 1, false, false, false, false, false, true, "onerror", 1},
      {"operator", 1, false, false, false, false, false, false, "dialog", 0},
      {"plain error skips to the operator", 0, false, false, true, true, true, true, "dialog", 0},
  };
  for (const auto& c : cases) {
    world = World();
    world.slave = c.slave;
    world.ipp = c.ipp;
    world.scan = c.scan;
    world.script = c.script;
    world.onError = c.onError;
    if (c.ownerSteps) {
      world.owner = &owner;
      world.missedStep = 7;
      world.unexpectedStep = 8;
    }
    EXPECT_EQ(show_error(nullptr, L"collision", c.kind, 0), c.result) << c.name;
    if (*c.first) {
      ASSERT_FALSE(world.calls.empty()) << c.name;
      EXPECT_EQ(world.calls.front(), c.first) << c.name;
    } else {
      EXPECT_TRUE(world.calls.empty()) << c.name;
    }
  }
}

TEST_F(MachineErrorsTest, OwnerIsReenteredOnlyForTheKindWhoseStepIsSet) {
  CVTXpart_program program;
  CVTXcommand owner(&program);
  world.owner = &owner;
  world.unexpectedStep = 12;  // missed-hit step stays -99999
  EXPECT_EQ(show_error(nullptr, L"missed", 2, 0), 0);
  EXPECT_EQ(world.reenteredStep, 0);
  EXPECT_EQ(show_error(nullptr, L"touched", 1, 0), 1);
  EXPECT_EQ(world.reenteredStep, 12);
}

TEST_F(MachineErrorsTest, SlaveRelaysOneLineEvenForMultiLineTexts) {
  world.slave = true;
  EXPECT_EQ(show_error(nullptr, L"axis X\nlimit \\ reached", 1, 0), 0);
  ASSERT_EQ(world.relayed.size(), 1u);
  EXPECT_EQ(world.relayed[0], L"ERR1,0,axis X\\nlimit \\\\ reached\n");
  EXPECT_EQ(world.events, 0);
  const std::wstring& line = world.relayed[0];
  EXPECT_EQ(line.find(L'\n'), line.size() - 1);
  // The master decodes the text after "ERR%d,%d,".
  EXPECT_EQ(DecodeRelayText(CString(line.substr(7, line.size() - 8).c_str())), CString(L"axis X\nlimit \\ reached"));
}

TEST_F(MachineErrorsTest, TrackerTakesTheErrorUnlessOnErrorIsSet) {
  CVTXpart_program program;
  auto* tracker = new CVTXcommand(&program);
  ASSERT_EQ(tracker->InsertAtEnd(0, 0), 0);
  tracker->sbit(COMMAND_TRACKS_ERRORS, 1);
  world.owner = tracker;
  EXPECT_EQ(show_error(nullptr, L"missed", 2, 0), 2);
  EXPECT_EQ(world.skipTarget, tracker);
  EXPECT_TRUE(tracker->GetFlags().Intersects(COMMAND_MISSED_HIT));
  EXPECT_FALSE(tracker->GetFlags().Intersects(COMMAND_TRACKS_ERRORS));
  EXPECT_EQ(world.calls, (std::vector<std::string>{"tracker"}));
  EXPECT_EQ(world.events, 0);  // taken by the tracker: no event

  world = World();
  world.owner = tracker;
  world.onError = true;
  tracker->sbit(COMMAND_TRACKS_ERRORS, 1);
  EXPECT_EQ(show_error(nullptr, L"missed", 2, 0), 2);
  EXPECT_EQ(world.calls, (std::vector<std::string>{"tracker", "onerror"}));
  EXPECT_EQ(world.events, 1);
}

TEST_F(MachineErrorsTest, TrackerSkipRunsForwardOverOwnedCommands) {
  CVTXpart_program program;
  auto* tracker = new CVTXcommand(&program);
  auto* owned1 = new CVTXcommand(&program);
  auto* owned2 = new CVTXcommand(&program);
  for (CVTXcommand* c : {tracker, owned1, owned2}) ASSERT_EQ(c->InsertAtEnd(0, 0), 0);
  for (CVTXcommand* c : {tracker, owned1, owned2}) c->sbit(SBL_OWNED, 1);
  tracker->sbit(EXECUTING, 1);
  tracker->sbit(COMMAND_TRACKS_ERRORS, 1);
  world.owner = tracker;
  // The last owned command carries no tracking flag, so the operator sees the error.
  EXPECT_EQ(show_error(nullptr, L"touched", 1, 0), 0);
  EXPECT_EQ(world.skipTarget, owned2);
  EXPECT_FALSE(tracker->GetFlags().Intersects(EXECUTING));
  EXPECT_TRUE(tracker->GetFlags().Intersects(COMMAND_UNEXPECTED_HIT));
  EXPECT_EQ(world.calls, (std::vector<std::string>{"tracker", "dialog"}));
}

TEST_F(MachineErrorsTest, OpenDialogMergesAndAutoCancelClosesItOnce) {
  FakeDialog::onModal = [] {
    show_error(nullptr, L"line one\n", 0, 0);       // present already: unchanged
    show_error(nullptr, L"line two\n", 0, 0);       // appended
    show_error(nullptr, L"auto_canceled_error", 0, 0);
    show_error(nullptr, L"AUTO_CANCELED_ERROR", 0, 0);
  };
  EXPECT_EQ(show_error(nullptr, L"line one\n", 0, 0), 0);
  EXPECT_EQ(world.calls, (std::vector<std::string>{"dialog"}));  // never a second dialog
  EXPECT_EQ(FakeDialog::finalText, CString(L"line one\n\nline two\n"));
  EXPECT_EQ(FakeDialog::posted, 1);
  EXPECT_EQ(world.events, 5);
  EXPECT_EQ(world.exits, 0);
}

TEST_F(MachineErrorsTest, ShutDownButtonEndsThisProgramOnly) {
  FakeDialog::shutDown = true;
  show_error(nullptr, L"fatal", 0, 0);
  EXPECT_EQ(world.exits, 1);
}

TEST_F(MachineErrorsTest, ExecutionWindowTakesTheTextAndSuppressionStillSendsEvents) {
  world.window = true;
  EXPECT_EQ(show_error(nullptr, L"x", 1, 0), 0);
  EXPECT_EQ(world.calls, (std::vector<std::string>{"window"}));
  world = World();
  global_error_dialog_disabled = 1;
  EXPECT_EQ(show_error(nullptr, L"x", 0, 0), 0);
  global_error_dialog_disabled = 0;
  EXPECT_TRUE(world.calls.empty());
  EXPECT_EQ(world.events, 1);
}

TEST(ErrorText, MergeAddsTheWholeTextAtTheFirstNewLine) {
  struct Case { const wchar_t* shown; const wchar_t* text; const wchar_t* merged; };
  const Case cases[] = {
      {L"a\nb\n", L"a\nb\n", L"a\nb\n"},
      {L"a\nb\n", L"a\nc", L"a\nb\n\na\nc"},
      {L"a\n", L"", L"a\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(MergeErrorText(c.shown, c.text), CString(c.merged)) << c.text;
}
