#pragma once
// The program's one main window: the menu bar, the toolbars, the status bar and the
// client area with the windows of the open part programs. Created once by the
// application at start-up and reachable through global_main_frame while it lives.
#include <map>
#include <memory>
#include <vector>

#include "SOURCE/MAINFRM/CustStatusBar.h"
#include "SOURCE/MAINFRM/XToolBar.h"
#include "platform/afx/CString.h"
#include "platform/ui/CMDIFrameWnd.h"
#include "platform/ui/CMenu.h"

class CArchive;
class CChildTabbedFrameCadLiv;
class CVTXpart_program;

class CMainFrame : public CMDIFrameWnd {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // ---- creation and showing ----
  // Screens below 1024 by 768 pixels are refused.
  static bool ScreenLargeEnough(int width, int height);
  // The window title: the first line of the release-information file when it can be
  // read, else the program's name, the title word and the release text.
  static CString BuildTitle(const CString& appName, const CString& titleWord, const CString& releaseText,
                            const CString& releaseInfoFile);
  // Shows the frame with the show command unless the interface is hidden for automation.
  int ShowFrame(int nCmdShow);

  // ---- command routing and the active part program ----
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void SetActivePartProgram(CVTXpart_program* program);
  CVTXpart_program* PartProgram() const { return m_pPartProgram; }
  // The window of a program, made when it has none.
  CChildTabbedFrameCadLiv* OpenProgramFrame(CVTXpart_program* program);
  // Offers to save the program (IDYES, IDNO; IDCANCEL keeps it open).
  int SaveQuestion(CVTXpart_program* program) { return AskToSave(program); }
  // Deletes the program's window (the program stays).
  void CloseProgramFrame(CVTXpart_program* program);

  // ---- status bar ----
  void UpdateStatusMsg(const CString& text, bool keep = false);
  void UpdateStatusMsg(UINT stringId, bool keep = false);
  void ShowStatusValue(double value);
  void ShowStatusCount(unsigned count);
  void ShowStatusUnits();
  void ShowEditPosition(int line, int column);
  void UpdateStatusXYZ(const double* xyz);
  void SetProgress(int percent);
  void LayoutStatusBar();
  CCustStatusBar& StatusBar() { return m_wndStatusBar; }
  bool LargeStatusBar() const { return m_bLargeStatus; }

  // ---- toolbars ----
  const std::vector<std::unique_ptr<CXToolBar>>& ToolBars() const { return m_toolBars; }
  CXToolBar* FindToolBar(UINT barId) const;
  // Hides every toolbar (the menu bar and the status bar stay) and clears the
  // bar-state-pending flag.
  void HideToolBars();
  // ---- bar state ----
  // "gbarstate.dat" in the user's folder.
  static CString BarStateFile();
  // Writes the bar-state record into the archive, else into the file (else the bar-state
  // file) through a temporary file; only while the bar state is pending, never in
  // operator mode or hidden automation. True when written.
  bool SaveWindowLayout(CArchive* ar, const CString& file, bool force);
  // Reads a record from the archive, else the file (else the bar-state file) and
  // applies it; without a usable record the default arrangement applies (and a damaged
  // file is kept). Sets the bar-state-pending flag. True when a record was applied.
  bool LoadWindowLayout(CArchive* ar, const CString& file, CVTXpart_program* program);
  bool BarStatePending() const { return m_bBarStatePending; }
  // The arrangement of a frame without saved bar state.
  void ShowDefaultArrangement();

  CMenu& MainMenu() { return m_mainMenu; }
  bool Closing() const { return m_bClosing; }

 protected:
  DECLARE_MESSAGE_MAP()
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg LRESULT OnFirstPaint(WPARAM, LPARAM);
  afx_msg LRESULT OnActivateInstance(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetActiveProgramMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSize(WPARAM wParam, LPARAM lParam);
  afx_msg void OnWindowCascade();
  afx_msg void OnWindowTile();
  afx_msg void OnWindowTileVertical();
  afx_msg void OnWindowProgram(UINT nID);
  afx_msg void OnUpdateWindowProgram(CCmdUI* pCmdUI);
  afx_msg void OnStatusBarNormal();
  afx_msg void OnStatusBarLarge();
  afx_msg void OnStatusBarShow();
  afx_msg void OnUpdateStatusBarNormal(CCmdUI* pCmdUI);
  afx_msg void OnUpdateStatusBarLarge(CCmdUI* pCmdUI);
  afx_msg void OnUpdateStatusBarShow(CCmdUI* pCmdUI);
  afx_msg void OnToggleToolBar(UINT nID);
  afx_msg void OnUpdateToggleToolBar(CCmdUI* pCmdUI);
  afx_msg void OnToggleGraphicsWindow();
  afx_msg void OnAppExit();
  afx_msg void OnMeasuredFeature(UINT nID);
  afx_msg void OnSwitchToSibling(UINT nID);
  afx_msg void OnUpdateSwitchToSibling(CCmdUI* pCmdUI);
  afx_msg void OnStartPlanseed();
  afx_msg void OnUpdateProgramCommand(CCmdUI* pCmdUI);

 private:
  bool CreateToolBars();
  bool ProgramBusy(CVTXpart_program* program) const;
  // Offers to save a program whose window closes: IDYES saved, IDNO left, IDCANCEL stop.
  int AskToSave(CVTXpart_program* program);
  bool ProgramUsable() const;
  // The open programs after the start-up program that are not attached, in list order.
  std::vector<CVTXpart_program*> OpenPrograms() const;

  CCustStatusBar m_wndStatusBar;
  std::vector<std::unique_ptr<CXToolBar>> m_toolBars;
  CMenu m_mainMenu;
  std::vector<std::unique_ptr<CChildTabbedFrameCadLiv>> m_programFrames;
  CVTXpart_program* m_pPartProgram = nullptr;  // not owned: the program list owns it
  bool m_bClosing = false;
  bool m_bBarStatePending = false;
  bool m_bLargeStatus = false;
  bool m_bStatusShown = true;
  bool m_bProgressMode = false;
  bool m_bEditWindowVisible = false;
  int m_nEditPaneWidth = 0;
  std::map<UINT, int> m_siblingPresent{{23118, -1}, {23119, -1}, {23120, -1}, {23121, -1}, {24192, -1}};
  int m_windowPosition[5] = {0, 0, 800, 600, 3};  // x, y, width, height, show state
};

// The main frame while it lives, else null.
extern CMainFrame* global_main_frame;
