#pragma once
// Seeds the settings store with a complete set of defaults on a first start (no
// settings of the default user and no legacy settings file).
class CVTXpart_program;

void WriteDefaultSettings(CVTXpart_program* program);

struct CDefaultSettingsServices {
  // Empty: nothing is done. Provided by: the CAD model.
  void (*CADCreateINI)() = nullptr;
  // Empty: nothing is done. Provided by: the CAD model.
  void (*G3CreateINI)() = nullptr;
};
CDefaultSettingsServices& DefaultSettingsServices();
