#include "SOURCE/MAINFRM/MainFrame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QToolBar>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <fstream>

#include "SOURCE/MAINFRM/ChildTabbedFrame.h"
#include "SOURCE/MAINFRM/FrameCommands.h"
#include "SOURCE/MAINFRM/FrameServices.h"
#include "SOURCE/MAINFRM/SiblingPrograms.h"
#include "SOURCE/app/AppGlobals.h"
#include "SOURCE/custom/AcceleratorKeyNames.h"
#include "SOURCE/app/VeltrixlApp.h"
#include "core/Globals.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/helpers/DriverMessages.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProgramPaths.h"
#include "core/program/part_program.h"
#include "core/settings/shell/MenuFiles.h"
#include "core/vocabulary/VocabularyLoader.h"
#include "core/helpers/ProfileSettings.h"
#include "core/callbacks/ProfileWrites.h"
#include "platform/afx/StringHelpers.h"
#include "platform/win/CCmdUI.h"
#include "platform/win/CWinThread.h"

CMainFrame* global_main_frame = nullptr;

namespace {

// Strings of the frame.
constexpr UINT IDS_TITLE_WORD = 5876;
constexpr UINT IDS_SCREEN_CAPTION = 5427;
constexpr UINT IDS_SCREEN_TOO_SMALL = 5428;
constexpr UINT IDS_EXIT_QUESTION = 650;
constexpr UINT IDS_SAVE_CHANGES = 16520;
constexpr UINT IDS_MAIN_TOOLBAR = 5733;
constexpr UINT IDS_MEASURE_TOOLBAR = 4746;
constexpr UINT IDS_FILE_TOOLBAR = 3434;

// Nested routing: a command a routed target sends back to the frame ends there.
bool g_routing = false;

const UINT kMainToolBar[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
                             ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_FILE_PRINT, static_cast<UINT>(-1)};
const UINT kMeasureToolBar[] = {ID_MEASURE_POINT, ID_MEASURE_LINE, ID_MEASURE_PLANE, ID_MEASURE_CIRCLE,
                                ID_MEASURE_CONE, ID_MEASURE_CYLINDER, ID_MEASURE_SPHERE, ID_MEASURE_ROUND_SLOT,
                                ID_MEASURE_SQUARE_SLOT, ID_MEASURE_SET, static_cast<UINT>(-1)};

struct ToolBarDef {
  UINT barId;
  UINT titleId;
  const wchar_t* name;
  const UINT* commands;
  bool shownByDefault;
};

// The frame's toolbars in the order of the View menu's toolbar entries.
const ToolBarDef kToolBars[] = {
    {IDW_MAIN_TOOLBAR, IDS_MAIN_TOOLBAR, L"", kMainToolBar, true},
    {IDW_MEASURE_TOOLBAR, IDS_MEASURE_TOOLBAR, L"", kMeasureToolBar, true},
};

// Type numbers of the measured features 26050 to 26059 and of the end of a feature.
const int kMeasuredTypes[] = {201, 204, 207, 202, 205, 206, 203, 208, 209, 210};
constexpr int kEndOfFeature = 213;

// A command object that could not be made: the caption 613 and the message 4776 with
// this file and the line.
void ReportAllocationFailure(int line) {
  CString text;
  text.Format(AfxLoadString(4776), L"MainFrame.cpp", line);
  VTXMessageBox(global_part_program_active, text, AfxLoadString(613), MB_OK | MB_ICONERROR);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_MESSAGE(WM_PAINT, &CMainFrame::OnFirstPaint)
  ON_MESSAGE(WM_SIZE, &CMainFrame::OnSize)
  ON_MESSAGE(WM_VTX_ACTIVATE_INSTANCE, &CMainFrame::OnActivateInstance)
  ON_MESSAGE(WM_VTX_SET_ACTIVE_PROGRAM, &CMainFrame::OnSetActiveProgramMessage)
  ON_COMMAND(ID_WINDOW_CASCADE, &CMainFrame::OnWindowCascade)
  ON_COMMAND(ID_WINDOW_TILE_HORZ, &CMainFrame::OnWindowTile)
  ON_COMMAND(ID_WINDOW_TILE_VERT, &CMainFrame::OnWindowTileVertical)
  ON_COMMAND_RANGE(ID_WINDOW_PROGRAM_FIRST, ID_WINDOW_PROGRAM_LAST, &CMainFrame::OnWindowProgram)
  ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_PROGRAM_FIRST, ID_WINDOW_PROGRAM_LAST, &CMainFrame::OnUpdateWindowProgram)
  ON_COMMAND(ID_STATUS_BAR_NORMAL, &CMainFrame::OnStatusBarNormal)
  ON_COMMAND(ID_STATUS_BAR_LARGE, &CMainFrame::OnStatusBarLarge)
  ON_COMMAND(ID_STATUS_BAR_SHOW, &CMainFrame::OnStatusBarShow)
  ON_UPDATE_COMMAND_UI(ID_STATUS_BAR_NORMAL, &CMainFrame::OnUpdateStatusBarNormal)
  ON_UPDATE_COMMAND_UI(ID_STATUS_BAR_LARGE, &CMainFrame::OnUpdateStatusBarLarge)
  ON_UPDATE_COMMAND_UI(ID_STATUS_BAR_SHOW, &CMainFrame::OnUpdateStatusBarShow)
  ON_COMMAND_RANGE(ID_TOOLBAR_FIRST, ID_TOOLBAR_LAST, &CMainFrame::OnToggleToolBar)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TOOLBAR_FIRST, ID_TOOLBAR_LAST, &CMainFrame::OnUpdateToggleToolBar)
  ON_COMMAND(ID_TOGGLE_GRAPHICS_WINDOW, &CMainFrame::OnToggleGraphicsWindow)
  ON_COMMAND(ID_APP_EXIT, &CMainFrame::OnAppExit)
  ON_COMMAND_RANGE(ID_SWITCH_TORVIK, ID_SWITCH_LEADJOB, &CMainFrame::OnSwitchToSibling)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SWITCH_TORVIK, ID_SWITCH_LEADJOB, &CMainFrame::OnUpdateSwitchToSibling)
  ON_COMMAND_RANGE(ID_SWITCH_PLAYCORE, ID_SWITCH_PLAYCORE, &CMainFrame::OnSwitchToSibling)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SWITCH_PLAYCORE, ID_SWITCH_PLAYCORE, &CMainFrame::OnUpdateSwitchToSibling)
  ON_COMMAND(ID_START_PLANSEED, &CMainFrame::OnStartPlanseed)
  ON_COMMAND_RANGE(ID_MEASURE_POINT, ID_MEASURE_SET, &CMainFrame::OnMeasuredFeature)
  ON_UPDATE_COMMAND_UI_RANGE(ID_MEASURE_POINT, ID_MEASURE_SET, &CMainFrame::OnUpdateProgramCommand)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() {
  global_main_frame = this;
  Window()->setObjectName(QStringLiteral("mainFrame"));
  Client()->setObjectName(QStringLiteral("mdiClient"));
  Client()->setBackground(QColor(0x5a, 0x6b, 0x7d));
  Client()->setDocumentMode(true);
}

