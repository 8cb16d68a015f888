#pragma once
// The ID letter records of a part program as commands use them.
#include "core/settings/ProgramSettings.h"

#include "platform/afx/CString.h"

class CArchive;
class CVTXcommand;
class CVTXpart_program;

// Family numbers under which id creation and the ID letter settings group types.
enum IdFamily {
  ID_ALIGNMENT = 0,
  ID_COMMENT = 1,
  ID_DIMENSION = 2,
  ID_FEATURE = 3,
  ID_LABEL = 4,
  ID_ASSIGNMENT = 5,
  ID_SUBROUTINE_CALL = 6,
  ID_QUERY = 7,
  ID_FCF = 8,
  ID_COP = 9,
  ID_GROUP_START = 10,
};

// The record a command type takes its ids from when the user types one (frame kind
// for type 184); null for a type in no family. `next` receives the record's next
// number, `family` its family.
CIdGroup* IdRecordOfType(CProgramIdScheme& ids, int type, int fcfKind, int** next, int* family);

// Splits an id into upper-cased letters (leading blanks dropped), its trailing number
// and the padding width (the whole length when the digits start with "0", else 0).
// False when the id has no trailing number above 0 or is all digits.
bool SplitId(const CString& id, CString* letters, int* number, int* width);

// After the user typed or edited an id: lowers the record's counters to the id's
// number and, after the operator's Yes to message 691, adopts its letters and width.
// 0 when the id only changed case, -1 when it cannot be used, else the record's next
// number before the call.
int reset_id_count(CVTXpart_program* program, int type, const CString& id, const CString& oldId, int fcfKind);
int reset_id_count(CVTXpart_program* program, int type, const wchar_t* id, const wchar_t* oldId, int fcfKind);

// Gives the commands from `first` through `last` (to the end of the list when null)
// new ids: features, starts of alignment and the dimensions 1000, 1200 and 1100 to
// 1118, which are recomputed with their location axes. During a renaming paste each
// record takes the letters of the pasted id for the renaming and gets its own back.
// `recompute` off leaves the nominals of every such dimension to be recomputed.
void update_ids(CVTXpart_program* program, CVTXcommand* first, CVTXcommand* last, int recompute);

// The next free id for a new command of the type, copied into `buffer` (at most 255
// characters and the terminating zero).
void create_id(CVTXpart_program* program, int type, wchar_t* buffer, int kind);

// One record in the program file: letters, start and length. Files below schema 50
// keep the letters as a 256-byte single-byte text and a length below 10 (else 0).
void SerializeIDTYPE(CVTXpart_program* program, CArchive& ar, CIdGroup* group);
