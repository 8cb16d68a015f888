#pragma once

// Where each registry root keeps its file (see Registry.h). Read from the environment
// on every call, so that a test may point VTX_REGISTRY_DIR elsewhere and call
// RegistryReset().

#include <string>

enum class RegistryRootId { ClassesRoot, CurrentUser, LocalMachine, Users, Count };

std::string RegistryRootFile(RegistryRootId root);

// The per-user data folder of the program (customisation files, layouts, user copies of
// default files): $VTX_REGISTRY_DIR/user when that is set, else
// $XDG_DATA_HOME/vtxapp/user (~/.local/share when unset). Not created here.
std::string UserDataFolder();
