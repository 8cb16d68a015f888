#pragma once
// What the change-workplane dialog decides, kept apart from its window: the plane a
// learned hit points along, the texts that offer it and its opposite, and the change
// itself (a WORKPLANE command at the insertion point, made current).
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

// The proposed plane of a hit vector: 1 (x leads), 2 (|y| above |x|) or 0 (|z| above
// the leader). Ties go to x before y and to x or y before z; signs play no part.
int ChooseWorkplane(double x, double y, double z);

// For a chosen workplane 0 to 5: the string number of the explaining text, the name of
// the opposite plane (the button's text) and the opposite plane's number. False for
// any other value, leaving the outputs as they were.
bool ChgWorkplaneTexts(int workplane, UINT* message, CString* button, int* opposite);

// Inserts a WORKPLANE command for the plane at the program's insertion point and makes
// the plane current. 0 when no command could be made (nothing changes), 1 otherwise.
int ApplyWorkplaneChange(CVTXpart_program* program, int workplane);
