#include "core/helpers/MessageBox.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "core/command/command.h"
#include "core/helpers/DriverMessages.h"
#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"

namespace {

// The program state and the operator the policy sees, answering through the
// registered presentation.
struct Desk {
  int undo = 0, busy = 0, executing = 0, quiet = 0, nesting = 0, suspend = 0, waiting = 0, arm = 1;
  int mainWindow = 1, presented = 0, plain = 0, notified = 0;
  int operatorAnswer = IDYES;
  UINT shownType = 0;
  std::vector<int> armSwitches;
  std::vector<CString> traces;
  std::map<UINT, std::pair<DWORD, DWORD>> remembered;
  int nestingSeen = -1, suspendSeen = -1;
};
Desk* g_d = nullptr;

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_d = &d_;
    savedS_ = MessageBoxServices();
    savedH_ = HelperServices();
    savedD_ = DriverServices();
    auto& s = MessageBoxServices();
    s.UndoRunning = [](CVTXpart_program*) { return g_d->undo; };
    s.FieldExpressionsBusy = [](CVTXpart_program*) { return g_d->busy; };
    DriverServices().Executing = [](CVTXpart_program*) { return g_d->executing; };
    s.QuietOperation = [](CVTXpart_program*) { return g_d->quiet; };
    s.NestingCount = [](CVTXpart_program*) { return &g_d->nesting; };
    s.UndoSuspendWord = [](CVTXpart_program*) { return &g_d->suspend; };
    s.SettingsArm = [](CVTXpart_program*) { return g_d->arm; };
    s.SetActiveArm = [](CVTXpart_program*, int arm, int tag) { g_d->armSwitches.push_back(arm * 100 + tag); };
    s.SetWaitingForOperator = [](CVTXpart_program*, int on) { g_d->waiting = on; };
    s.WaitingForOperator = [](CVTXpart_program*) { return g_d->waiting; };
    s.MainWindowExists = [] { return g_d->mainWindow; };
    s.AutomationNotify = [](CVTXpart_program*, HWND, LPCWSTR, int, int, int, int) { ++g_d->notified; };
    s.LookupChoice = [](UINT id, DWORD* r, DWORD* t) {
      auto it = g_d->remembered.find(id);
      if (it == g_d->remembered.end()) return false;
      *r = it->second.first;
      *t = it->second.second;
      return true;
    };
    s.MayRemember = [](UINT id) { return id != 0; };
    s.StoreChoice = [](UINT id, DWORD r, DWORD t) { g_d->remembered[id] = {r, t}; };
    s.Present = [](HWND, LPCWSTR, LPCWSTR, UINT type, CVTXpart_program*, CWnd*, UINT, UINT, UINT) {
      ++g_d->presented;
      g_d->shownType = type;
      g_d->nestingSeen = g_d->nesting;
      g_d->suspendSeen = g_d->suspend;
      return g_d->operatorAnswer;
    };
    s.PresentPlain = [](LPCWSTR, LPCWSTR, UINT type) {
      ++g_d->plain;
      g_d->shownType = type;
      return g_d->operatorAnswer;
    };
    HelperServices().DebugPrint = [](LPCWSTR t) { g_d->traces.push_back(t); };
    global_automated = 0;
    global_RemotePanelMode = 0;
  }
  void TearDown() override {
    MessageBoxServices() = savedS_;
    HelperServices() = savedH_;
    DriverServices() = savedD_;
    global_automated = 0;
    global_RemotePanelMode = 0;
    g_d = nullptr;
  }
  CVTXpart_program program_;
  Desk d_;
  CMessageBoxServices savedS_;
  CHelperServices savedH_;
  CDriverServices savedD_;
};

