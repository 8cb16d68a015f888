#pragma once
// What the exported driver callbacks and settings writes need of later parts of the
// program (the active program's id letters and windows, the execution machinery, the
// scripts, the multiple-arm link). Those parts register here at start-up; an empty
// point means the service is absent and the documented fallback is used.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXcommand;
class CVTXpart_program;

// ID letter families named by the "...Ltrs<n>" entries of the options section.
enum IdLetterFamily {
  ID_FAMILY_FEATURE,     // n 0 (generic) to 17
  ID_FAMILY_DIMENSION,   // n 0 to 16
  ID_FAMILY_FCF,         // feature control frames, n 0 to 16
  ID_FAMILY_ALIGNMENT,
  ID_FAMILY_ASSIGNMENT,
  ID_FAMILY_LABEL,
  ID_FAMILY_SIXTH,       // the "CS" group
  ID_FAMILY_COMMENT,
  ID_FAMILY_QUERY,
  ID_FAMILY_COP_OPERATOR,
};

struct CCallbackServices {
  // Gives the active program's id letter group new letters and counts its ids from
  // the group's start again.
  // Empty: nothing is done. Provided by: the main frame.
  void (*SetIdLetters)(CVTXpart_program* program, int family, int index, const CString& letters) = nullptr;
  // The edit window is deleting a selection (ids typed meanwhile adopt nothing).
  // Empty: false. Provided by: the edit window.
  bool (*EditWindowDeletingSelection)(CVTXpart_program* program) = nullptr;
  // Non-zero once the main frame exists (the idle work stops after the edit window's
  // step while it does not).
  // Empty: 0. Provided by: the main frame.
  int (*MainFrameExists)() = nullptr;
  // Takes a move (types 150 and 154) made in a dialog into the program's collection of
  // commands taught in learn mode, marked for the learn arm, when the program collects
  // them; non-zero when taken. Empty: 0, the command is inserted into the list.
  // Provided by: learn-mode hit intake.
  int (*CollectLearnedCommand)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
};

CCallbackServices& CallbackServices();
