#include "core/helpers/HelperServices.h"

#include "core/settings/Terminal.h"

CHelperServices& HelperServices() {
  static CHelperServices services;
  return services;
}

int ProgramDisplayPrecision(CVTXpart_program* program) {
  auto fn = HelperServices().DisplayPrecision;
  return program && fn ? fn(program) : 3;
}

double ProgramUnitFactor(CVTXpart_program* program) {
  auto fn = HelperServices().UnitFactor;
  return program && fn ? fn(program) : 1.0;
}

void HelperTraceText(LPCWSTR text) {
  if (auto fn = HelperServices().DebugPrint) fn(text);
  else debug.Printf(L"%s", text);
}
