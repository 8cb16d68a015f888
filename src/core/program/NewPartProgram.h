#pragma once
// File New without its windows: what the new-program dialog (or the automation
// wrapper) chose, and the program made from it.
#include "platform/afx/CString.h"

class CVTXpart_program;
class CMachineInterfaceBase;

struct CNewProgramChoice {
  CVTXpart_program* Program = nullptr;     // a program the dialog made, or none
  CMachineInterfaceBase* Machine = nullptr;
  int Millimetres = 0;
  CString Text1, Text2, Text3;             // part name, revision, serial number
  bool FromAutomation = false;
};

// Fills the slot with the new program (null when none could be made): units, folder,
// header texts and header command, GUID, active program. Answers 0 when the name built
// from the texts is taken by another open program (the program is then left unnamed
// "." for the dialog to ask again), else 1.
int NewPartProgram(CVTXpart_program** slot, const CNewProgramChoice& choice);
