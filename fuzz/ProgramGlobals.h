#pragma once
// Points the program's file searches (probe files, the tool file) at the fuzz folder,
// so that no reader or writer of a target reaches the user's files; and the command
// types the program knows.
#include <vector>

namespace fuzz {
void UseFuzzFolders();
// The command type numbers the factory makes, ascending.
const std::vector<int>& RegisteredCommandTypes();
}
