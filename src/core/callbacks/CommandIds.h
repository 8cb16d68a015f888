#pragma once
// The ID letter records of a part program as commands use them.
#include "core/settings/ProgramSettings.h"

class CArchive;
class CVTXpart_program;

// One record in the program file: letters, start and length. Files below schema 50
// keep the letters as a 256-byte single-byte text and a length below 10 (else 0).
void SerializeIDTYPE(CVTXpart_program* program, CArchive& ar, CIdGroup* group);
