#include "INTERFAC/touch_speed.h"

#include "INTERFAC/ParameterCommands.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/ProfileSettings.h"
#include "core/program/CommandTextWriters.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"
#include "platform/afx/CArchive.h"

namespace pc = parameter_commands;

namespace {
const bool registered = RegisterCommandClass<CVTXtouch_speed>(46);
constexpr int TOUCHSPEED = 96;

// The machine's top speed (mm/s); not known to the command yet, so RIRU fractions use
// the 20 percent rule unless they refer to the top speed itself.
double TopSpeed() { return 0.0; }
}  // namespace

CVTXtouch_speed::CVTXtouch_speed(CVTXpart_program* program, CBitVector flags, float speed)
    : CVTXcommand(program, flags), m_speed(speed) {
  const CString section = pc::ResourceText(3187, L"RIRU");
  m_percentOfTopSpeed =
      VTXGetProfileInt(section, pc::ResourceText(3188, L"RIRUFedratPcntOfMaxMachineSpeed"), 0) != 0 ? 1 : 0;
  m_maxMeasuringVelocity = VTXGetProfileDouble(section, L"RIRUMaxMeasurementVelocityMMPS", -1.0);
}

CString CVTXtouch_speed::TypeDescription() { return S_TV_TOUCH_SPEED; }

void CVTXtouch_speed::Apply() {
  if (CModalSettings* e = pc::Settings(GetOwner())) e->m_dTouchSpeed = m_speed;
}

int CVTXtouch_speed::executeprivate(int, int) {
  Apply();
  return 0;
}

double CVTXtouch_speed::RiruPercentFactor() const {
  if (m_percentOfTopSpeed) return 100.0;
  const double top = TopSpeed();
  if (m_maxMeasuringVelocity > 0 && top > 0) return m_maxMeasuringVelocity / top * 100.0;
  return 20.0;
}

void CVTXtouch_speed::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (pc::Learning(pc::Settings(p))) Apply();
  if (!p || !pc::ShowsSettings(p)) return;
  new_command(this);
  const bool absolute = pc::AbsoluteSpeeds(p);
  if (mode == 1) {
    m_notation = 1;
    pc::AddPlainField(p, pc::ResourceText(12099, L"FEDRAT/"));
    pc::AddPlainField(p, pc::ResourceText(12101, L"MESVEL"));
    pc::AddPlainField(p, L",");
    pc::AddPlainField(p, absolute ? pc::ResourceText(12215, L"MMPS") : pc::ResourceText(12102, L"PCENT"));
    pc::AddPlainField(p, L",");
    pc::AddValueField(p, absolute ? m_speed : m_speed / RiruPercentFactor(), TOUCHSPEED);
  } else if (mode == 4) {
    m_notation = 4;
    pc::AddPlainField(p, S_ES_TOUCHSPEED_FS + L" ");
    pc::AddValueField(p, m_speed, TOUCHSPEED);
  }
  end_command(p);
}

D_TYPES::D_TYPE2* CVTXtouch_speed::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  if (static_cast<int>(type) != TOUCHSPEED) return CVTXcommand::get_data(type, index, text, number);
  return new D_TYPES::D_TYPEDouble(m_speed, 1);
}

CVTXcommand* CVTXtouch_speed::read_text(CString text, D_TYPES::D_TYPE type, LONG) {
  double v = 0;
  if (static_cast<int>(type) != TOUCHSPEED || !pc::ScanNumber(text, v)) return nullptr;
  const bool absolute = pc::AbsoluteSpeeds(GetOwner());
  if (!(v > 0 && v <= 20) && !absolute) return nullptr;
  if (m_notation == 1 && !absolute) v *= RiruPercentFactor();
  m_speed = static_cast<float>(v);
  return nullptr;
}

void CVTXtouch_speed::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  if (ar.IsStoring())
    ar << m_speed;
  else
    ar >> m_speed;
}

namespace {
const pc::FieldDescription kFields[] = {{96, &S_TV_DTYPE_F_TOUCHSPEED, 2}};
}  // namespace

DTypeInfoObjectList* CVTXtouch_speed::InitializeDTypeInformation() { return pc::DescribeFields(46, kFields); }

int CVTXtouch_speed::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) {
  return pc::FieldFormat(format, type, kFields);
}