CMainFrame::~CMainFrame() {
  m_programFrames.clear();
  if (global_main_frame == this) global_main_frame = nullptr;
}

bool CMainFrame::ScreenLargeEnough(int width, int height) { return width >= 1024 && height >= 768; }

CString CMainFrame::BuildTitle(const CString& appName, const CString& titleWord, const CString& releaseText,
                               const CString& releaseInfoFile) {
  if (!releaseInfoFile.IsEmpty()) {
    std::ifstream in(releaseInfoFile.ToUtf8());
    std::string line;
    if (in && std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return CString(AfxUtf8ToWide(line).c_str());
    }
  }
  CString title = appName;
  if (!titleWord.IsEmpty()) title += L" " + titleWord;
  if (!releaseText.IsEmpty()) title += L" " + releaseText;
  return title;
}

int CMainFrame::OnCreate(LPCREATESTRUCT) {
  // 1. The screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize size = screen->size();
    if (!ScreenLargeEnough(size.width(), size.height())) {
      const CString text = AfxLoadString(IDS_SCREEN_TOO_SMALL), caption = AfxLoadString(IDS_SCREEN_CAPTION);
      if (MessageBoxServices().PresentPlain) MessageBoxServices().PresentPlain(text, caption, MB_OK);
      return -1;
    }
  }
  // 4. The menu bar: the operator's menu in operator mode.
  if (!LoadMenuResource(global_operator_mode ? IDR_OPERATOR_MAINFRAME : IDR_MAINFRAME, m_mainMenu)) return -1;
  // The keys the operator bound show beside the items.
  UpdateMenuAcceleratorTexts(m_mainMenu, [](UINT command, CString& text) {
    return VeltrixlApp() && VeltrixlApp()->FindAcceleratorText(command, text);
  });
  SetMenu(&m_mainMenu);
  // 5. The title.
  SetWindowText(BuildTitle(global_App_Name, AfxLoadString(IDS_TITLE_WORD), GetReleaseInfo(),
                           GetAppPath() + L"/RelInfo.Dat"));
  // 6. The status bar.
  SetStatusBar(&m_wndStatusBar);
  m_wndStatusBar.Window()->setObjectName(QStringLiteral("statusBar"));
  LayoutStatusBar();
  // 13. The toolbars.
  if (!CreateToolBars()) return -1;
  return 0;
}

