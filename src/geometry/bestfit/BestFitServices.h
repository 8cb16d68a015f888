#pragma once
// What the fits read of the part program and its machine that the program does not
// hold as members yet: the active tip, the flag word, the connection and the probe
// position read from the machine. The program, the execution and the machine
// interface register these at start-up; an empty point gives the fallback named
// beside it.
#include "geometry/core/Point3.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;
class CVTXtip_data;

// The part program's flag word bit set while measured features recompute in a
// temporary alignment: lines fit in two dimensions, centres lose their height.
constexpr DWORD PROGRAM_2D_LINE = 0x10000;

struct CBestFitServices {
  // The active tip of the program's current arm (the execute list's while it
  // executes, else the machine interface's). Absent: no tip.
  // Empty: null. Provided by: the probe data.
  CVTXtip_data* (*GetActiveTip)(CVTXpart_program* program) = nullptr;
  // The program's flag word. Absent: 0.
  // Empty: 0. Provided by: the part program.
  DWORD (*ProgramFlags)(CVTXpart_program* program) = nullptr;
  // Non-zero while the program drives a real machine. Absent: offline.
  // Empty: 0. Provided by: the machine interface.
  int (*Connected)(CVTXpart_program* program) = nullptr;
  // The probe position last read from the machine, machine coordinates; false when
  // none is kept. Absent: none.
  // Empty: false. Provided by: the machine interface.
  bool (*ProbePosition)(CVTXpart_program* program, CPoint3* position) = nullptr;
  // Non-zero when either position-read blocking flag of the machine interface of the
  // program's arm (of the active machine without one) is set. Absent: clear.
  // Empty: 0. Provided by: the moves and arm relay.
  int (*PositionReadBlocked)(CVTXpart_program* program) = nullptr;
};

// The process-wide table, filled during start-up and only read afterwards.
CBestFitServices& BestFitServices();
