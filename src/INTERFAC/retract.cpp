#include "INTERFAC/retract.h"

#include <cwchar>

#include "core/command/CommandTypeRegistry.h"
#include "core/program/CommandTextWriters.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"

namespace pc = parameter_commands;

namespace {
constexpr pc::FieldDescription kFields[] = {{155, &S_TV_DTYPE_DISTANCE, 2}};
constexpr pc::CommandInfo kInfo{101, 713, 237, &S_TV_RETRACT, kFields};
const bool registered = RegisterCommandClass<CVTXretract>(kInfo.type);
}  // namespace

const pc::CommandInfo& CVTXretract::Info() const { return kInfo; }

void CVTXretract::Apply() {
  if (CModalSettings* e = pc::Settings(GetOwner())) e->m_fRetract = m_value;
}

bool CVTXretract::ReadValue(const CString& text, double& value) {
  value = std::wcstod(text.GetString(), nullptr);
  return true;
}

void CVTXretract::WriteText(CVTXpart_program* p, int mode) {
  new_command(this);
  pc::AddSensorSettingHead(p, mode, 12097, L"RETRCT", S_ES_RETRACT_FS);
  pc::AddValueField(p, m_value, ValueField());
  end_command(p);
}
