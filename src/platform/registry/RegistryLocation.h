#pragma once

// Where each registry root keeps its file (see Registry.h). Read from the environment
// on every call, so that a test may point VTX_REGISTRY_DIR elsewhere and call
// RegistryReset().

#include <string>

enum class RegistryRootId { ClassesRoot, CurrentUser, LocalMachine, Users, Count };

std::string RegistryRootFile(RegistryRootId root);
