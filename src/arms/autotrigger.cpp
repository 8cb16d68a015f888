#include "arms/autotrigger.h"

#include <cwchar>
#include <memory>
#include <new>

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/DTypeInfo.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/ListSearch.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/search_UID.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CStringList.h"

namespace {
const bool registered = RegisterCommandClass<CVTXautotrigger>(116);

// Field data types of the command's text.
constexpr int AUTOTRIGGER_ON_OFF = 294;
constexpr int AUTO_BEEPING = 295;
constexpr int AUTO_TOL_ZONE = 298;

// The first program schema whose AUTOTRIGGER record holds the zone.
constexpr int ZONE_SCHEMA = 356;

CModalSettingsBase* CurrentList(CVTXpart_program* program) {
  return program ? program->GetMainProgram()->ActiveSettings : nullptr;
}
}  // namespace

CVTXautotrigger::CVTXautotrigger(CVTXpart_program* program, CBitVector flags, int autoTrigger, int beeping,
                                 double zone)
    : CVTXcommand(program, flags), m_beeping(beeping ? 1 : 0), m_autoTrigger(autoTrigger ? 1 : 0), m_zone(zone) {}

void CVTXautotrigger::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<int32_t>(m_autoTrigger) << static_cast<int32_t>(m_beeping) << m_zone;
    return;
  }
  int32_t autoTrigger = 0, beeping = 0;
  ar >> autoTrigger >> beeping;
  m_autoTrigger = autoTrigger;
  m_beeping = beeping;
  if (GetPRGSchema(GetOwner()) >= ZONE_SCHEMA) ar >> m_zone;
}

int CVTXautotrigger::executeprivate(int, int) {
  if (CModalSettingsBase* e = CurrentList(GetOwner())) {
    e->AutoTriggerOn = m_autoTrigger;
    e->AutoTriggerBeep = m_beeping;
    e->AutoTriggerDist = m_zone;
  }
  return 0;
}

void CVTXautotrigger::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p || !(p->CurrentDisplayState() & 0x1)) return;
  new_command_ex(mode, this);
  add_field(p, S_ES_AUTOTRIGGER_FS.GetString(), 0, 0, nullptr, 0, 0);
  add_field(p, S_ES_OFF_ON_TOGGLE.GetString(), 0, 5 + m_autoTrigger, nullptr, AUTOTRIGGER_ON_OFF, 0);
  const CString separator = global_LocaleSeparator + L" ";
  add_field(p, separator.GetString(), 0, 0, nullptr, 0, 0);
  add_field(p, S_ES_OFF_ON_TOGGLE.GetString(), 0, 5 + m_beeping, nullptr, AUTO_BEEPING, 0);
  add_field(p, separator.GetString(), 0, 0, nullptr, 0, 0);
  add_field(p, dblstr(p, m_zone), 0, 2, nullptr, AUTO_TOL_ZONE, 0);
  end_command_ex(mode, p);
}

int CVTXautotrigger::postin(int stage, CStringList* words, CStringList*) {
  if (stage != 4 || !words) return 0;
  POSITION pos = words->GetHeadPosition();
  CString tokens[3];
  for (int i = 0; i < 3 && pos; ++i) tokens[i] = words->GetNext(pos);
  m_autoTrigger = find_list_item(S_ES_OFF_ON_TOGGLE.GetString(), tokens[1].GetString());
  m_beeping = find_list_item(S_ES_OFF_ON_TOGGLE.GetString(), tokens[2].GetString());
  return 0;
}

CString CVTXautotrigger::TypeDescription() { return S_TV_AUTOTRIGGER; }

D_TYPES::D_TYPE2* CVTXautotrigger::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& value) {
  const int t = static_cast<int>(type);
  if (t == AUTOTRIGGER_ON_OFF || t == AUTO_BEEPING) {
    text = S_ES_OFF_ON_TOGGLE;
    value = t == AUTOTRIGGER_ON_OFF ? m_autoTrigger : m_beeping;
    return new D_TYPES::D_TYPEText(get_list_item(S_ES_OFF_ON_TOGGLE.GetString(), value));
  }
  if (t == AUTO_TOL_ZONE) return new D_TYPES::D_TYPEDouble(m_zone, 1);
  return CVTXcommand::get_data(type, index, text, value);
}

CVTXcommand* CVTXautotrigger::read_text(CString text, D_TYPES::D_TYPE type, LONG index) {
  const int t = static_cast<int>(type);
  if (t == AUTOTRIGGER_ON_OFF || t == AUTO_BEEPING) {
    int v = 0;
    if (std::swscanf(text.GetString(), L" %d", &v) == 1) (t == AUTOTRIGGER_ON_OFF ? m_autoTrigger : m_beeping) = v;
  } else if (t == AUTO_TOL_ZONE) {
    // The zone is read in single precision, as the editor always took it.
    float v = 0.0f;
    if (std::swscanf(text.GetString(), L"%f", &v) == 1) m_zone = static_cast<double>(v);
  } else {
    CVTXcommand::read_text(text, type, index);
  }
  return nullptr;
}

DTypeInfoObjectList* CVTXautotrigger::InitializeDTypeInformation() {
  auto* list = new (std::nothrow) DTypeInfoObjectList(116);
  if (!list) return nullptr;
  auto add = [list](int type, const CString& name) {
    list->AddDType(static_cast<D_TYPES::D_TYPE>(type), name, 1, 1, 0);
  };
  add(AUTOTRIGGER_ON_OFF, S_TV_DTYPE_AUTOTRIGGERONOFF);
  add(AUTO_BEEPING, S_TV_DTYPE_AUTOBEEPING);
  add(AUTO_TOL_ZONE, S_TV_DTYPE_AUTOTOLZONE);
  return RegisterDTypeInfoList(list);
}

int CVTXautotrigger::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) {
  // The format record keeps the field kind: 5 a toggle, 2 a number.
  switch (static_cast<int>(type)) {
    case AUTOTRIGGER_ON_OFF:
    case AUTO_BEEPING: format.decimals = 5, format.width = 0; return 1;
    case AUTO_TOL_ZONE: format.decimals = 2, format.width = 0; return 1;
    default: return 0;
  }
}

int CVTXautotrigger::convert_field_line(LONG line, LONG& position, LONG&, D_TYPES::D_TYPE& type, LONG&) {
  if (line != 0) return 1;
  switch (position) {
    case 1: type = static_cast<D_TYPES::D_TYPE>(AUTOTRIGGER_ON_OFF); break;
    case 3: type = static_cast<D_TYPES::D_TYPE>(AUTO_BEEPING); break;
    case 5: type = static_cast<D_TYPES::D_TYPE>(AUTO_TOL_ZONE); break;
    default: break;
  }
  return 1;
}

void CVTXautotrigger::markprivate(int) { sbit(MARKED, 1); }

int CVTXautotrigger::is_ready() {
  CModalSettingsBase* e = CurrentList(GetOwner());
  return e && e->HasRequests() ? 0 : 1;
}
