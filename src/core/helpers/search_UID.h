#pragma once
#include "platform/afx/WinTypes.h"

class CVTXcommand;
class CVTXpart_program;

// The command of the program registered under the UID; null for a null program or UID 0.
CVTXcommand* search_UID(CVTXpart_program* program, ULONGLONG uid);
// The program-file schema the program is written in.
int GetPRGSchema(CVTXpart_program* program);
