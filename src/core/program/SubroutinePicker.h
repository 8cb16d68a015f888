#pragma once
// What the subroutine picker does apart from its window: listing the program files of
// the searched folders, turning list entries into paths and back, and reading the
// subroutine starts of another program file into a chain of its own.
#include <vector>

#include "platform/afx/CString.h"

class CVTXcommand;
class CVTXpart_program;
class CVTXstart_subroutine;

struct CSubroutineFolders {
  bool SearchUser = false;
  bool SearchProgram = false;
  CString UserFolder;    // the user's subroutine folder ("." when none is set)
  CString UserLabel;     // list label of the user folder
  CString ProgramLabel;  // list label of the program's folder
};

// Entries "label\file.PRG" of every program file in the searched folders; a folder that
// is both the user's and the program's is listed once, under the user label.
std::vector<CString> ListSubroutineFiles(const CVTXpart_program* program, const CSubroutineFolders& folders);
// The path of a list entry; any other text is taken as a path unchanged.
CString SubroutineEntryPath(const CVTXpart_program* program, const CSubroutineFolders& folders,
                            const CString& entry);
// The entry that names a file, or empty when the file lies in no searched folder.
CString SubroutineFileEntry(const CVTXpart_program* program, const CSubroutineFolders& folders,
                            const CString& fileName);

// Reads the commands of a program file into a chain of their own (owned by the caller
// unless it is the program's own list: `own` set; free it with DeleteCommandChain). The program's list is left as it
// was. Answers 1, or 0 when the file's units differ from the program's. Read errors are
// reported; what was read before the error is kept in `loaded`.
int LoadSubroutineChain(CVTXpart_program* program, const CString& path, CVTXcommand** loaded, bool* own);

// The non-empty names of the subroutine starts of a chain, in list order.
std::vector<CString> SubroutineNames(CVTXcommand* first);
// The first subroutine start of the chain with the name, ignoring case.
CVTXstart_subroutine* FindSubroutineStart(CVTXcommand* first, const CString& name);