bool CMainFrame::CreateToolBars() {
  bool first = true;
  for (const ToolBarDef& def : kToolBars) {
    auto bar = std::make_unique<CXToolBar>(def.barId, AfxLoadString(def.titleId), CString(def.name));
    bar->AddCommands(def.commands);
    bar->Window()->setIconSize(QSize(24, 24));
    AddToolBar(bar.get(), false);
    (void)first;
    first = false;
    m_toolBars.push_back(std::move(bar));
  }
  // The View menu's toolbar entries are named after the bars.
  for (size_t i = 0; i < m_toolBars.size() && ID_TOOLBAR_FIRST + i <= ID_TOOLBAR_LAST; ++i)
    m_mainMenu.SetCommandText(ID_TOOLBAR_FIRST + static_cast<UINT>(i), m_toolBars[i]->Title());
  for (UINT id = ID_TOOLBAR_FIRST + static_cast<UINT>(m_toolBars.size()); id <= ID_TOOLBAR_LAST; ++id)
    m_mainMenu.RemoveCommand(id);
  return true;
}

int CMainFrame::ShowFrame(int nCmdShow) {
  const bool showAnyway = (global_automated & AUTOMATION_FLAG_OPEN_DIALOG_SKIP) != 0;
  if (!showAnyway && (global_automated & AUTOMATION_FLAG_HIDDEN) != 0) return 0;
  return ShowWindow(nCmdShow);
}

// ---- command routing ----

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (g_routing) {
    // A target sent the command back to the frame while it was being routed.
    g_routing = false;
    return TRUE;
  }
  g_routing = true;
  BOOL handled = FALSE;
  CMDIChildWnd* child = MDIGetActive();
  if (child) handled = child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  // Last the application: the commands of no window (new, open, about ...).
  if (!handled && VeltrixlApp()) handled = VeltrixlApp()->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  g_routing = false;
  return handled;
}

std::vector<CVTXpart_program*> CMainFrame::OpenPrograms() const {
  std::vector<CVTXpart_program*> programs;
  if (!global_part_program_start) return programs;
  for (CVTXpart_program* p = global_part_program_start->NextProgram; p && programs.size() < 16; p = p->NextProgram)
    programs.push_back(p);
  return programs;
}

void CMainFrame::SetActivePartProgram(CVTXpart_program* program) {
  if (!program || program == m_pPartProgram) return;
  bool open = false;
  for (CVTXpart_program* p = global_part_program_start; p; p = p->NextProgram)
    if (p == program) open = true;
  if (!open) return;
  m_pPartProgram = program;
  global_part_program_active = program;
  ShowStatusUnits();
  if (CChildTabbedFrameCadLiv* frame = CChildTabbedFrameCadLiv::OfProgram(program)) MDIActivate(frame);
}

CChildTabbedFrameCadLiv* CMainFrame::OpenProgramFrame(CVTXpart_program* program) {
  if (!program) return nullptr;
  if (CChildTabbedFrameCadLiv* existing = CChildTabbedFrameCadLiv::OfProgram(program)) return existing;
  auto frame = std::make_unique<CChildTabbedFrameCadLiv>(this, program, false);
  CChildTabbedFrameCadLiv* raw = frame.get();
  m_programFrames.push_back(std::move(frame));
  raw->MDIMaximize();
  MDIActivate(raw);
  return raw;
}

