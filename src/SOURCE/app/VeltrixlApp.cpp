#include "core/registration/RegistrationIndex.h"
#include "SOURCE/app/VeltrixlApp.h"

#include <algorithm>
#include <clocale>

#include "SOURCE/app/AppGlobals.h"
#include "SOURCE/app/ApplicationServices.h"
#include "SOURCE/app/CommandLineInfo.h"
#include "SOURCE/app/InstanceServer.h"
#include "SOURCE/app/RestartScript.h"
#include "SOURCE/app/StartupLock.h"
#include "SOURCE/custom/CustomMenuItem.h"
#include "SOURCE/custom/MessageBoxMap.h"
#include "SOURCE/custom/VTXAccelerator.h"
#include "SOURCE/custom/XMenu.h"
#include "core/callbacks/ProfileWrites.h"
#include "core/helpers/ProfileSettings.h"
#include "core/settings/Setting.h"
#include "core/program/part_program.h"
#include "core/vocabulary/StringsMap.h"
#include "core/vocabulary/VocabularyLoader.h"
#include "platform/ole/COleObjectFactory.h"
#include "platform/win/RegisterWindowMessage.h"
#include "suite/resources/ResourceLibrary.h"

namespace {

CVeltrixlApp* g_app = nullptr;

struct LanguageLocale {
  int language;
  int localeId;
  const char* name;
};
// The run-time locale of each user-interface language.
const LanguageLocale kLocales[] = {
    {ID_LANGUAGE_ENGLISH, 1033, "english"},       {ID_LANGUAGE_FRENCH, 1036, "french"},
    {ID_LANGUAGE_GERMAN, 1031, "german"},         {ID_LANGUAGE_ITALIAN, 1040, "italian"},
    {ID_LANGUAGE_SPANISH, 1034, "spanish"},       {ID_LANGUAGE_PORTUGUESE, 2070, "portuguese"},
    {ID_LANGUAGE_DUTCH, 1043, "dutch"},           {ID_LANGUAGE_JAPANESE, 17, "japanese"},
    {ID_LANGUAGE_CHINESE_SIMPLIFIED, 2052, "chinese-simplified"},
    {ID_LANGUAGE_KOREAN, 1042, "korean"},         {ID_LANGUAGE_SWEDISH, 1053, "swedish"},
    {ID_LANGUAGE_CHINESE_TRADITIONAL, 1028, "chinese-traditional"},
};

}  // namespace

CApplicationServices& ApplicationServices() {
  static CApplicationServices services;
  return services;
}

CVeltrixlApp* VeltrixlApp() { return g_app; }

const char* LanguageLocaleName(int language) {
  for (const LanguageLocale& l : kLocales)
    if (l.language == language) return l.name;
  return nullptr;
}

CVeltrixlApp::CVeltrixlApp()
    : m_pStartupLock(std::make_unique<CStartupLock>()),
      m_pMessageBoxChoices(std::make_shared<MessageBoxMap>()),
      m_pAppFont(std::make_unique<CAppFont>()) {
  for (CXMenu*& menu : m_pMenus) menu = new CXMenu;
  m_pCmdInfo = new CVTXCommandLineInfo;
  m_nBroadcastMessage = RegisterWindowMessage(L"EnablePrinterChanged");
  g_app = this;
}

CVeltrixlApp::~CVeltrixlApp() {
  m_pAppFont.reset();
  for (CVTXAccelerator*& table : m_pAccelerators) {
    delete table;
    table = nullptr;
  }
  delete m_pCmdInfo;
  m_pCmdInfo = nullptr;
  // The remapped identifiers and the custom items go with their arrays.
  for (CXMenu*& menu : m_pMenus) {
    delete menu;
    menu = nullptr;
  }
  m_registeredWindows.clear();
  m_pMessageBoxChoices.reset();
  m_strings.RemoveAll();
  m_transforms.clear();
  GetSettingsTree().delete_tree_nodes(&GetSettingsTree());
  m_pStartupLock.reset();
  if (g_app == this) g_app = nullptr;
}

void CVeltrixlApp::RegisterReport(CVTXReport* report, bool add) {
  if (!report) return;
  auto it = std::find(m_reports.begin(), m_reports.end(), report);
  if (add) {
    if (it == m_reports.end()) m_reports.insert(m_reports.begin(), report);
  } else if (it != m_reports.end()) {
    m_reports.erase(it);
  }
}

