#pragma once
// The messages of the callbacks and settings go through the program's message box
// (VTXMessageBox); a registered CommandServices().MessageBox takes them instead (tests,
// and callers that present messages their own way).
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

int ShowProgramMessage(CVTXpart_program* program, UINT messageId, const CString& text, UINT type,
                       const wchar_t* caption = nullptr);
