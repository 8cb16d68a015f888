#include "core/helpers/DriverMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/helpers/HelperServices.h"
#include "core/helpers/MachineMappingState.h"
#include "platform/win/CWnd.h"
#include "platform/win/Messages.h"
#include "platform/win/TestEventLoop.h"
#include "platform/win/WindowApi.h"
#include "core/helpers/MachineKinds.h"

namespace {

// A machine that records its relay lines.
class RelayMachine : public CMachineMappingState {
 public:
  void SendArmRelayLine(LPCWSTR line) override { lines.push_back(line); }
  std::vector<CString> lines;
};

struct World {
  CWnd exec, dialog, view, frame;
  std::set<std::pair<HWND, int>> enabled, present, focused;
  std::vector<CString> errors, status, traces;
  HWND active = nullptr;
  int executing = 0, multiArm = 0, activeArm = 1, switchedTo = 0, haveExec = 1;
};
World* g_w = nullptr;

class DriverMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEventLoopApplication();
    g_w = &w_;
    for (CWnd* wnd : {&w_.exec, &w_.dialog, &w_.view, &w_.frame})
      ASSERT_TRUE(wnd->CreateEx(0, L"W", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, 0));
    savedD_ = DriverServices();
    savedH_ = HelperServices();
    // The program here is a stand-in address, so no real provider may read it: the
    // table starts empty and holds only this test's fakes.
    auto& d = DriverServices();
    d = CDriverServices{};
    d.ExecutionWindow = [](CVTXpart_program*, int arm) {
      return g_w->haveExec && arm <= 1 ? g_w->exec.GetSafeHwnd() : HWND(nullptr);
    };
    d.AddExecutionError = [](CVTXpart_program*, LPCWSTR t) { g_w->errors.push_back(t); };
    d.StatusMessage = [](LPCWSTR t) { g_w->status.push_back(t); };
    d.ActiveWindow = [] { return g_w->active; };
    d.ItemEnabled = [](HWND h, int id) { return int(g_w->enabled.count({h, id})); };
    d.ItemPresent = [](HWND h, int id) { return int(g_w->present.count({h, id}) || g_w->enabled.count({h, id})); };
    d.ItemHasFocus = [](HWND h, int id) { return int(g_w->focused.count({h, id})); };
    d.IsDialog = [](HWND h) { return int(h == g_w->dialog.GetSafeHwnd()); };
    d.DocumentView = [](CVTXpart_program*) { return g_w->view.GetSafeHwnd(); };
    d.MainFrame = [] { return g_w->frame.GetSafeHwnd(); };
    d.Executing = [](CVTXpart_program*) { return g_w->executing; };
    d.ManualMode = [](CVTXpart_program*) { return 0; };  // the program is a stand-in
    d.MultiArmMode = [](CVTXpart_program*) { return g_w->multiArm; };
    d.ActiveArm = [](CVTXpart_program*) { return g_w->activeArm; };
    d.SwitchToArm = [](CVTXpart_program*, int arm) { g_w->switchedTo = arm; };
    HelperServices().DebugPrint = [](LPCWSTR t) { g_w->traces.push_back(t); };
    machine_.MappingProgram = reinterpret_cast<CVTXpart_program*>(&dummy_);
    Drain();
  }
  void TearDown() override {
    DriverServices() = savedD_;
    HelperServices() = savedH_;
    Drain();
    g_w = nullptr;
  }
  // The WM_COMMAND ids posted to a window since the last call.
  std::vector<int> Posted(CWnd& wnd) {
    std::vector<int> ids;
    MSG msg;
    while (PeekMessage(&msg, wnd.GetSafeHwnd(), 0, 0, PM_REMOVE))
      if (msg.message == WM_COMMAND) ids.push_back(int(LOWORD(msg.wParam)));
    return ids;
  }
  void Drain() {
    for (CWnd* wnd : {&w_.exec, &w_.dialog, &w_.view, &w_.frame}) Posted(*wnd);
  }
  World w_;
  CDriverServices savedD_;
  CHelperServices savedH_;
  RelayMachine machine_;
  int dummy_ = 0;
};

TEST_F(DriverMessagesTest, RemoteSlaveRelaysOnly) {
  machine_.RemoteSlave = 1;
  send_command(&machine_, VTX_CODE_DONE, 0, 1);
  send_message(&machine_, L"probe hit", 1, 0);
  ASSERT_EQ(machine_.lines.size(), 2u);
  EXPECT_EQ(machine_.lines[0], CString(L"KEY4030\n"));
  EXPECT_EQ(machine_.lines[1], CString(L"MSG1,0,probe hit\n"));
  EXPECT_TRUE(Posted(w_.exec).empty());
  EXPECT_TRUE(w_.errors.empty());
}

