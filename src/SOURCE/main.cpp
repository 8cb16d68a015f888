// The program's entry point: the event loop, the application object, the resource
// library it cannot start without, and the start-up fill of the command vocabulary and
// the command-type registry.

#include "core/command/CommandTypeTable.h"
#include "core/vocabulary/VocabularyLoader.h"
#include "ipp/IppServerObjects.h"
#include "platform/ole/COleObjectFactory.h"
#include "suite/resources/ResourceLibrary.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

const char kNoResourceLibrary[] =
    "Could not load the resource dll.  Make sure that it is built and named RESOURCE.DLL";
const char kErrorCaption[] = "Veltrix Error";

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

// Shown on stderr always, and in a message box when a person can see one.
void ShowStartupError(const char* text) {
  std::fprintf(stderr, "%s: %s\n", kErrorCaption, text);
  auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  const QString platform = gui ? QGuiApplication::platformName() : QString();
  if (gui && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
    QMessageBox::warning(nullptr, QString::fromLatin1(kErrorCaption), QString::fromLatin1(text));
}

// The application object while the program's own grows: loads the resource library and
// makes it the current resource module, fills the vocabulary from the string library and
// builds the command-type registry from it (in that order: the registry copies the
// vocabulary's texts), registers the automation class factories; at the end it revokes
// them, deletes the I++ server's objects and frees the resource library.
class CStartupApp {
 public:
  ~CStartupApp() {
    COleObjectFactory::RevokeAll();
    IPlusPlusDeleteObjects();
    if (m_hResource) {
      AfxSetResourceHandle(nullptr);
      FreeResourceLibrary(m_hResource);
    }
  }

  bool InitInstance() {
    m_hResource = LoadResourceLibrary(L"RESOURCE.dll");
    if (!m_hResource) {
      ShowStartupError(kNoResourceLibrary);
      return false;
    }
    AfxSetResourceHandle(m_hResource);
    // The vocabulary fill takes one more reference on the resource library when it
    // makes it current again, and gives it back when it is this same module.
    global_Inst_ResDLL = m_hResource;
    InitVocabulary();
    InitCommandTypes();
    // Automation clients can reach the program's class factories from here on.
    COleObjectFactory::RegisterAll();
    return true;
  }

 private:
  HINSTANCE m_hResource = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  const bool signalsCaught = CatchQuitSignals();
  std::unique_ptr<QCoreApplication> qt;
  if (HasDisplay())
    qt = std::make_unique<QApplication>(argc, argv);
  else
    qt = std::make_unique<QCoreApplication>(argc, argv);

  CStartupApp app;
  if (!app.InitInstance()) return EXIT_FAILURE;

  std::unique_ptr<QSocketNotifier> quitNotifier;
  if (signalsCaught) {
    quitNotifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(quitNotifier.get(), &QSocketNotifier::activated, qt.get(), [] {
      char buf[16];
      while (::read(g_signalPipe[0], buf, sizeof buf) > 0) {
      }
      QCoreApplication::quit();
    });
  }
  return qt->exec();
}
