#pragma once
// The main frame's menus at start-up: the menus of the resource library, the user's
// and the installation's saved customisation for the interface language, and the menu
// the frame shows for the mode it runs in.
//
// Menu resources and the saved records of single menus belong to the owner-drawn
// menus of the main frame: they register a loader and a record reader here.
//
// A menu file (one per language) is an archive: int32 version (45002 when written;
// above 45001 the command table that follows is of the current format), then for each
// menu an int32 1 and the menu's record with its state word, an int32 0, and the
// command id table as it was when the file was saved. Only menus of state 2 apply.
#include <functional>

#include "platform/afx/CString.h"
#include "platform/ui/CMenu.h"

class CArchive;
class CResourceEnum;

// Fills `menu` from menu resource `id`; FALSE when the resource cannot be loaded.
using MenuResourceLoader = std::function<BOOL(UINT id, CMenu& menu)>;
// Reads one saved menu into `menu` and its state word into `state`; throws the
// archive's exception on a damaged record.
using MenuRecordReader = std::function<void(CArchive& ar, CMenu& menu, int& state)>;

void SetMenuResourceLoader(MenuResourceLoader loader);
void SetMenuRecordReader(MenuRecordReader reader);

// Fills `menu` from resource `id`; without a loader, or when it fails, the menu is
// left without items.
BOOL LoadMenuResource(UINT id, CMenu& menu);

// The user's file: installation folder, Windows user name, file name; the
// installation's: the folder without its trailing backslash, file name. Empty for a
// language without menu file.
CString UserMenuFile(const CString& installFolder, const CString& userName, int languageId);
CString InstallationMenuFile(const CString& installFolder, int languageId);

// Reads a menu file into `target` (the last menu of state 2; none keeps target's items)
// and the saved command table into `table`. FALSE when it does not open or is damaged:
// target and the table's loaded list are left as they were.
BOOL ReadMenuFile(const CString& path, CMenu& target, CResourceEnum& table);

// Which menus exist and what the frame records of the user's customisation.
struct CMainMenus {
  CMenu* main = nullptr;  // not owned (all of them)
  CMenu* secondMain = nullptr;
  CMenu* customised = nullptr;
  CMenu* installation = nullptr;
  CMenu* operatorMenu = nullptr;
  CMenu* reporterMenu = nullptr;
  bool customisationLoaded = false;
};

enum class MenuMode { normal, operatorMode, reporter };

// Menu resource ids.
constexpr UINT IDR_MAIN_MENU = 16508;
constexpr UINT IDR_SECOND_MAIN_MENU = 16511;
constexpr UINT IDR_OPERATOR_MENU = 695;
constexpr UINT IDR_REPORTER_MENU = 1178;

// Loads the main, second main, operator and reporter menus from the resources (the main
// one only when `haveFrameMenu` is false: the frame's own menu is in it already).
// Returns the frame's default menu: the second main menu in operator mode, else the main.
CMenu* LoadMainMenus(CMainMenus& menus, MenuMode mode, bool haveFrameMenu);

// Reads the user's customisation into the customised menu, or gives it the default
// menu's items; returns the command ids the frame must take out of its customised
// menus and toolbars (withdrawn and obsolete ones). `table` is the frame's command table.
std::vector<UINT> LoadUserCustomisation(CMainMenus& menus, const CMenu& defaultMenu, const CString& userFile,
                                        CResourceEnum& table);
// Reads the installation's customisation into the installation menu, or resets it to the
// default menu's items. Nothing is removed for it.
void LoadInstallationCustomisation(CMainMenus& menus, const CMenu& defaultMenu, const CString& installationFile,
                                   CResourceEnum& table);

// The menu the frame shows: the customised menu, or the operator or reporter menu.
CMenu* ActiveMenu(const CMainMenus& menus, MenuMode mode);
