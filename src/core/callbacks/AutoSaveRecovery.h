#pragma once
// Before a part-program file is opened: an auto-save copy left beside it is offered for
// restore over the file, for saving under another name, or for discarding.
#include "platform/afx/CString.h"

class CVTXpart_program;

void RecoverAutoSavedProgram(CVTXpart_program* owner, const CString& path);

// Set by the application when it runs without automatic saves (every program's
// auto-save option is then off).
extern int global_NoAutoSaveMode;
// At start-up: offers the auto-save copy of every open program after the start
// program, in list order. 0 without doing anything in the no-auto-save mode, else 1.
int RecoverAutoSavedPrograms();

// The auto-save name of a program file: S_GLOB_AUTO_SAVE_FILE formatted with the file
// name (folder removed, blanks trimmed, a final "PRG" or "ISP" removed, the dot kept).
CString GetAutoSaveName(const CString& path);

struct CAutoSaveServices {
  // The four name and version texts of a program file's header command; false when
  // the file cannot be read.
  // Empty: false. Provided by: the program files.
  bool (*ReadProgramHeaderTexts)(CVTXpart_program* program, const CString& path, CString texts[4]) = nullptr;
  // The save-file dialog: false when cancelled.
  // Empty: false. Provided by: the main frame.
  bool (*ChooseSaveFile)(const CString& folder, const CString& name, CString* chosen) = nullptr;
};
CAutoSaveServices& AutoSaveServices();
