#pragma once
// What the machine-parameter commands (prehit, retract, check, speeds, mode, fly
// mode, manual retract) share: the execute list they set, the text filter their
// program text obeys and the program's speed units.
#include <span>

#include "core/command/DTypes.h"
#include "platform/afx/CString.h"

class CModalSettings;
class DTypeInfoFormat;
class DTypeInfoObjectList;
class CVTXcommand;
class CVTXpart_program;

namespace parameter_commands {

// The program's execute list in use; null when the program has none.
CModalSettings* Settings(CVTXpart_program* program);
// The list is not executing, so writing a command's text applies its value.
bool Learning(const CModalSettings* list);
// The program's text filter word (the generator's while report text is made).
DWORD TextFilter(CVTXpart_program* program);
// The filter shows machine settings (bit 0x800) and does not make report text (0x40).
bool ShowsSettings(CVTXpart_program* program);
// Speeds are in mm/s without limit instead of percent of the top speed.
bool AbsoluteSpeeds(CVTXpart_program* program);
// Program units per inch: 1 for an inch program, 25.4 for a millimetre program.
double UnitFactor(CVTXpart_program* program);
// Scans the text as " %e"; false when no number starts it.
bool ScanNumber(const CString& text, double& value);
// Appends the editable number field of a value (program decimals) of a field type.
void AddValueField(CVTXpart_program* program, double value, int fieldType);
// Appends a plain field.
void AddPlainField(CVTXpart_program* program, const CString& text);
// A string-table text, or the fallback when the table has none.
CString ResourceText(UINT id, const wchar_t* fallback);

// A field a command exposes for reports, expressions and automation.
struct FieldDescription {
  int type;
  const CString* name;  // a vocabulary text
  int format;           // 2 a number, 5 a toggle
};
// The registered description list of a command type with its fields (group 1, count 1).
DTypeInfoObjectList* DescribeFields(int commandType, std::span<const FieldDescription> fields);
// The display format of a described field; 0 for a field that is not described.
int FieldFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, std::span<const FieldDescription> fields);

}  // namespace parameter_commands
