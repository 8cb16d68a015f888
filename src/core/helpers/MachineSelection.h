#pragma once
// Which machine object a new or opened part program gets, the machine lists of the
// file dialogs, and which programs are open.
#include "platform/afx/CString.h"

class CDialog;
class CMachineInterface;
class CVTXpart_program;

// The machine object named `name` (ignoring case) that the program may take; a
// same-named object left over from a closed program is deleted on the way. When the
// object found is not the program's own arm-1 object and that one is off line, the
// off-line object is deleted and the program's arm-1 binding cleared (never for the
// first machine object). Without a match a new off-line object is made for the program.
CMachineInterface* FindOrCreateMachine(const CString& name, CVTXpart_program* program);
// Fills the combo box `comboId` of a dialog with the free machines whose drivers are
// bound ("CMM" shown as the machine word), item data the machine object, and the
// off-line entry (item data 0), which is selected when CMM1 is taken by a program.
void FillMachineCombo(CDialog* dialog, int comboId);
// The machine object of the combo box's selected entry for the program; a new off-line
// object when nothing is selected.
CMachineInterface* MachineFromCombo(CDialog* dialog, int comboId, CVTXpart_program* program);
// The name of the first free machine object that can take a program, else the off-line
// name.
void GetFreeMachineName(CString& name);
// 1 when the program is one of the open part programs.
int IsOpenPartProgram(CVTXpart_program* program);