TEST(MessageBoxAnswers, DefaultOfEachAnswerSet) {
  struct Case { UINT type; int def; int answer; };
  const Case cases[] = {
      {MB_YESNO, 0, IDYES}, {MB_YESNO, IDNO, IDNO}, {MB_YESNO, IDCANCEL, IDYES},
      {MB_OK, IDCANCEL, IDOK}, {MB_OK, IDOK, IDOK}, {0xF, IDNO, IDOK},
      {MB_RETRYCANCEL, IDOK, IDRETRY}, {MB_RETRYCANCEL, IDCANCEL, IDCANCEL},
      {MB_OKCANCEL, IDCANCEL, IDCANCEL}, {MB_ABORTRETRYIGNORE, IDIGNORE, IDIGNORE},
      {MB_YESNOCANCEL, IDCANCEL, IDCANCEL}, {MB_YESNOCANCEL | MB_ICONQUESTION, 3, IDYES},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageBoxDefaultAnswer(c.type, c.def), c.answer) << c.type << "/" << c.def;
}

TEST_F(MessageBoxTest, SuppressedBoxesAnswerTheDefault) {
  struct Case { int undo, busy, automated, remote, quiet, executing; int def; int answer; const wchar_t* trace; };
  const Case cases[] = {
      {1, 0, 0, 0, 0, 0, 0, IDYES, L"UNDO: Message not displayed because undo is occurring\n"},
      {1, 0, 0, 0, 0, 0, IDNO, IDNO, L"UNDO: Message not displayed because undo is occurring\n"},
      {0, 1, 0, 0, 0, 0, IDNO, 0, nullptr},
      {0, 0, 0x41, 0, 0, 0, IDNO, IDNO, L"AUTOMATION: Message not displayed because of automation settings, flag=65\n"},
      {0, 0, 0, 1, 1, 0, 0, IDYES, L"REMOTEPANEL: Message not displayed for remote panel\n"},
  };
  for (const auto& c : cases) {
    d_.undo = c.undo;
    d_.busy = c.busy;
    d_.quiet = c.quiet;
    d_.executing = c.executing;
    global_automated = c.automated;
    global_RemotePanelMode = c.remote;
    d_.traces.clear();
    EXPECT_EQ(VTXMessageBox(&program_, L"Q?", MB_YESNO, nullptr, 0u, c.def), c.answer);
    EXPECT_EQ(d_.presented, 0);
    if (c.trace) {
      ASSERT_EQ(d_.traces.size(), 1u);
      EXPECT_EQ(d_.traces[0], CString(c.trace));
    }
  }
}

TEST_F(MessageBoxTest, HiddenAutomationStillShowsDuringExecutionOrWhenDialogsAreNotSkipped) {
  global_automated = AUTOMATION_FLAG_HIDDEN;
  d_.executing = 1;
  d_.operatorAnswer = IDNO;
  EXPECT_EQ(VTXMessageBox(&program_, L"Q?", MB_YESNO), IDNO);
  d_.executing = 0;
  global_automated = AUTOMATION_FLAG_HIDDEN | AUTOMATION_FLAG_OPEN_DIALOG_SKIP;
  EXPECT_EQ(VTXMessageBox(&program_, L"Q?", MB_YESNO), IDNO);
  EXPECT_EQ(d_.presented, 2);
}

TEST_F(MessageBoxTest, ShownBoxHoldsTheProgramStateAndRestoresIt) {
  d_.executing = 1;
  d_.arm = 2;
  d_.suspend = 0;
  d_.operatorAnswer = IDNO;
  EXPECT_EQ(VTXMessageBox(&program_, L"Q?", MB_YESNO, nullptr, 0u, IDNO), IDNO);
  EXPECT_EQ(d_.shownType & MB_DEFBUTTON2, static_cast<UINT>(MB_DEFBUTTON2));  // default No
  EXPECT_EQ(d_.nestingSeen, 1);
  EXPECT_EQ(d_.suspendSeen, 1);
  EXPECT_EQ(d_.nesting, 0);
  EXPECT_EQ(d_.suspend, 0);
  EXPECT_EQ(d_.waiting, 0);
  EXPECT_EQ(d_.armSwitches, (std::vector<int>{189, 290}));
  EXPECT_EQ(d_.notified, 1);
}

