#pragma once
// The program's one application object. It lives from static construction to the end
// of the process and owns what lives that long: the start-up lock, the menus, the
// accelerator tables, the custom menu items, the remembered message-box answers, the
// application font, the parsed command line and the registries of live objects.
// ExitInstance shuts the program down in order when the message loop ends.
#include <memory>
#include <vector>

#include "SOURCE/app/LocalFixtureDefs.h"
#include "core/helpers/TplHandledArray.h"
#include "geometry/core/Transform.h"
#include "platform/afx/CString.h"
#include "platform/afx/CStringArray.h"
#include "platform/afx/Guid.h"
#include "platform/win/CWinApp.h"

class CCustomMenuItem;
class CVTXAccelerator;
class CVTXCommandLineInfo;
class CVTXReport;
class CXMenu;
class CXMenuItem;
class CCmdUI;
class CVTXpart_program;
class CStartupLock;
class CInstanceServer;
class MessageBoxMap;

// One record per renumbered custom command identifier: the identifier the item was
// saved under, the one it has in this run and how many users hold it (never below 0).
struct CRemappedID {
  int m_nSavedId = 0;
  int m_nCommandId = 0;
  int m_nUseCount = 0;
};

// The application's font as a logical-font description.
struct CAppFont {
  CString m_strFaceName = L"Arial";
  int m_nHeight = -10;
  int m_nWeight = 400;
  int m_nCharSet = 0;
};

// Language command ids (the ids of the language menu entries).
enum : int {
  ID_LANGUAGE_ENGLISH = 8628,
  ID_LANGUAGE_FRENCH = 8629,
  ID_LANGUAGE_GERMAN = 8630,
  ID_LANGUAGE_ITALIAN = 8631,
  ID_LANGUAGE_SPANISH = 8632,
  ID_LANGUAGE_PORTUGUESE = 8633,
  ID_LANGUAGE_DUTCH = 8870,
  ID_LANGUAGE_CZECH = 8885,
  ID_LANGUAGE_POLISH = 8886,
  ID_LANGUAGE_JAPANESE = 22895,
  ID_LANGUAGE_CHINESE_SIMPLIFIED = 22896,
  ID_LANGUAGE_KOREAN = 23141,
  ID_LANGUAGE_RUSSIAN = 23142,
  ID_LANGUAGE_SWEDISH = 23220,
  ID_LANGUAGE_CHINESE_TRADITIONAL = 23221,
};

// The main window class that every instance registers, and the activation message.
inline constexpr const wchar_t* kMainWindowClass = L"OrlenbyAssociatesIncVeltrixWndClass";
inline constexpr UINT WM_VTX_ACTIVATE_INSTANCE = 0x0400 + 286;

class CVeltrixlApp : public CWinApp {
 public:
  static constexpr int kAcceleratorTables = 7;
  static constexpr int kMenus = 11;

  CVeltrixlApp();
  ~CVeltrixlApp() override;
  CVeltrixlApp(const CVeltrixlApp&) = delete;
  CVeltrixlApp& operator=(const CVeltrixlApp&) = delete;

  // ---- life cycle ----
  // The shutdown sequence; answers the framework's exit code.
  int ExitInstance() override;
  // Set by start-up once the main window class is registered: from then on exit runs
  // the full sequence.
  void SetMainWindowClassRegistered(bool on) { m_bMainClassRegistered = on; }

  // Links a live report in (add set; not twice) or out. A null report is ignored.
  void RegisterReport(CVTXReport* report, bool add);
  // The live reports, the one linked in last first.
  const std::vector<CVTXReport*>& Reports() const { return m_reports; }

  // ---- idle work and message pre-translation ----
  BOOL OnIdle(LONG lCount) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL ProcessMessageFilter(int code, LPMSG lpMsg) override;
  int LastKeyDown() const { return m_nLastKey; }

  // ---- single instance ----
  // True when this process may go on starting; false when a running instance took
  // over (it was activated and handed this start's files).
  bool FirstInstance();
  // Starts answering later starts of the program (start-up calls it once the main
  // window exists); false when the instance socket could not be made.
  bool ListenForOtherStarts();
  // Another instance was running when this one started (and let it go on).
  bool m_bOtherInstanceRunning = false;

  // ---- application commands and start-up services ----
  bool CanCreateOrOpenProgram() const;
  static bool IsCommandAllowedInOperatorMode(UINT id);
  void OnLanguage(UINT id);
  // Enable and check state of a language entry: (enabled, checked).
  void LanguageState(UINT id, bool* enabled, bool* checked) const;
  void SaveAppFont() const;
  void SetAppFont(const CAppFont& font);
  const CAppFont& AppFont() const { return *m_pAppFont; }
  void CheckUserIsAdministrator();
  // Sends the broadcast message to every registered window, after refreshing the
  // printer selection when asked.
  void BroadcastToRegisteredWindows(bool refreshPrinter);
  UINT m_nBroadcastMessage = 0;  // "EnablePrinterChanged"
  // Asks for the meeting details and opens the service's join page.
  void OnJoinWebMeeting();
  bool IsAdministrator() const { return m_bAdministrator; }
  void SetAdministrator(bool on) { m_bAdministrator = on; }

  // ---- documents by name and the recent-file list ----
  void AddToRecentFileList(const CString& path);
  // Opens a part-program file (a CAD file opens its program) or activates the program
  // already open from it; the program, null when it could not be read.
  CVTXpart_program* OpenDocumentFile(const CString& fileName);
  void OnFileNew();
  void OnFileOpen();
  void OnFileClose();
  void OnAppAbout();
  void OnUpdateFileNewOpen(CCmdUI* pCmdUI);
  void OnUpdateFileClose(CCmdUI* pCmdUI);
  // Until the first open command the command line's files are still to be opened.
  bool m_bFirstOpen = true;
  CString m_strLastOpenFolder;
  const CStringArray& RecentFiles() const { return m_recentFiles; }

