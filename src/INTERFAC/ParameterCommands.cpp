#include "INTERFAC/ParameterCommands.h"

#include <cstdio>
#include <memory>
#include <new>

#include "core/command/DTypeInfo.h"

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

DTypeInfoObjectList* DescribeFields(int commandType, std::span<const FieldDescription> fields) {
  auto* list = new (std::nothrow) DTypeInfoObjectList(commandType);
  if (!list) return nullptr;
  for (const auto& f : fields)
    list->Add(std::make_unique<DTypeInfoObject>(static_cast<D_TYPES::D_TYPE>(f.type), *f.name, 1, 1, 0));
  return RegisterDTypeInfoList(list);
}

int FieldFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, std::span<const FieldDescription> fields) {
  for (const auto& f : fields)
    if (f.type == static_cast<int>(type)) {
      format.decimals = f.format;  // the record's first word is the format kind
      format.width = 0;
      return 1;
    }
  return 0;
}

}  // namespace parameter_commands