void CMainFrame::CloseProgramFrame(CVTXpart_program* program) {
  for (auto it = m_programFrames.begin(); it != m_programFrames.end(); ++it)
    if ((*it)->Program() == program) {
      m_programFrames.erase(it);
      return;
    }
}

LRESULT CMainFrame::OnSetActiveProgramMessage(WPARAM wParam, LPARAM) {
  SetActivePartProgram(reinterpret_cast<CVTXpart_program*>(wParam));
  return 0;
}

void CMainFrame::OnWindowProgram(UINT nID) {
  const std::vector<CVTXpart_program*> programs = OpenPrograms();
  const size_t n = nID - ID_WINDOW_PROGRAM_FIRST;
  if (n < programs.size()) SetActivePartProgram(programs[n]);
}

void CMainFrame::OnUpdateWindowProgram(CCmdUI* pCmdUI) {
  const std::vector<CVTXpart_program*> programs = OpenPrograms();
  const size_t n = pCmdUI->m_nID - ID_WINDOW_PROGRAM_FIRST;
  pCmdUI->Enable(n < programs.size());
  pCmdUI->SetCheck(n < programs.size() && programs[n] == m_pPartProgram);
}

void CMainFrame::OnWindowCascade() { MDICascade(); }
void CMainFrame::OnWindowTile() { MDITile(); }
void CMainFrame::OnWindowTileVertical() { MDITile(); }

void CMainFrame::OnToggleGraphicsWindow() {
  CChildTabbedFrameCadLiv* frame = CChildTabbedFrameCadLiv::OfProgram(m_pPartProgram);
  if (!frame) return;
  frame->ShowWindow(!frame->IsWindowVisible());
  if (frame->IsWindowVisible()) frame->MDIActivate();
}

void CMainFrame::OnAppExit() { PostMessage(WM_CLOSE); }

// ---- closing ----

bool CMainFrame::ProgramBusy(CVTXpart_program* program) const {
  return DriverServices().Executing && DriverServices().Executing(program);
}

void CMainFrame::OnClose() {
  for (CVTXpart_program* p = global_part_program_start; p; p = p->NextProgram)
    if (ProgramBusy(p)) return;
  if (!global_automated && global_part_program_active && global_part_program_active != global_default_part_program &&
      VTXMessageBox(global_part_program_active, IDS_EXIT_QUESTION, MB_YESNO) != IDYES)
    return;
  m_bClosing = true;
  // Each program window offers to save its program; Cancel keeps the frame open.
  for (const auto& frame : m_programFrames)
    if (AskToSave(frame->Program()) == IDCANCEL) {
      m_bClosing = false;
      return;
    }
  // The arrangement of the bars for the next start.
  SaveWindowLayout(nullptr, CString(), false);
  // The window position for the next start.
  if (m_windowPosition[2] != 0 && m_windowPosition[3] != 0) {
    CString text;
    text.Format(L"%d %d %d %d %d", m_windowPosition[0], m_windowPosition[1], m_windowPosition[2],
                m_windowPosition[3], m_windowPosition[4]);
    VTXWriteProfileString(L"Option", L"MainWindow Positioning", text);
  }
  m_programFrames.clear();
  Default();
}

int CMainFrame::AskToSave(CVTXpart_program* program) {
  if (FrameServices().SaveModifiedProgram) return FrameServices().SaveModifiedProgram(program);
  if (!program->ModifiedFlag) return IDNO;
  // Without a document the frame asks itself; nothing is dropped unasked.
  CString text;
  text.Format(AfxLoadString(IDS_SAVE_CHANGES), program->GetNameWithExtension().GetString());
  const int answer = VTXMessageBox(program, text, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer != IDYES) return answer;
  int result = 0;
  return program->SaveProgram(result) == 1 ? IDYES : IDCANCEL;
}

LRESULT CMainFrame::OnSize(WPARAM wParam, LPARAM) {
  if (wParam == 1) return 0;  // minimised: the last position stays
  m_windowPosition[4] = wParam == 2 ? 3 : 1;
  if (wParam == 0) {
    const QRect r = Window()->geometry();
    m_windowPosition[0] = r.x();
    m_windowPosition[1] = r.y();
    m_windowPosition[2] = r.width();
    m_windowPosition[3] = r.height();
  }
  return 0;
}

LRESULT CMainFrame::OnFirstPaint(WPARAM, LPARAM) { return 0; }

