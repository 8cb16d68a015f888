#include "INTERFAC/scan_speed.h"

#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/CommandText.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"

namespace pc = parameter_commands;

namespace {
constexpr pc::FieldDescription kFields[] = {{97, &S_TV_DTYPE_F_SCANSPEED, 2}};
constexpr pc::CommandInfo kInfo{47, 712, 240, &S_TV_SCAN_SPEED, kFields};
const bool registered = RegisterCommandClass<CVTXscan_speed>(kInfo.type);
}  // namespace

const pc::CommandInfo& CVTXscan_speed::Info() const { return kInfo; }

void CVTXscan_speed::Apply() {
  if (CModalSettings* e = pc::Settings(GetOwner())) e->m_dScanSpeed = m_value;
}

bool CVTXscan_speed::ReadValue(const CString& text, double& value) {
  return pc::ScanSpeed(GetOwner(), text, 100.0, value);
}

void CVTXscan_speed::WriteText(CVTXpart_program* p, int mode) {
  new_command_ex(mode, this);
  pc::AddPlainField(p, S_ES_SCANSPEED_FS + L" ");
  pc::AddValueField(p, m_value, ValueField());
  end_command_ex(mode, p);
}
