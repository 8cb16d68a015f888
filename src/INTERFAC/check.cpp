#include "INTERFAC/check.h"

#include <cstdio>

#include "INTERFAC/ParameterCommands.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/search_UID.h"
#include "core/program/CommandTextWriters.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"
#include "platform/afx/CArchive.h"

namespace pc = parameter_commands;

namespace {
const bool registered = RegisterCommandClass<CVTXcheck>(102);
constexpr int DISTANCE = 155;
constexpr int FINDHOLE_PERCENT = 460;

float DefaultPercent() {
  const float v = VTXGetProfileFloat(pc::ResourceText(3108, L"Parameters"), L"FindHoleCheckPercent", 1.0f);
  return v > 0 ? v : 1.0f;
}
}  // namespace

CVTXcheck::CVTXcheck(CVTXpart_program* program, CBitVector flags, float distance, float percent)
    : CVTXcommand(program, flags), m_distance(distance), m_percent(percent == 0 ? DefaultPercent() : percent) {}

CString CVTXcheck::TypeDescription() { return S_TV_CHECK; }

void CVTXcheck::Apply() {
  if (CModalSettings* e = pc::Settings(GetOwner())) {
    e->m_fCheck = m_distance;
    e->m_fFindHolePercent = m_percent;
  }
}

int CVTXcheck::executeprivate(int, int) {
  Apply();
  return 0;
}

void CVTXcheck::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (pc::Learning(pc::Settings(p))) Apply();
  if (!p || !pc::ShowsSettings(p)) return;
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
  if (static_cast<int>(type) == DISTANCE && pc::ScanNumber(text, v) && v >= 0) m_distance = static_cast<float>(v);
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
    m_percent = VTXGetProfileFloat(pc::ResourceText(3108, L"Parameters"), L"FindHoleCheckPercent", 1.0f);
}

namespace {
const pc::FieldDescription kFields[] = {{155, &S_TV_DTYPE_DISTANCE, 2}, {460, &S_TV_DTYPE_FINDHOLE_TYPE, 2}};
}  // namespace

DTypeInfoObjectList* CVTXcheck::InitializeDTypeInformation() { return pc::DescribeFields(102, kFields); }

int CVTXcheck::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) {
  return pc::FieldFormat(format, type, kFields);
}
