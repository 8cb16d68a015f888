#include "INTERFAC/ParameterCommands.h"

#include <cstdio>

#include "core/helpers/NumberFormat.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/part_program.h"
#include "exec/ModalSettings.h"

namespace parameter_commands {

namespace {
constexpr DWORD kAbsoluteSpeeds = 0x100000;  // SetupOptions bit of "AbsoluteSpeeds"
constexpr DWORD kShowSettings = 0x800;
constexpr DWORD kReportText = 0x40;
}  // namespace

CModalSettings* Settings(CVTXpart_program* program) { return CModalSettings::Current(program); }

bool Learning(const CModalSettings* list) { return list && list->ExecuteMode == 0; }

DWORD TextFilter(CVTXpart_program* program) { return program ? program->CurrentDisplayState() : 0; }

bool ShowsSettings(CVTXpart_program* program) {
  const DWORD f = TextFilter(program);
  return (f & kShowSettings) && !(f & kReportText);
}

bool AbsoluteSpeeds(CVTXpart_program* program) {
  return program && (program->GetMainProgram()->SetupOptions & kAbsoluteSpeeds);
}

double UnitFactor(CVTXpart_program* program) {
  const double f = program ? program->GetMainProgram()->InchFactor : 1.0;
  return f > 0 ? f : 1.0;
}

bool ScanNumber(const CString& text, double& value) {
  double v = 0;
  if (std::swscanf(text.GetString(), L" %le", &v) != 1) return false;
  value = v;
  return true;
}

void AddValueField(CVTXpart_program* program, double value, int fieldType) {
  add_field(program, dblstr(program, value), 0, 2, nullptr, fieldType, 0);
}

void AddPlainField(CVTXpart_program* program, const CString& text) {
  add_field(program, text.GetString(), 0, 0, nullptr, 0, 0);
}

CString ResourceText(UINT id, const wchar_t* fallback) {
  CString s;
  if (!s.LoadString(id) || s.IsEmpty()) s = fallback;
  return s;
}

}  // namespace parameter_commands