  // ---- customisation files ----
  int SaveCustomMenuItems();
  int LoadCustomMenuItems();
  int SaveAccelerators(const CString& fileName);
  int LoadAccelerators(const CString& fileName);
  int SaveMessageBoxOptions();
  int LoadMessageBoxOptions();
  CCustomMenuItem* FindCustomMenuItem(int commandId) const;
  void ReplaceCustomMenuItem(CCustomMenuItem* item);
  bool FindAcceleratorText(UINT commandId, CString& text) const;

  // ---- custom command identifiers ----
  int AddUseOfSavedId(int id, short delta);
  int AddUseOfCommandId(int id, short delta);
  int MakeCustomIdUnique(CCustomMenuItem* item);
  int RunCustomMenuItem(int id);
  int FindCustomMenuItemByGuid(const GUID& guid) const;
  void RemoveIdFromAccelerators(int id);

  // ---- restart and default user files ----
  // Starts the program again once this instance has ended, with the switches that carry
  // its state over; with closeAfterStart the running instance is asked to close.
  void WriteRestartScript(bool closeAfterStart, bool offlineSwitch);
  // The switches of a restart (each after one blank).
  CString RestartSwitches(bool offlineSwitch) const;
  // Copies the program's default file into the folder unless the folder has it.
  void CopyDefaultUserFile(const CString& folder, const CString& fileName);
  // Runs the launch command, then the program again with its own command line.
  void StartLaunchCommand();
  // The large-menus setting now.
  static bool LargeMenusSetting();

  // ---- the custom menu item list ----
  int FindCustomMenuItemByFile(CCustomMenuItem* item);
  int AddCustomMenuItem(CCustomMenuItem* item);
  int RemoveCustomMenuItems(int id, bool unbind);
  bool GetCustomMenuItemGuid(int id, GUID* guid);
  int RemapCustomCommandId(CCustomMenuItem* item);
  // Set when items read from a saved menu got other identifiers (the main frame reads
  // them to update its menus and toolbars).
  bool m_bCustomIdsRemapped = false;
  bool m_bCustomIdsRenumbered = false;

  // ---- the old installation's settings file ----
  // 1 after an import, 2 when the operator declined it.
  int ImportIniSettings();

  // ---- settings migration ----
  void MigrateSettings();

  // ---- language ----
  // The language the program runs in: the one the loaded resource library reports
  // when it reports one, else the chosen language.
  int RunningLanguage() const;
  int ChosenLanguage() const { return m_nLanguageId; }
  void SetChosenLanguage(int id) { m_nLanguageId = id; }
  // The resource library's language code (0: the library reports none).
  void SetResourceLanguage(int code) { m_nResourceLanguage = code; }
  // Whether a language's tables are installed (the chosen language always counts).
  bool IsLanguageSetInstalled(int id) const;
  // Makes the incoming language the one of the next start when the running tables are
  // the outgoing language's and the incoming tables report their language: 1 done, 0 a
  // table could not be loaded (a message is shown), -1 the languages do not match.
  int ApplyPendingLanguageSwitch(int outgoing, int incoming);

  // ---- members (the state the whole process shares) ----
  CVTXAccelerator* m_pAccelerators[kAcceleratorTables] = {};
  std::unique_ptr<CStartupLock> m_pStartupLock;
  std::unique_ptr<CInstanceServer> m_pInstanceServer;
  CXMenu* m_pMenus[kMenus] = {};
  CString m_strLaunchCommand;
  // The program a switch to another program of the suite starts once this one ended.
  std::vector<CString> m_launchArguments;
  bool m_bLaunchRequest = false;
  bool m_bLaunchShown = false;
  CStringArray m_strings;
  std::vector<CTransform> m_transforms;
  std::shared_ptr<MessageBoxMap> m_pMessageBoxChoices;
  TplHandledArray<CCustomMenuItem> m_customMenuItems;
  TplHandledArray<CRemappedID> m_remappedIds;
  std::vector<HWND> m_registeredWindows;
  CVTXCommandLineInfo* m_pCmdInfo = nullptr;  // owned
  CString m_strPendingWorkspace;
  int m_nMouseButtonRemap = 0;  // 0 none, 1 middle, 2 right
  int m_nResourceLanguage = 0;
  int m_nLanguageId = ID_LANGUAGE_ENGLISH;
  bool m_bAdministrator = false;
  std::unique_ptr<CAppFont> m_pAppFont;
  CStringArray m_recentFiles;
  CLocalFixtureDefs m_localFixtureDefs;
  // Whether the large-menus setting was on at start-up (a change restarts at exit).
  bool m_bLargeMenusAtStart = false;
  // The restart that exit decided on (old and new language of a switch, a workspace).
  bool m_bRestartMarked = false;
  bool m_bRestartStarted = false;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void ReleaseAutomationObjects();

  std::vector<CVTXReport*> m_reports;  // not owned: reports link themselves in and out
  bool m_bMainClassRegistered = false;
  int m_nLastKey = 0;
  int m_nIdleCalls = 0;                   // idle calls since the last full pass, 0 to 4
  const void* m_lastProgress[3] = {};     // the executing command last seen, arms 1 to 3
};

// The one application object, made by the program's main (and by the headless
// application of the tests); null before and after.
CVeltrixlApp* VeltrixlApp();
