#pragma once
// What a program's import uses of the windows and of the CAD file, which later folders
// build. An empty entry is a window or service that is not there and its step is
// skipped.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

struct CProgramImportServices {
  // The main program's tabbed frame shows its graphics page (when it has a frame).
  // Empty: nothing is done. Provided by: the graphics view.
  void (*ShowGraphicsPage)(CVTXpart_program* main) = nullptr;
  // The desktop window: the parent of the importers' windows, repainted after an import.
  // Empty: 0. Provided by: the main frame.
  HWND (*DesktopWindow)() = nullptr;
  // Empty: nothing is done. Provided by: the main frame.
  void (*RepaintDesktop)() = nullptr;
  // Writes the program's CAD file: the lighting of its model (kind 1, with the
  // program's graphics view) and the model itself.
  // Empty: nothing is done. Provided by: the CAD model.
  void (*WriteCadFile)(CVTXpart_program* program, const CString& path) = nullptr;
  // The guided bar (when the program has one) learns that a CAD model is present.
  // Empty: nothing is done. Provided by: the CAD model.
  void (*NotifyGuidedBarCadModel)(CVTXpart_program* program) = nullptr;
};
CProgramImportServices& ProgramImportServices();
