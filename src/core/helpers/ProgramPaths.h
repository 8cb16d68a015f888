#pragma once
// The program's folder, the user's folder and the release texts.
#include "platform/afx/CString.h"

// The program folder with a trailing path separator; set at start-up from the
// program's file name (the executable's folder until then).
extern CString global_inst_path;

// The program folder without a trailing separator (computed once).
CString GetAppPath();
// The login name of the user running the program (at most 199 characters; empty
// when the system cannot tell it).
CString GetUserNameW();
// GetAppPath, a separator and the user name.
CString GetUserPath();
