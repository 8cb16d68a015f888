// The program's main window on the offscreen platform with a 1920 by 1200 screen: the
// real start-up, then the frame with its title, menus, toolbars and status bar, a new
// part program in its own tabbed window, command routing, and closing. The window is
// grabbed to main_window.png in the test's working folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "SOURCE/MAINFRM/ChildTabbedFrame.h"
#include "SOURCE/MAINFRM/FrameCommands.h"
#include "SOURCE/MAINFRM/FrameServices.h"
#include "SOURCE/MAINFRM/MainFrame.h"
#include "SOURCE/ProgramStartup.h"
#include "SOURCE/app/ApplicationServices.h"
#include "SOURCE/app/VeltrixlApp.h"
#include "core/program/NewPartProgram.h"
#include "core/program/part_program.h"
#include "platform/win/CCmdUI.h"

namespace {

struct Program {
  std::string folder;
  std::unique_ptr<QApplication> qt;
  std::unique_ptr<CProgramStartup> startup;
  Program() {
    const std::string platform =
        std::string("offscreen:configfile=") + VTX_TEST_SOURCE_DIR + "/tests/data/screen-1920x1200.json";
    ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    char temp[] = "/tmp/vtx-window-XXXXXX";
    if (::mkdtemp(temp)) folder = temp;
    ::setenv("VTX_REGISTRY_DIR", folder.c_str(), 1);
    ::setenv("VTX_RESOURCE_DIR", VTX_PROGRAM_SOURCE_DIR "/suite/resources/data/English", 1);
    static int argc = 1;
    static char name[] = "vtxapp";
    static char* argv[] = {name, nullptr};
    qt = std::make_unique<QApplication>(argc, argv);
    startup = std::make_unique<CProgramStartup>();
    if (!startup->InitInstance()) ADD_FAILURE() << "the program did not start";
    if (!startup->CreateMainWindow({})) ADD_FAILURE() << "the main window was not created";
  }
  ~Program() {
    startup.reset();
    qt.reset();
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};

Program& TheProgram() {
  static Program program;
  return program;
}

CMainFrame& Frame() {
  TheProgram();
  return *global_main_frame;
}

void Pump() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The new-program dialog answered with a part name, as an operator would.
bool AnswerNewProgram(CNewProgramChoice* choice) {
  choice->Text1 = L"BLOCK";
  return true;
}

// A program made with File New, shown in its window (each test runs in a process of
// its own, so each makes the program it needs).
CVTXpart_program* NewProgramWindow(CMainFrame& frame) {
  if (frame.MDIGetActive()) return global_part_program_active;
  ApplicationServices().AskNewProgram = &AnswerNewProgram;
  frame.SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
  ApplicationServices().AskNewProgram = nullptr;
  Pump();
  return global_part_program_active;
}

class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TheProgram(); }
};

TEST_F(MainWindowTest, ShowsTitleMenusToolbarsAndStatusBar) {
  CMainFrame& frame = Frame();
  Pump();
  QMainWindow* window = frame.Window();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(frame.GetWindowText().Find(L"Veltrix Metrology"), 0) << frame.GetWindowText().ToUtf8();
  QStringList menus;
  for (QAction* a : window->menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&View", "&Insert", "&Window", "&Help"}));
  // Every item has a label.
  std::function<void(QMenu*)> check = [&](QMenu* menu) {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      EXPECT_FALSE(a->text().trimmed().isEmpty()) << menu->title().toStdString();
      if (a->menu()) check(a->menu());
    }
  };
  for (QAction* a : window->menuBar()->actions()) check(a->menu());
  // The toolbars shown at a first start, each button with a picture and a tip.
  const auto bars = window->findChildren<QToolBar*>();
  int shown = 0;
  for (QToolBar* bar : bars) {
    if (!bar->isVisible()) continue;
    ++shown;
    EXPECT_FALSE(bar->windowTitle().isEmpty());
    for (QAction* a : bar->actions()) {
      if (a->isSeparator()) continue;
      EXPECT_FALSE(a->icon().isNull()) << a->toolTip().toStdString();
      EXPECT_FALSE(a->toolTip().isEmpty());
    }
  }
  EXPECT_EQ(shown, 2);
  // Status bar: message, progress, X Y Z with their words, deviation, count and units.
  CCustStatusBar& status = frame.StatusBar();
  ASSERT_EQ(status.GetCount(), 12);
  EXPECT_EQ(status.GetPaneText(2), CString(L"X"));
  EXPECT_EQ(status.GetPaneText(4), CString(L"Y"));
  EXPECT_EQ(status.GetPaneText(6), CString(L"Z"));
  EXPECT_FALSE(status.GetPaneText(11).IsEmpty());
  frame.UpdateStatusMsg(CString(L"Ready"));
  EXPECT_EQ(status.GetPaneText(0), CString(L"Ready"));
}