LRESULT CMainFrame::OnActivateInstance(WPARAM, LPARAM) {
  if (Window()->isMinimized()) Window()->showNormal();
  Window()->raise();
  Window()->activateWindow();
  return 0;
}

// ---- status bar ----

void CMainFrame::LayoutStatusBar() {
  CStatusLayoutInput in;
  in.large = m_bLargeStatus;
  in.progressMode = m_bProgressMode;
  in.editWindowVisible = m_bEditWindowVisible;
  in.editPaneWidth = m_nEditPaneWidth;
  in.largeMultiplier = VTXGetProfileDouble(L"Option", L"LargeStatusWindowMultiplier", 2.0);
  m_wndStatusBar.ApplyLayout(StatusPaneLayout(in));
  m_wndStatusBar.SetLargeFont(m_bLargeStatus, in.largeMultiplier);
  ShowStatusUnits();
}

void CMainFrame::UpdateStatusMsg(const CString& text, bool) { m_wndStatusBar.SetPaneText(kStatusMessagePane, text); }

void CMainFrame::UpdateStatusMsg(UINT stringId, bool keep) { UpdateStatusMsg(AfxLoadString(stringId), keep); }

void CMainFrame::ShowStatusValue(double value) {
  if (m_bLargeStatus) {
    CString text;
    text.Format(L"%7.4f", value);
    m_wndStatusBar.SetPaneText(9, text);
    return;
  }
  const int pane = m_wndStatusBar.GetCount() - (m_bEditWindowVisible ? 4 : 3);
  CString text;
  text.Format(L"%7.4f", value);
  m_wndStatusBar.SetPaneText(pane, text);
}

void CMainFrame::ShowStatusCount(unsigned count) {
  if (m_bLargeStatus) return;
  CString text;
  text.Format(L"%2u", count);
  m_wndStatusBar.SetPaneText(m_wndStatusBar.GetCount() - (m_bEditWindowVisible ? 3 : 2), text);
}

void CMainFrame::ShowStatusUnits() {
  if (m_bLargeStatus) return;
  const CVTXpart_program* program = m_pPartProgram ? m_pPartProgram : global_part_program_active;
  const int units = program && program->GetUnits() ? 1 : 0;
  m_wndStatusBar.SetPaneText(m_wndStatusBar.GetCount() - (m_bEditWindowVisible ? 2 : 1), global_UnitDisplay[units]);
}

void CMainFrame::ShowEditPosition(int line, int column) {
  CString text;
  text.Format(L"%d, %d", line, column);
  const bool wasVisible = m_bEditWindowVisible;
  m_bEditWindowVisible = true;
  m_nEditPaneWidth = m_wndStatusBar.Window()->fontMetrics().horizontalAdvance(QString::fromWCharArray(text)) + 4;
  if (!wasVisible) LayoutStatusBar();
  m_wndStatusBar.SetPaneInfo(m_wndStatusBar.GetCount() - 1, ID_SEPARATOR, SBPS_NORMAL, m_nEditPaneWidth);
  m_wndStatusBar.SetPaneText(m_wndStatusBar.GetCount() - 1, text);
}

void CMainFrame::UpdateStatusXYZ(const double* xyz) {
  if (!xyz || m_bClosing) return;
  const int panes[3] = {kStatusXValuePane, kStatusYValuePane, kStatusZValuePane};
  for (int i = 0; i < 3; ++i) {
    CString text;
    text.Format(L"%.4f", xyz[i]);
    m_wndStatusBar.SetPaneText(panes[i], text);
  }
}

void CMainFrame::SetProgress(int percent) {
  const bool progress = percent > 0 && percent < 100;
  if (progress != m_bProgressMode) {
    m_bProgressMode = progress;
    LayoutStatusBar();
  }
  m_wndStatusBar.SetPaneProgress(kStatusProgressPane, progress ? percent : 0, progress ? 100 : 0);
}

void CMainFrame::OnStatusBarNormal() {
  m_bLargeStatus = false;
  m_bStatusShown = true;
  m_wndStatusBar.ShowBar(TRUE);
  LayoutStatusBar();
}

void CMainFrame::OnStatusBarLarge() {
  m_bLargeStatus = true;
  m_bStatusShown = true;
  m_wndStatusBar.ShowBar(TRUE);
  LayoutStatusBar();
}

void CMainFrame::OnStatusBarShow() {
  m_bStatusShown = !m_bStatusShown;
  m_wndStatusBar.ShowBar(m_bStatusShown);
}

