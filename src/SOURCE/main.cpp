// The program's entry point: the event loop, and the start-up it runs before the loop
// (ProgramStartup.h) without which it does not start.

#include "SOURCE/ProgramStartup.h"
#include "SOURCE/MAINFRM/MainFrame.h"
#include "SOURCE/app/CommandLineInfo.h"
#include "SOURCE/app/VeltrixlApp.h"
#include "platform/afx/StringHelpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <vector>
#include <unistd.h>

namespace {

// SIGTERM and SIGINT end the event loop: the handler only writes to a pipe that the
// loop watches. A signal that arrives before the loop runs waits in the pipe.
int g_signalPipe[2] = {-1, -1};

void OnQuitSignal(int) {
  const char byte = 1;
  const ssize_t ignored = ::write(g_signalPipe[1], &byte, 1);
  (void)ignored;
}

bool CatchQuitSignals() {
  if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction sa = {};
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  return ::sigaction(SIGTERM, &sa, nullptr) == 0 && ::sigaction(SIGINT, &sa, nullptr) == 0;
}

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool signalsCaught = CatchQuitSignals();
  std::unique_ptr<QCoreApplication> qt;
  if (HasDisplay())
    qt = std::make_unique<QApplication>(argc, argv);
  else
    qt = std::make_unique<QCoreApplication>(argc, argv);

  std::vector<CString> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(AfxUtf8ToWide(argv[i]).c_str());

  CProgramStartup app;
  if (!app.InitInstance()) return EXIT_FAILURE;
  // With a display the program shows its main window; a later start hands its files
  // over to this one and ends.
  if (qobject_cast<QApplication*>(qt.get())) {
    app.App()->m_pCmdInfo->Parse(arguments);
    // A later start hands its files to the running program and ends.
    if (!app.App()->FirstInstance()) return -1;
    if (!app.CreateMainWindow(arguments)) {
      ShowStartupError("The main window could not be created.");
      return EXIT_FAILURE;
    }
  }

  std::unique_ptr<QSocketNotifier> quitNotifier;
  if (signalsCaught) {
    quitNotifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    // The first signal closes the main window as its close box does (the bar state and
    // the customisation are written); a second one, or a run without window, ends the loop.
    QObject::connect(quitNotifier.get(), &QSocketNotifier::activated, qt.get(), [&app] {
      static bool closeAsked = false;
      char buf[16];
      while (::read(g_signalPipe[0], buf, sizeof buf) > 0) {
      }
      CMainFrame* frame = app.MainFrame();
      if (!closeAsked && frame && frame->GetSafeHwnd()) {
        closeAsked = true;
        frame->PostMessage(WM_CLOSE);
        return;
      }
      QCoreApplication::quit();
    });
  }
  const int code = qt->exec();
  return app.MainFrame() ? app.ExitInstance() : code;
}
