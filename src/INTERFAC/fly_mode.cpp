#include "INTERFAC/fly_mode.h"

#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/search_UID.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"
#include "platform/crt/WideCrt.h"

namespace pc = parameter_commands;

namespace {
constexpr int FLY_MODE_TYPE = 246;
constexpr int RADIUS = 171;
constexpr pc::FieldDescription kFields[] = {{FLY_MODE_TYPE, &S_TV_DTYPE_FLY_MODE_TYPE, 5},
                                            {RADIUS, &S_TV_DTYPE_RADIUS_TYPE, 2}};
constexpr pc::CommandInfo kInfo{168, 276, 252, &S_TV_FLY_MODE, kFields};
const bool registered = RegisterCommandClass<CVTXfly_mode>(kInfo.type);
}  // namespace

CVTXfly_mode::CVTXfly_mode(CVTXpart_program* program, CBitVector flags, int on)
    : CVTXparameter_command(program, flags),
      m_on(on),
      m_radius(program ? program->GetMainProgram()->FlyRadius * pc::UnitFactor(program) / 25.4 : 0.0) {}

const pc::CommandInfo& CVTXfly_mode::Info() const { return kInfo; }

void CVTXfly_mode::SetProgramFlyRadius() {
  if (CVTXpart_program* p = GetOwner()) p->GetMainProgram()->FlyRadius = m_radius * 25.4 / pc::UnitFactor(p);
}

int CVTXfly_mode::executeprivate(int, int) {
  if (CModalSettings* e = pc::Settings(GetOwner())) e->m_nFlyMode = m_on;
  SetProgramFlyRadius();
  return 0;
}

int CVTXfly_mode::is_ready() {
  CModalSettings* e = pc::Settings(GetOwner());
  return e && e->ExecuteMode && e->HasRequests() ? 0 : 1;
}

void CVTXfly_mode::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p || !pc::ShowsCommands(p)) return;
  new_command(this);
  if (mode == 1) {
    if (m_on) {
      pc::AddPlainField(p, pc::ResourceText(12137, L"FLY/"));
      pc::AddValueField(p, m_radius, RADIUS);
    } else {
      pc::AddPlainField(p, pc::ResourceText(12130, L"FLY/OFF"));
    }
  } else {
    pc::AddPlainField(p, S_ES_FLY_FS);
    add_field(p, S_ES_OFF_ON_TOGGLE.GetString(), 0, 5 + (m_on ? 1 : 0), reinterpret_cast<void*>(1), FLY_MODE_TYPE,
              0);
    pc::AddPlainField(p, global_LocaleSeparator);
    pc::AddValueField(p, m_radius, RADIUS);
  }
  end_command(p);
}

D_TYPES::D_TYPE2* CVTXfly_mode::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  if (static_cast<int>(type) == RADIUS) return new D_TYPES::D_TYPEDouble(m_radius, 1);
  if (static_cast<int>(type) != FLY_MODE_TYPE) return CVTXcommand::get_data(type, index, text, number);
  text = S_ES_OFF_ON_TOGGLE;
  number = m_on ? 1 : 0;
  return new D_TYPES::D_TYPEText(get_list_item(S_ES_OFF_ON_TOGGLE.GetString(), number));
}

CVTXcommand* CVTXfly_mode::read_text(CString text, D_TYPES::D_TYPE type, LONG) {
  if (static_cast<int>(type) == FLY_MODE_TYPE) m_on = _wtoi(text.GetString()) != 0 ? 1 : 0;
  if (static_cast<int>(type) == RADIUS) {
    m_radius = std::wcstod(text.GetString(), nullptr);
    SetProgramFlyRadius();
  }
  return nullptr;
}

void CVTXfly_mode::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  const int schema = GetPRGSchema(GetOwner());
  if (ar.IsStoring()) {
    ar << m_on;
    if (schema >= 608) ar << m_radius;
    return;
  }
  if (schema > 337) ar >> m_on;
  if (schema >= 608) ar >> m_radius;
}
