#include "INTERFAC/mode.h"

#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/search_UID.h"
#include "core/program/CommandTextWriters.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"
#include "platform/crt/WideCrt.h"

namespace pc = parameter_commands;

namespace {
constexpr int MODE_TYPE = 58;
constexpr pc::FieldDescription kFields[] = {{MODE_TYPE, &S_TV_DTYPE_MODE_TYPE, 5}};
constexpr pc::CommandInfo kInfo{103, 708, 0, &S_TV_MANDCC_MODE, kFields};  // the picture follows the mode
const bool registered = RegisterCommandClass<CVTXmode>(kInfo.type);

int RiruModeOf(int mode) { return mode == 1 ? 2 : 0; }
}  // namespace

const pc::CommandInfo& CVTXmode::Info() const { return kInfo; }

int CVTXmode::executeprivate(int, int) {
  if (CModalSettings* e = pc::Settings(GetOwner())) {
    e->m_nMode = m_mode;
    if (e->ExecuteMode) e->ErrorTrackingTarget = nullptr;
  }
  return 0;
}

int CVTXmode::is_ready() {
  CModalSettings* e = pc::Settings(GetOwner());
  return e && e->HasRequests() ? 0 : 1;
}

void CVTXmode::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (!p || !pc::ShowsCommands(p)) return;
  new_command(this);
  if (mode == 4) {
    pc::AddPlainField(p, S_ES_MODE_FS);
    add_field(p, S_ES_MODE_TYPES_TOGGLE.GetString(), 0, 5 + m_mode, reinterpret_cast<void*>(1), MODE_TYPE, 0);
  } else if (mode == 1) {
    pc::AddPlainField(p, pc::ResourceText(12230, L"MODE/"));
    const CString riru = pc::ResourceText(14004, L"AUTO\1PROG\1MAN");
    add_field(p, riru.GetString(), 0, 5 + m_riruMode, reinterpret_cast<void*>(1), MODE_TYPE, 0);
  }
  end_command(p);
}

D_TYPES::D_TYPE2* CVTXmode::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  if (static_cast<int>(type) != MODE_TYPE) return CVTXcommand::get_data(type, index, text, number);
  text = S_ES_MODE_TYPES_TOGGLE;
  number = m_mode;
  return new D_TYPES::D_TYPEText(get_list_item(S_ES_MODE_TYPES_TOGGLE.GetString(), m_mode));
}

CVTXcommand* CVTXmode::read_text(CString text, D_TYPES::D_TYPE type, LONG) {
  if (static_cast<int>(type) != MODE_TYPE) return nullptr;
  const int v = _wtoi(text.GetString());
  if (CommandServices().editWindow.ViewOption && CommandServices().editWindow.ViewOption(GetOwner())) {
    m_riruMode = v;
    m_mode = v == 2 ? 1 : 0;
  } else {
    m_mode = v;
    if (v == 0 || v == 1) m_riruMode = RiruModeOf(v);
  }
  if (CModalSettings* e = pc::Settings(GetOwner())) e->m_nMode = m_mode;
  return nullptr;
}

void CVTXmode::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  const bool withRiruMode = GetPRGSchema(GetOwner()) >= 607;
  if (ar.IsStoring()) {
    ar << m_mode;
    if (withRiruMode) ar << m_riruMode;
    return;
  }
  ar >> m_mode;
  if (withRiruMode)
    ar >> m_riruMode;
  else
    m_riruMode = RiruModeOf(m_mode);
}
