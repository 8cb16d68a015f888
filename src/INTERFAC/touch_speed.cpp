#include "INTERFAC/touch_speed.h"

#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/ProfileSettings.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"

namespace pc = parameter_commands;

namespace {
constexpr pc::FieldDescription kFields[] = {{96, &S_TV_DTYPE_F_TOUCHSPEED, 2}};
constexpr pc::CommandInfo kInfo{46, 711, 241, &S_TV_TOUCH_SPEED, kFields};
const bool registered = RegisterCommandClass<CVTXtouch_speed>(kInfo.type);

// The machine's top speed (mm/s); not known to the command yet, so RIRU fractions use
// the 20 percent rule unless they refer to the top speed itself.
double TopSpeed() { return 0.0; }
}  // namespace

CVTXtouch_speed::CVTXtouch_speed(CVTXpart_program* program, CBitVector flags, float speed)
    : CVTXfeedrate_command(program, flags, speed) {
  const CString section = pc::ResourceText(3187, L"RIRU");
  m_percentOfTopSpeed =
      VTXGetProfileInt(section, pc::ResourceText(3188, L"RIRUFedratPcntOfMaxMachineSpeed"), 0) != 0 ? 1 : 0;
  m_maxMeasuringVelocity = VTXGetProfileDouble(section, L"RIRUMaxMeasurementVelocityMMPS", -1.0);
}

const pc::CommandInfo& CVTXtouch_speed::Info() const { return kInfo; }

void CVTXtouch_speed::Apply() {
  if (CModalSettings* e = pc::Settings(GetOwner())) e->m_dTouchSpeed = m_speed;
}

double CVTXtouch_speed::RiruPercentFactor() const {
  if (m_percentOfTopSpeed) return 100.0;
  const double top = TopSpeed();
  if (m_maxMeasuringVelocity > 0 && top > 0) return m_maxMeasuringVelocity / top * 100.0;
  return 20.0;
}

CString CVTXtouch_speed::RiruKind() const { return pc::ResourceText(12101, L"MESVEL"); }

const CString& CVTXtouch_speed::Keyword() const { return S_ES_TOUCHSPEED_FS; }
