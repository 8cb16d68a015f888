#pragma once
// Small services for part-program files shared by the open, save, recovery and import
// code: the header of an open program or of a file on disk, the name a program file is
// shown under in messages, moving a program file (and its CAD file) to the recycle bin
// and the text of a file error.
#include "core/files/File_Header.h"
#include "platform/afx/CString.h"

class CFileException;
class CVTXcommand;
class CVTXpart_program;

// 1 with the texts of the first header command of the program's list, else 0.
int GetOpenProgramHeader(CVTXpart_program* program, CHeaderTexts& texts);
// 1 with the header command of a program file on disk (the caller deletes it), else 0.
int ReadHeaderCommandFromFile(CVTXpart_program* program, const CString& fileName, CVTXcommand*& command);
// 1 with the header texts of a program file on disk, else 0.
int ReadHeaderTextsFromFile(CVTXpart_program* program, const CString& fileName, CHeaderTexts& texts);
// 1 with the units (0 inch, 1 millimetre) of a valid program whose first command is
// its header, else 0.
int GetHeaderUnits(CVTXpart_program* program, int unused, int& units);
void SetHeaderTexts(CHeaderTexts& texts, const CString& partName, const CString& revision, const CString& serial,
                    const CString& programFileName);
// global_file_path_Key, " \ ", the file's base name and ".PRG".
void ProgramDisplayName(const CString& path, CString& text, int unused);
// Moves folder + name + ".PRG" (with the CAD flag) or the name as given to the recycle
// bin, silently; with the flag, the CAD file follows once the program file went.
// 1 when the program file went.
int DeleteProgramFiles(CVTXpart_program* program, const CString& name, int withCad);
// The exception's cause number and its system error code, both in decimal; the cause
// number is also the answer.
CString FileErrorText(CString& text, const CFileException* error, CString& cause, CString& systemCode);
