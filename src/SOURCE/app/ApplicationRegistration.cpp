// The application object answers the registration points of the earlier areas: the
// remembered message-box answers, plain messages of start-up, operator mode, the
// program's exit, a running instance and the user's settings of a reset program.
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include <cstdio>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

#include "SOURCE/MAINFRM/MainFrame.h"
#include "SOURCE/MAINFRM/ProgramMessageBox.h"
#include "SOURCE/app/AppGlobals.h"
#include "SOURCE/app/ApplicationServices.h"
#include "SOURCE/app/VeltrixlApp.h"
#include "core/callbacks/MachineErrors.h"
#include "core/helpers/DriverMessages.h"
#include "core/helpers/MessageBox.h"
#include "core/program/ProgramReset.h"
#include "core/settings/ProgramOptions.h"
#include "core/settings/ShellServices.h"
#include "core/vocabulary/VocabularyLoader.h"

namespace {

// A person can see a window: a GUI application on a real platform.
bool WindowsVisible() {
  auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!gui || !qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// A box without owner: on standard error always, as a window when one can be seen.
// The answer is the box's first answer when nobody can be asked.
int PlainBox(LPCWSTR text, LPCWSTR caption, UINT type) {
  std::fprintf(stderr, "%ls%s%ls\n", caption ? caption : L"", caption && *caption ? ": " : "", text ? text : L"");
  if (!WindowsVisible()) {
    // Nobody to ask: the caller's default, which it marks as the second button.
    const UINT buttons = type & 0xF;
    const int second = buttons == MB_OKCANCEL ? IDCANCEL : (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDNO : 0;
    return (type & MB_DEFBUTTON2) && second ? second : MessageBoxDefaultAnswer(type, 0);
  }
  const QString t = QString::fromWCharArray(text ? text : L""), c = QString::fromWCharArray(caption ? caption : L"");
  const UINT buttons = type & 0xF;
  if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) {
    const auto r = QMessageBox::question(nullptr, c, t,
                                         buttons == MB_YESNO ? QMessageBox::Yes | QMessageBox::No
                                                             : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return r == QMessageBox::Yes ? IDYES : r == QMessageBox::No ? IDNO : IDCANCEL;
  }
  if (buttons == MB_OKCANCEL)
    return QMessageBox::question(nullptr, c, t, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok ? IDOK
                                                                                                         : IDCANCEL;
  QMessageBox::warning(nullptr, c, t);
  return IDOK;
}

// Plays a sound file with the desktop's sound player, when there is one.
bool PlaySound(const wchar_t* file) {
  if (!file || !*file) return false;
  const std::string path = CString(file).ToUtf8();
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  for (const char* player : {"/usr/bin/paplay", "/usr/bin/aplay"}) {
    if (::access(player, X_OK) != 0) continue;
    char* argv[] = {const_cast<char*>(player), const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    return ::posix_spawn(&pid, player, nullptr, nullptr, argv, environ) == 0;
  }
  return false;
}

const bool registered = [] {
  MessageBoxServices().PresentPlain = &PlainBox;
  // The program's own box, over the main window, with its "do not ask again" check box;
  // nobody to ask: the plain box's answer.
  MessageBoxServices().Present = [](HWND, LPCWSTR text, LPCWSTR caption, UINT type, CVTXpart_program*, CWnd*, UINT,
                                    UINT, UINT) {
    if (!WindowsVisible()) return PlainBox(text, caption, type);
    return ShowProgramMessageBox(global_main_frame ? global_main_frame->Window() : nullptr, CString(text ? text : L""),
                                 CString(caption ? caption : L""), type);
  };
  DriverServices().OperatorMode = [] { return global_operator_mode; };
  DriverServices().WarningBeep = [] {
    if (WindowsVisible()) QApplication::beep();
  };
  VocabularyReporter().ShowFillFailure = [](const CString& text) { PlainBox(text, L"", MB_OK); };
  VocabularyReporter().ShowLibraryMissing = [](const CString& text, const CString& caption) {
    PlainBox(text, caption, MB_OK | MB_ICONWARNING);
  };
  MachineErrorRouting().RequestProgramExit = [] {
    if (!ApplicationServices().PostToMainFrame || !ApplicationServices().PostToMainFrame(0xE141))
      QCoreApplication::quit();
  };
  ProgramOptionServices().OtherInstanceRunning = [] { return VeltrixlApp() && VeltrixlApp()->m_bOtherInstanceRunning; };
  ProgramResetServices().LoadUserSettings = &LoadProgramOptions;
  ShellServices().PlaySoundFile = &PlaySound;
  ShellServices().internet.OpenAddress = [](const CString& address) {
    return WindowsVisible() && QDesktopServices::openUrl(QUrl(QString::fromStdString(address.ToUtf8())));
  };
  ShellServices().searchPaths.ChooseDirectory = [](const CString& start, CString* chosen) {
    if (!WindowsVisible() || !chosen) return false;
    const QString folder = QFileDialog::getExistingDirectory(nullptr, QString(), QString::fromStdString(start.ToUtf8()));
    if (folder.isEmpty()) return false;
    *chosen = CString(folder.toStdString().c_str());
    return true;
  };
  ShellServices().journal.ChooseFile = [](const CString& initial, CString* chosen) {
    if (!WindowsVisible() || !chosen) return false;
    const QString file = QFileDialog::getOpenFileName(nullptr, QString(), QString::fromStdString(initial.ToUtf8()));
    if (file.isEmpty()) return false;
    *chosen = CString(file.toStdString().c_str());
    return true;
  };
  return true;
}();

}  // namespace
