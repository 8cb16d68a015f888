#include "SOURCE/ProgramStartup.h"

#include "SOURCE/app/ApplicationServices.h"
#include "SOURCE/app/VeltrixlApp.h"
#include "SOURCE/MAINFRM/MainFrame.h"
#include "core/program/part_program.h"
#include "core/helpers/ProgramPaths.h"
#include "core/Globals.h"
#include "platform/afx/StringHelpers.h"
#include "SOURCE/settings/NetworkConfigImport.h"
#include "SOURCE/custom/MigrateWarningFormat.h"
#include <filesystem>
#include "SOURCE/app/AppGlobals.h"
#include "SOURCE/app/CommandLineInfo.h"
#include "core/helpers/ProfileSettings.h"
#include "platform/win/CWinThread.h"

#include <QApplication>
#include <cstdio>

#include "core/command/CommandTypeTable.h"
#include "core/vocabulary/VocabularyLoader.h"
#include "SOURCE/settings/SettingsRegistration.h"
#include "platform/ole/COleObjectFactory.h"
#include "suite/resources/ResourceLibrary.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

namespace {

const char kNoResourceLibrary[] =
    "Could not load the resource dll.  Make sure that it is built and named RESOURCE.DLL";
const char kErrorCaption[] = "Veltrix Error";

}  // namespace

