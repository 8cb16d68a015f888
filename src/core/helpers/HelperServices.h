#pragma once
// What the global helpers read of the part program's modal state, its windows and the
// machines, offered by the folders that own that state. They register at start-up;
// an empty point means the service is absent and the stated fallback is used.
#include "platform/afx/WinTypes.h"

class CVTXcommand;
class CVTXpart_program;

struct CHelperServices {
  // Display precision of the program's current modal settings (normally 1 to 6);
  // 3 without the service or without a program.
  int (*DisplayPrecision)(CVTXpart_program* program) = nullptr;
  // Program units per inch: 25.4 for millimetre programs, 1 for inch programs (the
  // fallback).
  double (*UnitFactor)(CVTXpart_program* program) = nullptr;

  // ---- the program's command-text writer (the edit window or an attached sink) ----
  // Appends one piece to the current line: attribute byte, field kind (0 plain, 1 text
  // field, 2 value field, 5 + n keyword list with item n selected), field flags, the
  // field's data-type code and element index. Returns -1 when nothing was stored.
  int (*WriteCommandText)(CVTXpart_program* program, LPCWSTR text, int attribute, int kind, int flags,
                          int typeCode, int index) = nullptr;
  // Begins a command's lines; the result is handed back by new_command_ex.
  int (*StartCommandText)(CVTXcommand* command) = nullptr;
  void (*NewTextLine)(CVTXpart_program* program) = nullptr;
  void (*EndCommandText)(CVTXpart_program* program) = nullptr;
  // The pieces between these two form one field group (a point's three components).
  void (*BeginFieldGroup)(CVTXcommand* command) = nullptr;
  void (*EndFieldGroup)(CVTXpart_program* program) = nullptr;
};

// The process-wide table, filled during start-up and only read afterwards.
CHelperServices& HelperServices();

// The registered answers with their fallbacks.
int ProgramDisplayPrecision(CVTXpart_program* program);
double ProgramUnitFactor(CVTXpart_program* program);
