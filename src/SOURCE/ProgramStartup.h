#pragma once
// The program's start-up without its windows: loads the resource library and makes it
// the current resource module, fills the vocabulary and builds the command-type registry
// from it (in that order: the registry copies the vocabulary's texts), registers the
// program's settings in the settings store and the automation class factories. The
// program's main and the headless application fixture of the tests run this same
// routine. At the end it revokes the factories, deletes the I++ server's objects and
// frees the resource library.
#include <memory>

#include "platform/afx/WinTypes.h"

class CVeltrixlApp;

class CProgramStartup {
 public:
  CProgramStartup();
  CProgramStartup(const CProgramStartup&) = delete;
  CProgramStartup& operator=(const CProgramStartup&) = delete;
  ~CProgramStartup();
  CVeltrixlApp* App() const { return m_app.get(); }

  // false when the resource library cannot be loaded (its message is shown).
  bool InitInstance();

 private:
  HINSTANCE m_hResource = nullptr;
  std::unique_ptr<CVeltrixlApp> m_app;  // the application object of the run
};

// Shown on stderr always, and in a message box when a person can see one.
void ShowStartupError(const char* text);
