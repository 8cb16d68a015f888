#pragma once
// Seeds the settings store with a complete set of defaults on a first start (no
// settings of the default user and no legacy settings file).
class CVTXpart_program;

void WriteDefaultSettings(CVTXpart_program* program);

struct CDefaultSettingsServices {
  void (*CADCreateINI)() = nullptr;
  void (*G3CreateINI)() = nullptr;
};
CDefaultSettingsServices& DefaultSettingsServices();
