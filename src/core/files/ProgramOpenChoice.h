#pragma once
// The rules of the program open dialog: which chosen names lead to a part-program file,
// which files a selection previews, and the machine name of a list entry.
#include <vector>

#include "platform/afx/CString.h"

// The chosen names that lead to a program file: a name ending in ".CAD" stands for the
// program beside it; a name is taken when it exists ending in ".PRG", or with ".PRG" or
// "PRG" added. The names taken, as files; empty when none is.
std::vector<CString> AcceptedProgramFiles(const std::vector<CString>& names);
// The program files a selection text previews: one path, or a folder followed by names
// in quotes. A ".CAD" name previews the ".PRG" file of the same name; other endings
// preview nothing.
std::vector<CString> PreviewFilesOfSelection(const CString& selection);
// The machine of a machine-list entry: the machine word replaced by "CMM"; the offline
// entry (its name with the first letter kept and the rest in lower case) is the offline
// machine's own name.
CString MachineNameOfListEntry(const CString& entry);
