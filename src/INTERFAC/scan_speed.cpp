#include "INTERFAC/scan_speed.h"

#include "INTERFAC/ParameterCommands.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/CommandText.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"
#include "platform/afx/CArchive.h"

namespace pc = parameter_commands;

namespace {
const bool registered = RegisterCommandClass<CVTXscan_speed>(47);
constexpr int SCANSPEED = 97;
}  // namespace

CString CVTXscan_speed::TypeDescription() { return S_TV_SCAN_SPEED; }

void CVTXscan_speed::Apply() {
  if (CModalSettings* e = pc::Settings(GetOwner())) e->m_dScanSpeed = m_value;
}

int CVTXscan_speed::executeprivate(int, int) {
  Apply();
  return 0;
}

void CVTXscan_speed::create_text(int mode) {
  CVTXpart_program* p = GetOwner();
  if (pc::Learning(pc::Settings(p))) Apply();
  if (!p || !pc::ShowsSettings(p)) return;
  new_command_ex(mode, this);
  pc::AddPlainField(p, S_ES_SCANSPEED_FS + L" ");
  pc::AddValueField(p, m_value, SCANSPEED);
  end_command_ex(mode, p);
}

D_TYPES::D_TYPE2* CVTXscan_speed::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  if (static_cast<int>(type) != SCANSPEED) return CVTXcommand::get_data(type, index, text, number);
  return new D_TYPES::D_TYPEDouble(m_value, 1);
}

CVTXcommand* CVTXscan_speed::read_text(CString text, D_TYPES::D_TYPE type, LONG) {
  double v = 0;
  if (static_cast<int>(type) != SCANSPEED || !pc::ScanNumber(text, v)) return nullptr;
  if ((v > 0 && v <= 100) || pc::AbsoluteSpeeds(GetOwner())) m_value = static_cast<float>(v);
  return nullptr;
}

void CVTXscan_speed::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  if (ar.IsStoring())
    ar << m_value;
  else
    ar >> m_value;
}

namespace {
const pc::FieldDescription kFields[] = {{97, &S_TV_DTYPE_F_SCANSPEED, 2}};
}  // namespace

DTypeInfoObjectList* CVTXscan_speed::InitializeDTypeInformation() { return pc::DescribeFields(47, kFields); }

int CVTXscan_speed::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) {
  return pc::FieldFormat(format, type, kFields);
}
