#pragma once
// What the settings store's shell windows and dialogs reach in later areas and in the
// platform: file and folder choosers, the web browser, the edit window's state, the
// sounds, the splash picture and the questions of the warnings list. Each area fills its
// entries at start-up.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

struct CShellServices {
  // ---- the search-paths dialog ----
  struct SearchPaths {
    // The probe files are read again from the new probe folder.
    // Empty: nothing is reloaded. Provided by: the probe toolbox.
    void (*ReloadProbeFiles)() = nullptr;
    // The program's combo boxes that list files of the changed folders fill again.
    // Empty: nothing is refilled. Provided by: the dialog bases and settings pages.
    void (*RefreshComboBoxes)() = nullptr;
    // The folder chooser, starting in `start`; false when cancelled.
    // Empty: false, nothing is chosen. Provided by: the application object.
    bool (*ChooseDirectory)(const CString& start, CString* chosen) = nullptr;
  } searchPaths;
  // The journal file chooser, starting from `initial`; false when cancelled.
  struct Journal {
    // Empty: false, nothing is chosen. Provided by: the application object.
    bool (*ChooseFile)(const CString& initial, CString* chosen) = nullptr;
  } journal;
  // Opens a web address in the user's browser; false when it cannot.
  struct Internet {
    // Empty: false, nothing is opened. Provided by: the application object.
    bool (*OpenAddress)(const CString& address) = nullptr;
  } internet;
  // Whether the edit window is docked (the layout toolbar's fixed buttons follow it).
  struct LayoutToolbar {
    // Empty: false (no edit window). Provided by: the edit window.
    bool (*EditWindowDocked)() = nullptr;
  } layoutToolbar;
  // ---- the view bar ----
  struct ViewBar {
    // Shows or hides a program's edit view as the bar changes programs.
    // Empty: nothing is shown. Provided by: the edit window.
    void (*ShowEditView)(CVTXpart_program* program, bool show) = nullptr;
    // The file name of the active program, for the bar's caption.
    // Empty: an empty text. Provided by: the main frame.
    CString (*ActiveProgramFileName)() = nullptr;
  } viewBar;
  // The question through which the warnings list changes a remembered answer.
  struct Warning {
    // Empty: IDCANCEL, the answer is kept. Provided by: the warnings.
    int (*Ask)(UINT message, const CString& text, DWORD type) = nullptr;
  } warning;
  // The message shown when the status window cannot be created; the button pressed.
  struct StatusWindow {
    // Empty: IDCANCEL (nothing shown). Provided by: the status window.
    int (*ShowFailure)(const CString& text) = nullptr;
  } statusWindow;
  // ---- reading the menu resources ----
  struct ResourceEnum {
    // A warning about a damaged menu resource.
    // Empty: nothing is shown. Provided by: the main frame.
    void (*Warning)(const wchar_t* text) = nullptr;
    // The command id of today for an id saved by an older version.
    // Empty: the id unchanged. Provided by: the main frame.
    UINT (*MapOldCommandId)(UINT id) = nullptr;
  } resourceEnum;
  // ---- the splash window ----
  struct Splash {
    // Creates the splash picture over the parent; false when it could not.
    // Empty: false, no picture. Provided by: the splash window.
    bool (*CreateView)(void* parent) = nullptr;
    // Empty: nothing is done. Provided by: the splash window.
    void (*DestroyView)() = nullptr;
  } splash;
  // Plays a sound file; false when it cannot be played.
  // Empty: false, no sound. Provided by: the application object.
  bool (*PlaySoundFile)(const wchar_t* file) = nullptr;
};

// The process-wide table, filled during start-up and only read afterwards.
CShellServices& ShellServices();
