#include "core/settings/shell/MenuFiles.h"

#include "core/callbacks/MenuSetup.h"
#include "core/settings/ResourceEnum.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CFile.h"

namespace {

MenuResourceLoader& Loader() {
  static MenuResourceLoader loader;
  return loader;
}

MenuRecordReader& Reader() {
  static MenuRecordReader reader;
  return reader;
}

constexpr int kSchemaVersion = 45001;
constexpr int kAppliedState = 2;

}  // namespace

void SetMenuResourceLoader(MenuResourceLoader loader) { Loader() = std::move(loader); }
void SetMenuRecordReader(MenuRecordReader reader) { Reader() = std::move(reader); }

BOOL LoadMenuResource(UINT id, CMenu& menu) {
  menu.RemoveAllItems();
  if (!Loader() || !Loader()(id, menu)) {
    menu.RemoveAllItems();
    return FALSE;
  }
  return TRUE;
}

CString UserMenuFile(const CString& installFolder, const CString& userName, int languageId) {
  const CString name = MenuFileName(languageId);
  if (name.IsEmpty()) return CString();
  return installFolder + userName + name;
}

CString InstallationMenuFile(const CString& installFolder, int languageId) {
  const CString name = MenuFileName(languageId);
  if (name.IsEmpty()) return CString();
  CString folder = installFolder;
  folder.TrimRight(L"\\/");
  return folder + name;
}

BOOL ReadMenuFile(const CString& path, CMenu& target, CResourceEnum& table) {
  if (path.IsEmpty() || !Reader()) return FALSE;
  const auto loadedBefore = table.m_loaded;
  CMenu applied;
  bool haveApplied = false;
  try {
    CFile file;
    if (!file.Open(path, CFile::modeRead)) return FALSE;
    CArchive ar(&file, CArchive::load);
    int version = 0;
    ar >> version;
    ar.SetObjectSchema(version > kSchemaVersion ? 1 : 0);
    int marker = 0;
    ar >> marker;
    while (marker != 0) {
      CMenu menu;
      int state = 0;
      Reader()(ar, menu, state);
      if (state == kAppliedState) {
        applied.CopyItemsFrom(menu);
        haveApplied = true;
      }
      ar >> marker;
    }
    table.Serialize(ar);
  } catch (CException* e) {
    // A damaged file changes nothing.
    e->Delete();
    table.m_loaded = loadedBefore;
    return FALSE;
  }
  if (haveApplied) target.CopyItemsFrom(applied);
  return TRUE;
}

CMenu* LoadMainMenus(CMainMenus& menus, MenuMode mode, bool haveFrameMenu) {
  if (menus.main && !haveFrameMenu) LoadMenuResource(IDR_MAIN_MENU, *menus.main);
  if (menus.secondMain) LoadMenuResource(IDR_SECOND_MAIN_MENU, *menus.secondMain);
  if (menus.operatorMenu) LoadMenuResource(IDR_OPERATOR_MENU, *menus.operatorMenu);
  if (menus.reporterMenu) LoadMenuResource(IDR_REPORTER_MENU, *menus.reporterMenu);
  return mode == MenuMode::operatorMode ? menus.secondMain : menus.main;
}

std::vector<UINT> LoadUserCustomisation(CMainMenus& menus, const CMenu& defaultMenu, const CString& userFile,
                                        CResourceEnum& table) {
  if (!menus.customised) return {};
  menus.customisationLoaded = ReadMenuFile(userFile, *menus.customised, table) != FALSE;
  if (!menus.customisationLoaded) {
    menus.customised->CopyItemsFrom(defaultMenu);
    table.m_loaded.clear();
  }
  table.FindObsolete();
  std::vector<UINT> remove = table.m_withdrawn;
  remove.insert(remove.end(), table.m_obsolete.begin(), table.m_obsolete.end());
  return remove;
}

void LoadInstallationCustomisation(CMainMenus& menus, const CMenu& defaultMenu, const CString& installationFile,
                                   CResourceEnum& table) {
  if (!menus.installation) return;
  if (!ReadMenuFile(installationFile, *menus.installation, table)) menus.installation->CopyItemsFrom(defaultMenu);
}

CMenu* ActiveMenu(const CMainMenus& menus, MenuMode mode) {
  switch (mode) {
    case MenuMode::operatorMode: return menus.operatorMenu;
    case MenuMode::reporter: return menus.reporterMenu;
    default: return menus.customised;
  }
}
