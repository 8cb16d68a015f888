#pragma once
// The calibration tools' list file "tool.dat" in the installation folder: loading the
// list once, saving it (relaying changed tools to the other arm), and adding or
// changing one tool.
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

// The arm link over which changed tools are relayed: usable for the program, and one
// relay line sent on it. Registered by the machine interface.
struct CToolRelay {
  // Empty: false. Provided by: the moves and arm relay.
  bool (*Usable)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the moves and arm relay.
  void (*Send)(CVTXpart_program* program, LPCWSTR line) = nullptr;
  // Starts the program that copies tool.dat to a third arm (detached, no shell).
  // Empty: nothing is done. Provided by: the moves and arm relay.
  void (*StartCopyProgram)(LPCWSTR path) = nullptr;
};
CToolRelay& ToolRelay();

void load_tools(CVTXpart_program* program);
// Writes the whole list to a temporary file beside tool.dat and renames it into place,
// so a failed write leaves the previous tool.dat as it was.
void save_tools(CVTXpart_program* program);
// 0, -1 without a program, -2 for an empty id, -3 when the list was empty (the tool is
// still created and saved).
int AddOrUpdate_tool(CVTXpart_program* program, LPCWSTR id, int type, const double* position, const double* shank,
                     const double* searchOverride, double diameter, double width);
