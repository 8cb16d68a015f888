#include "INTERFAC/ParameterCommands.h"

#include <cstdio>
#include <memory>
#include <new>

#include "core/command/DTypeInfo.h"

#include "core/helpers/NumberFormat.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/part_program.h"
#include "exec/ModalSettings.h"

namespace pc = parameter_commands;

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

bool ShowsCommands(CVTXpart_program* program) { return !(TextFilter(program) & kReportText); }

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

bool ScanDistance(const CString& text, double& value) {
  double v = 0;
  if (!ScanNumber(text, v) || !(v >= 0)) return false;
  value = v;
  return true;
}

bool ScanSpeed(CVTXpart_program* program, const CString& text, double limit, double& value) {
  double v = 0;
  if (!ScanNumber(text, v)) return false;
  if (!(v > 0 && v <= limit) && !AbsoluteSpeeds(program)) return false;
  value = v;
  return true;
}

void AddValueField(CVTXpart_program* program, double value, int fieldType) {
  add_field(program, dblstr(program, value), 0, 2, nullptr, fieldType, 0);
}

void AddPlainField(CVTXpart_program* program, const CString& text) {
  add_field(program, text.GetString(), 0, 0, nullptr, 0, 0);
}

void AddSensorSettingHead(CVTXpart_program* program, int mode, UINT wordId, const wchar_t* word,
                          const CString& keyword) {
  if (mode == 1) {
    AddPlainField(program, ResourceText(12095, L"SNSET/"));
    AddPlainField(program, ResourceText(wordId, word));
    AddPlainField(program, L",");
  } else {
    AddPlainField(program, keyword + L" ");
  }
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
    list->AddDType(static_cast<D_TYPES::D_TYPE>(f.type), *f.name, 1, 1, 0);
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

DTypeInfoObjectList* CVTXparameter_command::InitializeDTypeInformation() {
  return pc::DescribeFields(Info().type, Info().fields);
}

int CVTXparameter_command::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) {
  return pc::FieldFormat(format, type, Info().fields);
}

int CVTXsetting_command::executeprivate(int, int) {
  Apply();
  return 0;
}

void CVTXsetting_command::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (pc::Learning(pc::Settings(p))) Apply();
  if (!p || !pc::ShowsSettings(p)) return;
  WriteText(p, mode);
}

bool CVTXfeedrate_command::ReadValue(const CString& text, double& value) {
  double v = 0;
  if (!pc::ScanSpeed(GetOwner(), text, PercentLimit(), v)) return false;
  if (m_notation == 1 && !pc::AbsoluteSpeeds(GetOwner())) v *= RiruPercentFactor();
  value = v;
  return true;
}

void CVTXfeedrate_command::WriteText(CVTXpart_program* p, int mode) {
  new_command(this);
  const bool absolute = pc::AbsoluteSpeeds(p);
  if (mode == 1) {
    m_notation = 1;
    pc::AddPlainField(p, pc::ResourceText(12099, L"FEDRAT/"));
    pc::AddPlainField(p, RiruKind());
    pc::AddPlainField(p, L",");
    pc::AddPlainField(p, absolute ? pc::ResourceText(12215, L"MMPS") : pc::ResourceText(12102, L"PCENT"));
    pc::AddPlainField(p, L",");
    pc::AddValueField(p, absolute ? m_speed : RiruFraction(), ValueField());
  } else if (mode == 4) {
    m_notation = 4;
    pc::AddPlainField(p, Keyword() + L" ");
    pc::AddValueField(p, m_speed, ValueField());
  }
  end_command(p);
}
