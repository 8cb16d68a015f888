#include "core/settings/ShellServices.h"

#include "core/registration/RegistrationIndex.h"

CShellServices& ShellServices() {
  static CShellServices services;
  return services;
}

VTX_INDEX_REGISTRATION_TABLE(ShellServices, CShellServices, "core/settings/ShellServices.h")
