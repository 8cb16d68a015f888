#include "INTERFAC/prehit.h"

#include "INTERFAC/ParameterCommands.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/program/CommandTextWriters.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"
#include "platform/afx/CArchive.h"

namespace pc = parameter_commands;

namespace {
const bool registered = RegisterCommandClass<CVTXprehit>(100);
constexpr int DISTANCE = 155;
}  // namespace

CString CVTXprehit::TypeDescription() { return S_TV_PREHIT; }

void CVTXprehit::Apply() {
  if (CModalSettings* e = pc::Settings(GetOwner())) e->m_fPrehit = m_value;
}

int CVTXprehit::executeprivate(int, int) {
  Apply();
  return 0;
}

void CVTXprehit::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (pc::Learning(pc::Settings(p))) Apply();
  if (!p || !pc::ShowsSettings(p)) return;
  new_command(this);
  if (mode == 1) {
    pc::AddPlainField(p, pc::ResourceText(12095, L"SNSET/"));
    pc::AddPlainField(p, pc::ResourceText(12096, L"APPRCH"));
    pc::AddPlainField(p, L",");
  } else {
    pc::AddPlainField(p, S_ES_PREHIT_FS + L" ");
  }
  pc::AddValueField(p, m_value, DISTANCE);
  end_command(p);
}

D_TYPES::D_TYPE2* CVTXprehit::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  if (static_cast<int>(type) != DISTANCE) return CVTXcommand::get_data(type, index, text, number);
  return new D_TYPES::D_TYPEDouble(m_value, 1);
}

CVTXcommand* CVTXprehit::read_text(CString text, D_TYPES::D_TYPE type, LONG) {
  double v = 0;
  if (static_cast<int>(type) == DISTANCE && pc::ScanNumber(text, v) && v >= 0) m_value = static_cast<float>(v);
  return nullptr;
}

void CVTXprehit::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  if (ar.IsStoring())
    ar << m_value;
  else
    ar >> m_value;
}

namespace {
const pc::FieldDescription kFields[] = {{155, &S_TV_DTYPE_DISTANCE, 2}};
}  // namespace

DTypeInfoObjectList* CVTXprehit::InitializeDTypeInformation() { return pc::DescribeFields(100, kFields); }

int CVTXprehit::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) {
  return pc::FieldFormat(format, type, kFields);
}
