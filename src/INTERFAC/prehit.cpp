#include "INTERFAC/prehit.h"

#include "core/command/CommandTypeRegistry.h"
#include "core/program/CommandTextWriters.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"

namespace pc = parameter_commands;

namespace {
constexpr pc::FieldDescription kFields[] = {{155, &S_TV_DTYPE_DISTANCE, 2}};
constexpr pc::CommandInfo kInfo{100, 709, 236, &S_TV_PREHIT, kFields};
const bool registered = RegisterCommandClass<CVTXprehit>(kInfo.type);
}  // namespace

const pc::CommandInfo& CVTXprehit::Info() const { return kInfo; }

void CVTXprehit::Apply() {
  if (CModalSettings* e = pc::Settings(GetOwner())) e->m_fPrehit = m_value;
}

bool CVTXprehit::ReadValue(const CString& text, double& value) { return pc::ScanDistance(text, value); }

void CVTXprehit::WriteText(CVTXpart_program* p, int mode) {
  new_command(this);
  pc::AddSensorSettingHead(p, mode, 12096, L"APPRCH", S_ES_PREHIT_FS);
  pc::AddValueField(p, m_value, ValueField());
  end_command(p);
}
