#include "INTERFAC/move_speed.h"

#include "INTERFAC/ParameterCommands.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/program/CommandTextWriters.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"
#include "platform/afx/CArchive.h"

namespace pc = parameter_commands;

namespace {
const bool registered = RegisterCommandClass<CVTXmove_speed>(45);
constexpr int MOVESPEED = 95;
}  // namespace

CString CVTXmove_speed::TypeDescription() { return S_TV_MOVE_SPEED; }

void CVTXmove_speed::Apply() {
  if (CModalSettings* e = pc::Settings(GetOwner())) e->m_dMoveSpeed = m_speed;
}

int CVTXmove_speed::executeprivate(int, int) {
  Apply();
  return 0;
}

void CVTXmove_speed::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (pc::Learning(pc::Settings(p))) Apply();
  if (!p || !pc::ShowsSettings(p)) return;
  new_command(this);
  const bool absolute = pc::AbsoluteSpeeds(p);
  if (mode == 1) {
    m_notation = 1;
    pc::AddPlainField(p, pc::ResourceText(12099, L"FEDRAT/"));
    pc::AddPlainField(p, pc::ResourceText(12100, L"POSVEL"));
    pc::AddPlainField(p, L",");
    pc::AddPlainField(p, absolute ? pc::ResourceText(12215, L"MMPS") : pc::ResourceText(12102, L"PCENT"));
    pc::AddPlainField(p, L",");
    pc::AddValueField(p, absolute ? m_speed : m_speed * 0.01, MOVESPEED);
  } else if (mode == 4) {
    m_notation = 4;
    pc::AddPlainField(p, S_ES_MOVESPEED_FS + L" ");
    pc::AddValueField(p, m_speed, MOVESPEED);
  }
  end_command(p);
}

D_TYPES::D_TYPE2* CVTXmove_speed::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  if (static_cast<int>(type) != MOVESPEED) return CVTXcommand::get_data(type, index, text, number);
  return new D_TYPES::D_TYPEDouble(m_speed, 1);
}

CVTXcommand* CVTXmove_speed::read_text(CString text, D_TYPES::D_TYPE type, LONG) {
  double v = 0;
  if (static_cast<int>(type) != MOVESPEED || !pc::ScanNumber(text, v)) return nullptr;
  const bool absolute = pc::AbsoluteSpeeds(GetOwner());
  if (!(v > 0 && v <= 100) && !absolute) return nullptr;
  if (m_notation == 1 && !absolute) v *= 100;
  m_speed = static_cast<float>(v);
  return nullptr;
}

void CVTXmove_speed::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  if (ar.IsStoring())
    ar << m_speed;
  else
    ar >> m_speed;
}

namespace {
const pc::FieldDescription kFields[] = {{95, &S_TV_DTYPE_F_MOVESPEED, 2}};
}  // namespace

DTypeInfoObjectList* CVTXmove_speed::InitializeDTypeInformation() { return pc::DescribeFields(45, kFields); }

int CVTXmove_speed::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) {
  return pc::FieldFormat(format, type, kFields);
}
