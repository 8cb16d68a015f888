#pragma once
// The operator's options copied from the settings store into a part program, its
// current modal settings and the application globals: LoadProgramOptions at start-up
// and whenever a program file is read; ApplyProgramOptionDefaults for a program that
// starts afresh (new, emptied, reloaded). Both end with the ID letters.
class CVTXpart_program;

void LoadProgramOptions(CVTXpart_program* program);
void ApplyProgramOptionDefaults(CVTXpart_program* program);

// What the option load reads or sets outside the settings store.
struct CProgramOptionServices {
  // "_CMM<n>" for the arm-1 machine of a later machine, else empty.
  // Empty: null. Provided by: the machine interface.
  const wchar_t* (*MachineSuffix)(CVTXpart_program* program) = nullptr;
  // The arm-1 machine (or the active one) is a portable arm or a laser tracker.
  // Empty: false. Provided by: the machine interface.
  bool (*PortableOrTracker)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the CAD model.
  void (*CADSetDefaultTessellationFactor)(double factor) = nullptr;
  // The current arm's machine reloads its temperature-compensation values.
  // Empty: nothing is done. Provided by: the compensation.
  void (*LoadTempCompValues)(CVTXpart_program* program) = nullptr;
  // Another instance of the program was running at start-up.
  // Empty: false. Provided by: the application object.
  bool (*OtherInstanceRunning)() = nullptr;
};
CProgramOptionServices& ProgramOptionServices();