void ShowStartupError(const char* text) {
  std::fprintf(stderr, "%s: %s\n", kErrorCaption, text);
  auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  const QString platform = gui ? QGuiApplication::platformName() : QString();
  if (gui && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
    QMessageBox::warning(nullptr, QString::fromLatin1(kErrorCaption), QString::fromLatin1(text));
}

CProgramStartup::CProgramStartup() = default;

CProgramStartup::~CProgramStartup() {
  if (m_frame) {
    if (m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_frame.reset();
  }
  if (m_bWindowed && !m_bExited) ExitInstance();
  COleObjectFactory::RevokeAll();
  if (ApplicationServices().ReleaseIppObjects) ApplicationServices().ReleaseIppObjects();
  if (m_hResource) {
    AfxSetResourceHandle(nullptr);
    FreeResourceLibrary(m_hResource);
  }
}

bool CProgramStartup::InitInstance() {
  m_app = std::make_unique<CVeltrixlApp>();
  m_hResource = LoadResourceLibrary(L"RESOURCE.dll");
  if (!m_hResource) {
    ShowStartupError(kNoResourceLibrary);
    return false;
  }
  AfxSetResourceHandle(m_hResource);
  // The language the library is written in is the language the program runs in.
  m_app->SetResourceLanguage(static_cast<int>(ResourceLibraryLanguage(m_hResource)));
  // The vocabulary fill takes one more reference on the resource library when it
  // makes it current again, and gives it back when it is this same module.
  global_Inst_ResDLL = m_hResource;
  // The product's display name: the first line of "vtxnomen" beside the program.
  global_App_Name = ProductDisplayName(GetAppPath() + L"/vtxnomen");
  InitVocabulary();
  InitCommandTypes();
  // Every setting of the program with its default; stored values are read at once.
  RegisterAllSettings();
  // Values older versions kept elsewhere, then the operator's customisation.
  m_app->MigrateSettings();
  m_app->LoadCustomMenuItems();
  m_app->LoadMessageBoxOptions();
  m_app->LoadAccelerators(CString());
  if (ApplicationServices().LoadReportTables) ApplicationServices().LoadReportTables();
  m_app->m_localFixtureDefs.LoadLocalFixtureDefs();
  // Automation clients can reach the program's class factories from here on.
  COleObjectFactory::RegisterAll();
  return true;
}

namespace {

// The files a user's folder starts with, copied from the program folder when it has them.
const wchar_t* const kDefaultUserFiles[] = {
    L"menu_ita.dat", L"menu_frn.dat", L"menu_grm.dat", L"menu_spn.dat", L"menu_prt.dat", L"menu_dch.dat",
    L"menu_jpn.dat", L"menu_chn.dat", L"menu_kor.dat", L"menu_rus.dat", L"menu_pol.dat", L"menu_cze.dat",
    L"menu_swe.dat", L"menu_twn.dat", L"menu_eng.dat", L"toolbar.dat", L"CustomMenuItem.dat", L"gbarstate.dat",
    L"ReportingToolbar.dat", L"TemplRepPickerList.dat", L"executebarstate.dat", L"accelerator.dat",
    L"layouttoolbar.dat", L"layout1.dat", L"layout2.dat", L"layout3.dat", L"layout4.dat", L"layout5.dat",
    L"layout6.dat", L"layout7.dat", L"layout8.dat", L"layout9.dat", L"layout10.dat"};

}  // namespace

void CProgramStartup::PrepareUserEnvironment() {
  // A new user: the default user's settings, and the network configuration of the site.
  if (!DefaultUserSettingsExist()) global_first_run = 1;
  if (!UserSettingsExist()) CopyDefaultUserSettings();
  // A workspace named on the command line brings its settings.
  if (m_app->m_pCmdInfo->HasSwitchValue(L"workspace"))
    ImportWorkspace(m_app->m_pCmdInfo->GetSwitchValue(L"workspace").GetString());
  if (global_first_run) ImportVarsenNetworkConfig();
  // The user's folder, filled at the user's first start.
  const CString folder = GetUserPath();
  std::error_code error;
  if (!std::filesystem::exists(folder.ToUtf8(), error)) {
    std::filesystem::create_directories(folder.ToUtf8(), error);
    for (const wchar_t* file : kDefaultUserFiles) m_app->CopyDefaultUserFile(folder, file);
  }
  // The remembered answers: the installation's, else the old warning settings.
  if (!std::filesystem::exists((folder + L"/MessageBoxOptions.dat").ToUtf8(), error)) {
    if (std::filesystem::exists((GetAppPath() + L"/MessageBoxOptions.dat").ToUtf8(), error))
      m_app->CopyDefaultUserFile(folder, L"MessageBoxOptions.dat");
    else
      MigrateWarningFormat().WriteOptionsFile(folder);
    m_app->LoadMessageBoxOptions();
  }
}

CString ProductDisplayName(const CString& nameFile) {
  std::FILE* f = std::fopen(nameFile.ToUtf8().c_str(), "r");
  if (!f) return L"Veltrix";
  char line[256] = {};
  const bool read = std::fgets(line, sizeof line, f) != nullptr;
  std::fclose(f);
  std::string name = read ? line : "";
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return CString(AfxUtf8ToWide(name).c_str());
}

int MainWindowShowCommand(const CString& savedPosition) {
  int v[5] = {0, 0, 0, 0, 3};
  if (savedPosition.IsEmpty()) return 3;
  if (std::swscanf(savedPosition.GetString(), L"%d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4]) < 5) return 3;
  return v[4];
}

bool CProgramStartup::CreateMainWindow(const std::vector<CString>& arguments) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  // The command line's switches that start-up applies.
  m_app->m_pCmdInfo->Parse(arguments);
  global_operator_mode = m_app->m_pCmdInfo->m_bOperatorMode;
  global_reverse_axes = m_app->m_pCmdInfo->m_bReverseAxes;
  if (m_app->m_pCmdInfo->m_bNotAdministrator) m_app->SetAdministrator(false);
  m_bWindowed = true;
  PrepareUserEnvironment();
  // The default part program: the active one until the operator opens or makes one.
  // The program list owns it; the application's exit deletes it.
  if (!global_default_part_program) {
    global_default_part_program = new CVTXpart_program(nullptr, 0);
    global_part_program_active = global_default_part_program;
  }
  m_frame = std::make_unique<CMainFrame>();
  if (!m_frame->LoadFrame(16508)) {
    m_frame.reset();
    return false;
  }
  m_app->m_pMainWnd = m_frame.get();
  // From here the application's exit saves what the operator customised.
  m_app->SetMainWindowClassRegistered(true);
  const CString saved = VTXGetProfileString(L"Option", L"MainWindow Positioning", L"");
  // The saved arrangement of the bars, else the one of a first start.
  m_frame->LoadWindowLayout(nullptr, CString(), global_part_program_active);
  m_frame->ShowFrame(MainWindowShowCommand(saved));
  m_app->ListenForOtherStarts();
  // The command line's files open as the first open command does.
  if (global_CommandLineFiles.GetSize() > 0) m_app->OnFileOpen();
  return true;
}

int CProgramStartup::ExitInstance() {
  if (m_bExited) return 0;
  m_bExited = true;
  if (m_frame) {
    if (m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_frame.reset();
  }
  const int code = m_app->ExitInstance();
  global_default_part_program = nullptr;
  return code;
}
