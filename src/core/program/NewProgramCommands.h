#pragma once
// The default commands of a new part program, inserted from the user's settings where
// they differ from the built-in defaults, and two list-wide operations: a start-up
// alignment block appended to a program, and the distance commands rescaled after the
// program's units changed.
//
// The commands belong to later folders: they are made by type number through the
// command factory and their values are written and read through their fields.
#include "platform/afx/WinTypes.h"

class CString;
class CVTXcommand;
class CVTXpart_program;

// Appends the default commands to an empty program: START and END ALIGNMENT, MODE, the
// view set, the distance and speed commands, FLY MODE, DIMENSION FORMAT, 132-column
// output and LOAD PROBE, as the settings ask.
void InsertNewProgramCommands(CVTXpart_program* program);
// Appends a START ALIGNMENT (ID the start-up word) and its END ALIGNMENT.
void InsertStartupAlignment(CVTXpart_program* program);
// Multiplies the distances of PREHIT, RETRACT and CHECK by the unit change that the
// program headers record (their flag bits 4 and 2, which are cleared).
void RescaleDistanceCommands(CVTXpart_program* program);

// What the defaults need of later folders; an empty entry means the service is absent.
struct CNewProgramServices {
  // The arm-1 machine (the active one without it) reports the kind in either of its
  // two kind words.
  // Empty: false. Provided by: the machine interface.
  bool (*MachineKindIs)(CVTXpart_program* program, int kind) = nullptr;
  // Copies the graphics window's current view set into a view-set command; false when
  // the window or its view set is missing.
  // Empty: false. Provided by: the graphics view.
  bool (*CopyCurrentViewSet)(CVTXpart_program* program, CVTXcommand* viewSet) = nullptr;
  // A DIMENSION FORMAT from the six attribute switches (by attribute item: DIM_TEXT,
  // DIM_TEXT_OPTIONS, SHOW_HEADINGS, DEVIATION_SYMBOLS, STANDARD_DEVIATION, DISPLAY_ID)
  // and the seven column-order values (heading codes; the flag of each code 1 to 7 is
  // set when the code occurs among them). Null when it cannot be made.
  // Empty: null. Provided by: the dimension format.
  CVTXcommand* (*CreateDimensionFormat)(CVTXpart_program* program, const int attributes[6],
                                        const int order[7]) = nullptr;
};
CNewProgramServices& NewProgramServices();
