// Idle work: nothing without a program, one full pass in five while not executing,
// pending warnings as status texts in remote-panel mode, the laser driver's warning
// dropped, undo steps at each user action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SOURCE/app/IdleServices.h"
#include "SOURCE/app/VeltrixlApp.h"
#include "core/helpers/MessageBox.h"
#include "core/program/UndoMarker.h"
#include "core/program/part_program.h"
#include "core/callbacks/CallbackServices.h"

namespace {

std::vector<std::wstring> g_status;
int g_follow = 0;

class IdleWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = IdleServices();
    savedFrame_ = CallbackServices().MainFrameExists;
    g_status.clear();
    g_follow = 0;
    auto& s = IdleServices();
    CallbackServices().MainFrameExists = [] { return 1; };
    s.FollowProgram = [](CVTXpart_program*) { ++g_follow; };
    s.ShowStatusText = [](const CString& text) { g_status.push_back(text.GetString()); };
  }
  void TearDown() override {
    IdleServices() = saved_;
    CallbackServices().MainFrameExists = savedFrame_;
    global_RemotePanelMode = 0;
  }
  CIdleServices saved_;
  int (*savedFrame_)() = nullptr;
};

TEST_F(IdleWorkTest, WithoutProgramOnlyTheFrameworkRuns) {
  CVeltrixlApp app;
  ASSERT_EQ(global_part_program_active, nullptr);
  for (int i = 0; i < 6; ++i) app.OnIdle(0);
  EXPECT_EQ(g_follow, 0);
}

TEST_F(IdleWorkTest, OneFullPassInFiveAndWarningsAsStatusTexts) {
  CVeltrixlApp app;
  auto* program = new CVTXpart_program(L"idle.prg");
  for (int i = 0; i < 4; ++i) app.OnIdle(0);
  EXPECT_EQ(g_follow, 0);
  app.OnIdle(0);
  EXPECT_EQ(g_follow, 1);

  global_RemotePanelMode = 1;
  IdleServices().DriverVersion = [](CVTXpart_program*, int) { return CString(L"SMXLaser 2.1"); };
  program->PendingComposedWarning = L"one\ntwo\nthree";
  for (int i = 0; i < 5; ++i) app.OnIdle(0);
  EXPECT_EQ(g_status, (std::vector<std::wstring>{L"one", L"two", L"three"}));
  g_status.clear();
  program->PendingWarning[1] = 1;  // dropped on a laser driver
  for (int i = 0; i < 5; ++i) app.OnIdle(0);
  EXPECT_TRUE(g_status.empty());
  EXPECT_EQ(program->PendingWarning[1], 0);
  delete program;
}

TEST_F(IdleWorkTest, EachKeyOrClickStartsAnUndoStep) {
  CVeltrixlApp app;
  auto* program = new CVTXpart_program(L"undo.prg");
  struct Step : CUndoBaseClass {
    using CUndoBaseClass::CUndoBaseClass;
    int Undo() override { return 1; }
    int Redo() override { return 1; }
    int GetKind() override { return 7; }
  };
  program->UndoStack.Push(new Step(program));
  MSG msg{};
  msg.message = WM_KEYDOWN;
  app.PreTranslateMessage(&msg);
  EXPECT_EQ(program->UndoStack.GetTopType(), 1);
  app.PreTranslateMessage(&msg);  // a boundary already: no second marker
  EXPECT_EQ(program->UndoStack.GetTopType(), 1);
  // The remap turns the next left click into a right click, then clears.
  app.m_nMouseButtonRemap = 2;
  msg.message = 0x0201;
  app.PreTranslateMessage(&msg);
  EXPECT_EQ(msg.message, 0x0204u);
  delete program;
}

}  // namespace
