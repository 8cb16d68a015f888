#pragma once
// The lookup of a command by the id text that refers to it, nearest to where the
// reference stands first, and the re-pointing of references from one command to
// another.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXcommand;
class CVTXpart_program;

// modeSwitch 0 searches backwards from `start` only; otherwise `mode`: 0 the whole
// program forwards, 1 backwards then forwards from the start, 2 forwards then
// backwards, 3 outwards alternately (the backward candidate first). A null program is
// the active one, a null start the current command. `loose` cuts ids at their first
// "[" and admits patterns (":", "?", "*", "[", ".."; "GETHIT(" always), which yield a
// search-id proxy owned by the caller. `scriptBlock` keeps the walks of modes 1 to 3
// inside the run of script-block commands round the start.
CVTXcommand* search_id(CVTXpart_program* program, LPCWSTR id, int modeSwitch = 0, int mode = 0,
                       CVTXcommand* start = nullptr, int loose = 0, int scriptBlock = 0);
// search_id answering with the command's unique id, 0 when nothing was found.
ULONGLONG search_id2(CVTXpart_program* program, const wchar_t* id, int modeSwitch, int mode, CVTXcommand* start,
                     int loose);
// Every reference to `oldCommand` in the program (and its attaching commands) is
// pointed at `newCommand`; the current and first command follow. Returns 0.
int replace_pointer(CVTXpart_program* program, CVTXcommand* oldCommand, CVTXcommand* newCommand);