void CMainFrame::OnUpdateStatusBarNormal(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bStatusShown && !m_bLargeStatus); }
void CMainFrame::OnUpdateStatusBarLarge(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bStatusShown && m_bLargeStatus); }
void CMainFrame::OnUpdateStatusBarShow(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bStatusShown); }

// ---- toolbars ----

CXToolBar* CMainFrame::FindToolBar(UINT barId) const {
  for (const auto& bar : m_toolBars)
    if (bar->BarId() == barId) return bar.get();
  return nullptr;
}

void CMainFrame::ShowDefaultArrangement() {
  for (size_t i = 0; i < m_toolBars.size(); ++i) m_toolBars[i]->ShowBar(kToolBars[i].shownByDefault);
  m_bStatusShown = true;
  m_wndStatusBar.ShowBar(TRUE);
}

void CMainFrame::OnToggleToolBar(UINT nID) {
  const size_t i = nID - ID_TOOLBAR_FIRST;
  if (i < m_toolBars.size()) m_toolBars[i]->ShowBar(!m_toolBars[i]->IsBarVisible());
}

void CMainFrame::OnUpdateToggleToolBar(CCmdUI* pCmdUI) {
  const size_t i = pCmdUI->m_nID - ID_TOOLBAR_FIRST;
  pCmdUI->Enable(i < m_toolBars.size());
  pCmdUI->SetCheck(i < m_toolBars.size() && m_toolBars[i]->IsBarVisible());
}

// ---- commands that add commands to the part program ----

bool CMainFrame::ProgramUsable() const {
  return global_part_program_active && global_part_program_active != global_part_program_start;
}

void CMainFrame::OnUpdateProgramCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(ProgramUsable()); }

void CMainFrame::OnMeasuredFeature(UINT nID) {
  CVTXpart_program* program = global_part_program_active;
  if (!ProgramUsable()) return;
  const int type = kMeasuredTypes[nID - ID_MEASURE_POINT];
  CVTXcommand* feature = CreateCommandByType(program, type, nullptr);
  CVTXcommand* end = CreateCommandByType(program, kEndOfFeature, nullptr);
  if (feature && end) {
    if (!feature->InsertAtEnd(1, 1, 1)) {
      delete feature;
      delete end;
      return;
    }
    end->InsertAtEnd(1, 1, 1);
    return;
  }
  delete feature;
  delete end;
  ReportAllocationFailure(__LINE__);
}


// ---- sibling programs ----

void CMainFrame::OnUpdateSwitchToSibling(CCmdUI* pCmdUI) {
  const CSiblingProgram* program = FindSiblingProgram(pCmdUI->m_nID);
  if (!program) {
    pCmdUI->Enable(FALSE);
    return;
  }
  // Tested once per run: a program installed later is offered after a restart.
  int& present = m_siblingPresent[pCmdUI->m_nID];
  if (present < 0) {
    const std::vector<CString> arguments = SiblingArguments(*program, std::getenv(program->variable), global_inst_path);
    present = !arguments.empty() && ::access(arguments[0].ToUtf8().c_str(), R_OK) == 0 ? 1 : 0;
  }
  pCmdUI->Enable(present == 1 && !m_bClosing);
}

void CMainFrame::OnSwitchToSibling(UINT nID) {
  const CSiblingProgram* program = FindSiblingProgram(nID);
  if (!program || !VeltrixlApp()) return;
  const std::vector<CString> arguments = SiblingArguments(*program, std::getenv(program->variable), global_inst_path);
  if (arguments.empty()) return;
  if (nID == ID_SWITCH_PLAYCORE) {
    // The notifier beside it starts at once.
    const CString folder = arguments[0].Left(std::max(arguments[0].ReverseFind(L'/'), arguments[0].ReverseFind(L'\\')) + 1);
    StartProgramProcess({folder + L"Playcall"});
  }
  // The other program starts once this one has ended.
  VeltrixlApp()->m_launchArguments = arguments;
  VeltrixlApp()->m_bLaunchRequest = true;
  VeltrixlApp()->m_bLaunchShown = program->show;
  ShowFrame(0);
  SendMessage(WM_CLOSE);
}

void CMainFrame::OnStartPlanseed() { StartProgramProcess({global_inst_path + L"Planseed"}); }