TEST_F(DriverMessagesTest, MessagesGoToTheErrorListOrTheStatusBar) {
  send_message(&machine_, L"crash", 1, 0);    // DCC error with an execution window
  send_message(&machine_, L"manual", 1, 1);   // manual mode: status bar
  send_message(&machine_, CString(L"note"), 0, 0);
  EXPECT_EQ(w_.errors, std::vector<CString>{L"crash"});
  EXPECT_EQ(w_.status, (std::vector<CString>{L"manual", L"note"}));
  EXPECT_EQ(w_.traces.front(), CString(L"SENDMESSAGE: str=crash\n"));
}

TEST_F(DriverMessagesTest, DonePressesTheWaitingButtonInOrder) {
  HWND d = w_.dialog.GetSafeHwnd();
  w_.active = d;
  struct Case { std::vector<std::pair<int, int>> enabled; int focusYes; int expected; };
  const Case cases[] = {
      {{{1808, 1}, {IDYES, 1}, {IDOK, 1}}, 1, 1808},
      {{{IDYES, 1}, {IDNO, 1}}, 1, IDYES},
      {{{IDYES, 1}, {IDNO, 1}}, 0, IDNO},
      {{{IDOK, 1}}, 0, IDOK},
  };
  for (const auto& c : cases) {
    w_.enabled.clear();
    w_.focused.clear();
    for (auto [id, on] : c.enabled)
      if (on) w_.enabled.insert({d, id});
    if (c.focusYes) w_.focused.insert({d, IDYES});
    send_command(&machine_, VTX_CODE_DONE, 0, 1);
    EXPECT_EQ(Posted(w_.dialog), std::vector<int>{c.expected});
  }
  // Nothing to press in the active window: the execution window is told to stop.
  w_.active = nullptr;
  send_command(&machine_, VTX_CODE_DONE, 0, 1);
  EXPECT_EQ(Posted(w_.exec), std::vector<int>{VTX_CODE_STOP});
  // Without an execution window the document view takes the Done.
  w_.haveExec = 0;
  send_command(&machine_, VTX_CODE_DONE, 0, 1);
  EXPECT_EQ(Posted(w_.view), std::vector<int>{VTX_CODE_DONE});
}

TEST_F(DriverMessagesTest, DroppedCodes) {
  machine_.m_InExecuteNowCount = 1;
  send_command(&machine_, VTX_CODE_CONTINUE, 0, 1);
  EXPECT_TRUE(Posted(w_.exec).empty());
  EXPECT_EQ(w_.traces.back(), CString(L"SENDCOMMAND: Ignored due to m_InExecuteNowCount\n"));
  machine_.m_InExecuteNowCount = 0;
  send_command(&machine_, 4242, 0, 1);  // unknown code
  EXPECT_TRUE(Posted(w_.exec).empty());
  send_command(&machine_, VTX_CODE_CONTINUE, 0, 1);
  EXPECT_EQ(Posted(w_.exec), std::vector<int>{VTX_CODE_CONTINUE});
}

TEST_F(DriverMessagesTest, KeysOfTheOtherArmSwitchArms) {
  w_.multiArm = 1;
  w_.activeArm = 1;
  machine_.ArmNumber = 2;
  send_command(&machine_, VTX_CODE_CONTINUE, 0, -1);
  EXPECT_EQ(w_.switchedTo, 2);
  EXPECT_EQ(Posted(w_.exec), std::vector<int>{VTX_CODE_CONTINUE});
}

TEST_F(DriverMessagesTest, TableActivation) {
  machine_.RotabMode = 1 | 4;  // one table
  send_command(&machine_, VTX_CODE_ROTAB2, 0, 1);
  EXPECT_EQ(machine_.RotabMode, 1 | 4);
  machine_.RotabMode = 2 | 4;  // two tables, the first active
  send_command(&machine_, VTX_CODE_ROTAB2, 0, 1);
  EXPECT_EQ(machine_.RotabMode, 2 | 8);
  send_command(&machine_, VTX_CODE_ROTAB1, 0, 1);
  EXPECT_EQ(machine_.RotabMode, 2 | 4);
}

TEST_F(DriverMessagesTest, DelOnAPortableArmTogglesTheReadoutOnce) {
  static unsigned word = 0;
  auto& d = DriverServices();
  // An installation of a portable arm.
  const int kindCode = GetMachineKindCode();
  ResetPortableMachineCaches();
  SetMachineKindCode(154);
  d.ReadoutOptionWord = [](CVTXpart_program*) { return &word; };
  w_.active = nullptr;
  send_command(&machine_, VTX_CODE_DEL, 0, 1);
  EXPECT_EQ(word & 0x1000, 0x1000u);
  EXPECT_EQ(Posted(w_.frame), std::vector<int>{7467});
  word = 0;
  send_command(&machine_, VTX_CODE_DEL, 0, 1);  // within 2000 ticks: not again
  EXPECT_EQ(word, 0u);
  EXPECT_TRUE(Posted(w_.frame).empty());
  SetMachineKindCode(kindCode);
  ResetPortableMachineCaches();
}

}  // namespace
