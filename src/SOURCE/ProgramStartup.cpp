#include "SOURCE/ProgramStartup.h"

#include "SOURCE/app/ApplicationServices.h"
#include "SOURCE/app/VeltrixlApp.h"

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
