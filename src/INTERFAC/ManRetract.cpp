#include "INTERFAC/ManRetract.h"

#include <cstdio>

#include "INTERFAC/GoManual.h"
#include "INTERFAC/ParameterCommands.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/search_UID.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"
#include "platform/afx/CArchive.h"

namespace pc = parameter_commands;

namespace {
const bool registered = RegisterCommandClass<CVTXManRetract>(117);
constexpr int MAN_RETRACT = 176;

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

double ReadDistance(const CString& text) {
  double v = 0;
  return std::swscanf(text.GetString(), L"%lf", &v) == 1 ? v : 0.0;
}
}  // namespace

CString CVTXManRetract::TypeDescription() { return S_TV_MANUAL_RETRACT; }

void CVTXManRetract::Store() {
  if (CModalSettings* e = pc::Settings(GetOwner())) e->m_dManRetract = m_distance / pc::UnitFactor(GetOwner()) * 25.4;
}

int CVTXManRetract::executeprivate(int step, int) {
  CModalSettings* e = pc::Settings(GetOwner());
  if (!e) return 0;
  if (e->ExecuteMode == 0) {
    Store();
    return 0;
  }
  if (step == 0 && e->m_nMode == 1)
    new ManualModeRequest(GetOwner(), this);  // owned by the list's queue
  else if (step == 0 || step == 1 || step == 2)
    Store();
  return 0;
}

void CVTXManRetract::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (pc::Learning(pc::Settings(p))) Store();
  if (!p || !pc::ShowsSettings(p)) return;
  new_command_ex(mode, this);
  pc::AddPlainField(p, S_ES_MANRETRACT_FS);
  pc::AddValueField(p, m_distance, MAN_RETRACT);
  end_command_ex(mode, p);
}

D_TYPES::D_TYPE2* CVTXManRetract::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  if (static_cast<int>(type) != MAN_RETRACT) return CVTXcommand::get_data(type, index, text, number);
  return new D_TYPES::D_TYPEDouble(m_distance, 1);
}

CVTXcommand* CVTXManRetract::read_text(CString text, D_TYPES::D_TYPE type, LONG) {
  if (static_cast<int>(type) == MAN_RETRACT) m_distance = ReadDistance(text);
  return nullptr;
}

void CVTXManRetract::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  if (ar.IsStoring())
    ar << m_distance;
  else
    ar >> m_distance;
}

namespace {
const pc::FieldDescription kFields[] = {{176, &S_TV_DTYPE_MAN_RETRACT, 2}};
}  // namespace

DTypeInfoObjectList* CVTXManRetract::InitializeDTypeInformation() { return pc::DescribeFields(117, kFields); }

int CVTXManRetract::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) {
  return pc::FieldFormat(format, type, kFields);
}
