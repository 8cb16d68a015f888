#pragma once
// The program's start-up without its windows: loads the resource library and makes it
// the current resource module, fills the vocabulary and builds the command-type registry
// from it (in that order: the registry copies the vocabulary's texts), registers the
// program's settings in the settings store and the automation class factories. The
// program's main and the headless application fixture of the tests run this same
// routine. At the end it revokes the factories, deletes the I++ server's objects and
// frees the resource library.
#include <memory>
#include <vector>

#include "platform/afx/CString.h"

#include "platform/afx/WinTypes.h"

class CVeltrixlApp;
class CMainFrame;
class CVTXpart_program;

class CProgramStartup {
 public:
  CProgramStartup();
  CProgramStartup(const CProgramStartup&) = delete;
  CProgramStartup& operator=(const CProgramStartup&) = delete;
  ~CProgramStartup();
  CVeltrixlApp* App() const { return m_app.get(); }

  // false when the resource library cannot be loaded (its message is shown).
  bool InitInstance();
  // The part of start-up that needs a display: the main frame is created and shown
  // with the toolbars of a first start, later starts are answered, and the files of the
  // command line are opened. False when the frame cannot be created.
  bool CreateMainWindow(const std::vector<CString>& arguments);
  CMainFrame* MainFrame() const { return m_frame.get(); }
  // The end of a run with a main window: the window goes, then the application's exit
  // (customisation files, programs, machines). Answers the exit code.
  int ExitInstance();

 private:
  // The settings of a new user, a workspace named on the command line, the site's
  // network configuration at a first start and the user's folder with its first files.
  void PrepareUserEnvironment();

  HINSTANCE m_hResource = nullptr;
  std::unique_ptr<CVeltrixlApp> m_app;  // the application object of the run
  std::unique_ptr<CMainFrame> m_frame;  // the main window, when the program has one
  bool m_bWindowed = false;  // the main window was made: the program list is ours to end
  bool m_bExited = false;
};

// The product's display name: the first line of the name file, "Veltrix" without one.
CString ProductDisplayName(const CString& nameFile);

// The show command of the main window: maximised unless the saved window position
// (five numbers x, y, width, height, show command) says otherwise.
int MainWindowShowCommand(const CString& savedPosition);

// Shown on stderr always, and in a message box when a person can see one.
void ShowStartupError(const char* text);