TEST_F(MessageBoxTest, RememberedChoicesAnswerWithoutShowing) {
  d_.operatorAnswer = IDNO | MB_DONT_ASK_AGAIN;
  EXPECT_EQ(VTXMessageBox(&program_, L"Again?", MB_YESNO, nullptr, 4711u), IDNO);
  EXPECT_EQ(d_.shownType & MB_DONT_ASK_AGAIN, static_cast<UINT>(MB_DONT_ASK_AGAIN));
  EXPECT_EQ(d_.presented, 1);
  d_.operatorAnswer = IDYES;
  EXPECT_EQ(VTXMessageBox(&program_, L"Again?", MB_YESNO, nullptr, 4711u), IDNO);
  EXPECT_EQ(d_.presented, 1);
  EXPECT_EQ(d_.traces.back().Left(15), CString(L"MSGBOX IGNORED:"));
  EXPECT_EQ(d_.nesting, 0);
  // An OK box offers "do not tell again"; message 0 offers neither.
  VTXMessageBox(&program_, L"Note", MB_OK, nullptr, 12u);
  EXPECT_EQ(d_.shownType & (MB_DONT_ASK_AGAIN | MB_DONT_TELL_AGAIN), static_cast<UINT>(MB_DONT_TELL_AGAIN));
  VTXMessageBox(&program_, L"Note", MB_OK | MB_DONT_ASK_AGAIN, nullptr, 0u);
  EXPECT_EQ(d_.shownType & (MB_DONT_ASK_AGAIN | MB_DONT_TELL_AGAIN), 0u);
}

TEST_F(MessageBoxTest, WithoutMainWindowAPlainBoxAnswers) {
  d_.mainWindow = 0;
  d_.operatorAnswer = IDRETRY;
  EXPECT_EQ(VTXMessageBox(&program_, L"Disk?", MB_RETRYCANCEL), IDRETRY);
  EXPECT_EQ(d_.plain, 1);
  EXPECT_EQ(d_.presented, 0);
  VTXMessageBox(&program_, L"Q?", MB_YESNO, nullptr, 0u, IDNO);
  EXPECT_EQ(d_.shownType & MB_DEFBUTTON2, static_cast<UINT>(MB_DEFBUTTON2));
  EXPECT_EQ(d_.notified, 2);
}

// A feature and a dimension that uses it.
class UserCommand : public CVTXcommand {
 public:
  UserCommand(CVTXpart_program* p, CVTXcommand* target) : CVTXcommand(p), m_target(target) {}
  int use_pointer(CVTXcommand* c) override { return c && c == m_target; }
  void replace_ptr(CVTXcommand* o, CVTXcommand* n, int) override {
    if (o == m_target) m_target = n;
  }
  CVTXcommand* m_target;
};

TEST_F(MessageBoxTest, ConfirmRemovalOfTheLearnedFeature) {
  auto* feature = new CVTXcommand(&program_);
  feature->InsertAtEnd(0, 0);
  auto* dimension = new UserCommand(&program_, feature);
  dimension->InsertAtEnd(0, 0);
  static CVTXcommand* learned = nullptr;
  learned = feature;
  MessageBoxServices().LearnedFeature = [](CVTXpart_program*) { return learned; };
  struct Case { int answer; int result; bool keepsReference; };
  const Case cases[] = {{IDCANCEL, 2, true}, {IDYES, 1, true}, {IDNO, 0, false}};
  for (const auto& c : cases) {
    dimension->m_target = feature;
    d_.operatorAnswer = c.answer;
    EXPECT_EQ(ConfirmRemoveLearnedFeature(&program_), c.result);
    EXPECT_EQ(dimension->m_target == feature, c.keepsReference) << c.answer;
  }
}

}  // namespace