int CVeltrixlApp::RunningLanguage() const {
  if (m_nResourceLanguage) return m_nResourceLanguage;
  return m_nLanguageId;
}

void CVeltrixlApp::ReleaseAutomationObjects() {
  if (ApplicationServices().ReleaseIppObjects) ApplicationServices().ReleaseIppObjects();
  COleObjectFactory::RevokeAll();
  if (ApplicationServices().ReleaseAutomationObjects) ApplicationServices().ReleaseAutomationObjects();
}

int CVeltrixlApp::ExitInstance() {
  if (!m_bMainClassRegistered) {
    // Start-up ended early: nothing of the user's is saved.
    ReleaseAutomationObjects();
    return 0;
  }
  if (ApplicationServices().UnregisterMainWindowClass) ApplicationServices().UnregisterMainWindowClass();
  if (ApplicationServices().ReleaseStatisticsCharts) ApplicationServices().ReleaseStatisticsCharts();

  // The operator's customisation survives the run.
  if (ApplicationServices().SaveCustomTables) ApplicationServices().SaveCustomTables(global_operator_mode != 0);
  SaveCustomMenuItems();
  for (INT_PTR i = 0; i < m_customMenuItems.GetSize(); ++i) delete m_customMenuItems.GetAt(i);
  m_customMenuItems.RemoveAll();
  SaveMessageBoxOptions();

  if (ApplicationServices().CloseGraphics) ApplicationServices().CloseGraphics();

  // The locale of the language the program ran in.
  int running = RunningLanguage();
  if (m_nLanguageId == 0) {
    running = 0;
  } else if (const char* name = LanguageLocaleName(running)) {
    std::setlocale(LC_NUMERIC, name);
  }

  if (ApplicationServices().CadIgesReadOptions && ApplicationServices().CadIgesWriteOptions) {
    VTXWriteProfileInt(AfxLoadString(3020), AfxLoadString(3109), ApplicationServices().CadIgesReadOptions());
    VTXWriteProfileInt(AfxLoadString(3020), AfxLoadString(3110), ApplicationServices().CadIgesWriteOptions());
  }
  if (ApplicationServices().CadTerminate) ApplicationServices().CadTerminate();

  // Part programs close first: their documents and the links they hold through a
  // machine interface go while every machine interface is still there.
  const bool online = global_part_program_active && ApplicationServices().MachineOnline &&
                      ApplicationServices().MachineOnline(global_part_program_active);
  while (CVTXpart_program* program = global_part_program_active) {
    if (ApplicationServices().CloseProgramDocument) ApplicationServices().CloseProgramDocument(program);
    delete program;
    if (global_part_program_active == program) global_part_program_active = nullptr;
  }
  if (ApplicationServices().ForgetMainFrame) ApplicationServices().ForgetMainFrame();
  if (ApplicationServices().DeleteTools) ApplicationServices().DeleteTools();
  if (ApplicationServices().DeleteMachineInterfaces) ApplicationServices().DeleteMachineInterfaces();
  if (ApplicationServices().FreePdfPrinter) ApplicationServices().FreePdfPrinter();

  // A language switch or a workspace to import restarts the program.
  if (running != m_nLanguageId && m_nLanguageId != 0) {
    m_pCmdInfo->m_nLanguageFirst = running;
    m_pCmdInfo->m_nLanguageSecond = m_nLanguageId;
    m_bRestartMarked = true;
  }
  if (!m_strPendingWorkspace.IsEmpty()) m_bRestartMarked = true;

  // Operator mode never logs the user off: ending the program is all exit does.
  const bool largeMenusChanged = LargeMenusSetting() != m_bLargeMenusAtStart;
  StringsMapTree.RemoveAll(true);
  GetSettingsTree().delete_tree_nodes(&GetSettingsTree());

  ReleaseAutomationObjects();

  if (m_bLaunchRequest && !m_launchArguments.empty()) {
    std::vector<std::string> program;
    for (const CString& a : m_launchArguments) program.push_back(a.ToUtf8());
    StartAfterExit({}, program);
  } else if (m_bLaunchRequest) {
    StartLaunchCommand();
  } else if (m_bRestartMarked) {
    WriteRestartScript(false, !online);
  }
  if (largeMenusChanged) WriteRestartScript(true, !online);
  return CWinApp::ExitInstance();
}

VTX_INDEX_REGISTRATION_TABLE(ApplicationServices, CApplicationServices, "SOURCE/app/ApplicationServices.h")
