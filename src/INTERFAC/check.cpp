#include "INTERFAC/check.h"

#include <cstdio>

#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/search_UID.h"
#include "core/program/CommandTextWriters.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"

namespace pc = parameter_commands;

namespace {
constexpr int DISTANCE = 155;
constexpr int FINDHOLE_PERCENT = 460;
constexpr pc::FieldDescription kFields[] = {{DISTANCE, &S_TV_DTYPE_DISTANCE, 2},
                                            {FINDHOLE_PERCENT, &S_TV_DTYPE_FINDHOLE_TYPE, 2}};
constexpr pc::CommandInfo kInfo{102, 714, 40, &S_TV_CHECK, kFields};
const bool registered = RegisterCommandClass<CVTXcheck>(kInfo.type);

float PercentSetting() {
  return VTXGetProfileFloat(pc::ResourceText(3108, L"Parameters"), L"FindHoleCheckPercent", 1.0f);
}

float DefaultPercent() {
  const float v = PercentSetting();
  return v > 0 ? v : 1.0f;
}
}  // namespace

CVTXcheck::CVTXcheck(CVTXpart_program* program, CBitVector flags, float distance, float percent)
    : CVTXsetting_command(program, flags), m_distance(distance), m_percent(percent == 0 ? DefaultPercent() : percent) {}

const pc::CommandInfo& CVTXcheck::Info() const { return kInfo; }

void CVTXcheck::Apply() {
  if (CModalSettings* e = pc::Settings(GetOwner())) {
    e->m_fCheck = m_distance;
    e->m_fFindHolePercent = m_percent;
  }
}

void CVTXcheck::WriteText(CVTXpart_program* p, int mode) {
  new_command(this);
  if (mode == 1) {
    pc::AddPlainField(p, pc::ResourceText(12095, L"SNSET/"));
    pc::AddPlainField(p, pc::ResourceText(12098, L"SEARCH,"));
    pc::AddValueField(p, m_distance, DISTANCE);
  } else {
    pc::AddPlainField(p, S_ES_CHECK_FS + L" ");
    pc::AddValueField(p, m_distance, DISTANCE);
    pc::AddPlainField(p, global_LocaleSeparator);
    pc::AddValueField(p, m_percent, FINDHOLE_PERCENT);
  }
  end_command(p);
}

D_TYPES::D_TYPE2* CVTXcheck::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  if (static_cast<int>(type) == DISTANCE) return new D_TYPES::D_TYPEDouble(m_distance, 1);
  if (static_cast<int>(type) == FINDHOLE_PERCENT) return new D_TYPES::D_TYPEDouble(m_percent, 1);
  return CVTXcommand::get_data(type, index, text, number);
}

CVTXcommand* CVTXcheck::read_text(CString text, D_TYPES::D_TYPE type, LONG) {
  double v = 0;
  if (static_cast<int>(type) == DISTANCE && pc::ScanDistance(text, v)) m_distance = static_cast<float>(v);
  float f = 0;
  if (static_cast<int>(type) == FINDHOLE_PERCENT && std::swscanf(text.GetString(), L" %f", &f) == 1) m_percent = f;
  return nullptr;
}

void CVTXcheck::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_distance << m_percent;
    return;
  }
  ar >> m_distance;
  if (GetPRGSchema(GetOwner()) >= 525)
    ar >> m_percent;
  else
    m_percent = PercentSetting();
}