TEST_F(MainWindowTest, FileNewShowsTheProgramInItsTabbedWindow) {
  CMainFrame& frame = Frame();
  CVTXpart_program* program = NewProgramWindow(frame);
  ASSERT_NE(program, nullptr);
  EXPECT_NE(program, global_part_program_start);
  EXPECT_EQ(frame.PartProgram(), program);
  CChildTabbedFrameCadLiv* child = CChildTabbedFrameCadLiv::OfProgram(program);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(frame.MDIGetActive(), child);
  EXPECT_EQ(frame.Client()->subWindowList().size(), 1);
  EXPECT_TRUE(child->GetWindowText().Find(L"BLOCK") >= 0) << child->GetWindowText().ToUtf8();
  EXPECT_EQ(child->TabCount(), 1);
  EXPECT_EQ(child->GetActiveRole(), 0);
  // The measured-feature command now has a program to insert into.
  CCmdUI ui;
  ui.m_nID = ID_MEASURE_CIRCLE;
  ui.DoUpdate(&frame, TRUE);
  EXPECT_TRUE(ui.m_bEnabled);
  frame.UpdateStatusMsg(CString(L"Ready"));
  Pump();
  const QString png = QStringLiteral("main_window.png");
  EXPECT_TRUE(frame.Window()->grab().save(png));
}

// A target that sends the command it gets back to the frame.
class CEchoTarget : public CCmdTarget {
 public:
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* info) override {
    if (nCode != CN_COMMAND || nID != 31999) return FALSE;
    ++calls;
    return global_main_frame->OnCmdMsg(nID, nCode, pExtra, info);
  }
  int calls = 0;
};

TEST_F(MainWindowTest, ACommandSentBackDuringRoutingEndsAsHandledOnce) {
  CMainFrame& frame = Frame();
  NewProgramWindow(frame);
  CMDIChildWnd* child = frame.MDIGetActive();
  ASSERT_NE(child, nullptr);
  CEchoTarget target;
  CCmdTarget* before = child->GetActiveView();
  child->SetActiveView(&target);
  EXPECT_TRUE(frame.OnCmdMsg(31999, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(target.calls, 1);
  // The routing flag is clear again: an unknown command is not handled.
  EXPECT_FALSE(frame.OnCmdMsg(31998, CN_COMMAND, nullptr, nullptr));
  child->SetActiveView(before);
}

int g_saveAnswer = IDCANCEL;
int AnswerSave(CVTXpart_program*) { return g_saveAnswer; }

TEST_F(MainWindowTest, CancelOnTheSaveQuestionKeepsTheWindowOpen) {
  CMainFrame& frame = Frame();
  NewProgramWindow(frame);
  ASSERT_NE(frame.MDIGetActive(), nullptr);
  FrameServices().SaveModifiedProgram = &AnswerSave;
  g_saveAnswer = IDCANCEL;
  frame.Window()->close();
  Pump();
  EXPECT_TRUE(frame.GetSafeHwnd() != nullptr);
  EXPECT_TRUE(frame.Window()->isVisible());
  EXPECT_NE(frame.MDIGetActive(), nullptr);
  FrameServices().SaveModifiedProgram = nullptr;
}

TEST(MainFrameRules, ScreenSizeAndTitle) {
  struct Case { int w, h; bool ok; };
  const Case cases[] = {{1024, 768, true}, {1023, 768, false}, {1024, 767, false}, {1920, 1200, true}};
  for (const Case& c : cases) EXPECT_EQ(CMainFrame::ScreenLargeEnough(c.w, c.h), c.ok) << c.w << "x" << c.h;
  EXPECT_EQ(CMainFrame::BuildTitle(L"Veltrix", L"Metrology", L"2026 R1", CString()),
            CString(L"Veltrix Metrology 2026 R1"));
  const std::string file = std::filesystem::temp_directory_path() / "vtx-relinfo-test.dat";
  FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("Veltrix Special Edition\r\nsecond line\n", f);
  std::fclose(f);
  EXPECT_EQ(CMainFrame::BuildTitle(L"Veltrix", L"Metrology", L"2026 R1", CString(file.c_str())),
            CString(L"Veltrix Special Edition"));
  std::filesystem::remove(file);
}

TEST(MainFrameRules, ProductNameFromItsFile) {
  EXPECT_EQ(ProductDisplayName(L"/nonexistent/vtxnomen"), CString(L"Veltrix"));
  const std::string file = std::filesystem::temp_directory_path() / "vtx-nomen-test";
  FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("Veltrix Vision\nsecond line\n", f);
  std::fclose(f);
  EXPECT_EQ(ProductDisplayName(CString(file.c_str())), CString(L"Veltrix Vision"));
  std::filesystem::remove(file);
}

TEST(MainFrameRules, ShowCommandFromTheSavedPosition) {
  EXPECT_EQ(MainWindowShowCommand(L""), 3);
  EXPECT_EQ(MainWindowShowCommand(L"10 20 1000 700 1"), 1);
  EXPECT_EQ(MainWindowShowCommand(L"0 0 800 600 3"), 3);
  EXPECT_EQ(MainWindowShowCommand(L"0 0"), 3);
}

}  // namespace
