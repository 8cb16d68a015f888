#include "INTERFAC/ManRetract.h"

#include <cstdio>

#include "INTERFAC/GoManual.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/search_UID.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"

namespace pc = parameter_commands;

namespace {
constexpr pc::FieldDescription kFields[] = {{176, &S_TV_DTYPE_MAN_RETRACT, 2}};
constexpr pc::CommandInfo kInfo{117, 278, 42, &S_TV_MANUAL_RETRACT, kFields};
const bool registered = RegisterCommandClass<CVTXManRetract>(kInfo.type);

// The move to manual mode that a MANRETRACT queues; its completion runs the command's
// step 2. The command is found again by its UID, as it may be gone by then.
class ManualModeRequest : public GoManual {
 public:
  ManualModeRequest(CVTXpart_program* program, CVTXcommand* owner)
      : GoManual(program, owner), m_uid(owner->get_UID()) {}

 protected:
  void OnCompleted() override {
    if (IsCancelled()) return;
    if (CVTXcommand* c = search_UID(GetProgram(), m_uid)) c->executeprivate(2, 0);
  }

 private:
  ULONGLONG m_uid;
};
}  // namespace

const pc::CommandInfo& CVTXManRetract::Info() const { return kInfo; }

void CVTXManRetract::Apply() {
  if (CModalSettings* e = pc::Settings(GetOwner())) e->m_dManRetract = m_distance / pc::UnitFactor(GetOwner()) * 25.4;
}

int CVTXManRetract::executeprivate(int step, int) {
  CModalSettings* e = pc::Settings(GetOwner());
  if (!e) return 0;
  if (e->ExecuteMode == 0) {
    Apply();
    return 0;
  }
  if (step == 0 && e->m_nMode == 1)
    new ManualModeRequest(GetOwner(), this);  // owned by the list's queue
  else if (step == 0 || step == 1 || step == 2)
    Apply();
  return 0;
}

bool CVTXManRetract::ReadValue(const CString& text, double& value) {
  double v = 0;
  value = std::swscanf(text.GetString(), L"%lf", &v) == 1 ? v : 0.0;
  return true;
}

void CVTXManRetract::WriteText(CVTXpart_program* p, int mode) {
  new_command_ex(mode, this);
  pc::AddPlainField(p, S_ES_MANRETRACT_FS);
  pc::AddValueField(p, m_distance, ValueField());
  end_command_ex(mode, p);
}
