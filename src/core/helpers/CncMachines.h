#pragma once
// The configured CNC machine tools: the main window's machine list and the folders of
// the machine a program works with. Outside CNC machine-tool mode they do nothing.
#include "platform/afx/CString.h"

class CVTXpart_program;

// The current machine index (setting CNCSettings/CurrentMachine, never negative).
extern int global_CurrentCncMachine;

// The name of configured machine i (0-based); empty when not configured.
CString CncMachineName(int index);
void load_CncMachines();
// Fills the machine folder (<installation>CncMachineData/<name>) and the relative data
// folder (CncMachineData/<name>/), creating the folders when asked.
void GetCncMachineDir(CVTXpart_program* program, CString& machineFolder, CString& dataFolder, int create);
// 1 when the pointer is one of the machine interfaces after the first in the global list.
int IsListedMachineInterface(const void* pointer);
