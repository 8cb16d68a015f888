#pragma once
// Points the program's file searches (probe files, the tool file) at the fuzz folder,
// so that no reader or writer of a target reaches the user's files.
namespace fuzz {
void UseFuzzFolders();
}
