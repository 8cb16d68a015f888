// Field access of every command: the default dimension table of a feature, the UID as
// text, the text form of a field and the field-description list of the command type.
#include <memory>
#include <new>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/DTypeInfo.h"
#include "core/command/command.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"

namespace {
unsigned& DimensionOptions(CVTXpart_program* p) {
  static unsigned fallback = 0;
  auto fn = CommandServices().DimensionOptionWord;
  unsigned* w = fn && p ? fn(p) : nullptr;
  return w ? *w : fallback;
}

constexpr unsigned kTruePositionOption = 0x800;

const CString* AxisWord(int code) {
  static const CString* const words[16] = {&S_ES_X,  &S_ES_Y,  &S_ES_Z,  &S_ES_D,  &S_ES_R, &S_ES_A,
                                           &S_ES_T,  &S_ES_PR, &S_ES_PA, &S_ES_V,  &S_ES_L, &S_ES_PD,
                                           &S_ES_RT, &S_ES_S,  &S_ES_RS, &S_ES_H};
  return code >= 1002 && code <= 1017 ? words[code - 1002] : nullptr;
}

// The measured point's offset from the nominal point along a nominal direction.
double OffsetAlong(CVTXcommand* c, int directionKind, CVTXcommand* aln) {
  CPoint3 nominal, measured, direction;
  c->gp(0, 2, 13, aln, nominal, 0);
  c->gp(0, 3, 13, aln, measured, 0);
  c->gp(directionKind, 2, 13, aln, direction, 0);
  CTransform frame(direction, nominal, 0);
  return frame.go_trans(measured).z;
}

double AxisValue(CVTXcommand* c, int code, int kind, CVTXcommand* aln, int workplane) {
  CPoint3 v;
  switch (code) {
    case 1002: case 1003: case 1004:
      c->gp(0, kind, 13, aln, v, 0);
      return code == 1002 ? v.x : code == 1003 ? v.y : v.z;
    case 1005: c->gp(6, kind, 13, aln, v, 0); return v.x;
    case 1006: c->gp(6, kind, 13, aln, v, 0); return v.x / 2.0;
    case 1007: c->gp(16, kind, 13, aln, v, 0); return c->feature() == 11 ? v.z : v.x;
    case 1009: case 1010:
      c->gp(0, kind, 4, aln, v, workplane);
      return code == 1009 ? v.x : v.y;
    case 1012: c->gp(14, kind, 13, aln, v, 0); return v.x;
    case 1013: c->gp(35, kind, 13, aln, v, 0); return v.x;
    case 1017: c->gp(40, kind, 13, aln, v, 0); return v.x;
    case 1008: return kind == 2 ? 0.0 : OffsetAlong(c, 1, aln);
    case 1014: return kind == 2 ? 0.0 : OffsetAlong(c, 36, aln);
    case 1015: return kind == 2 ? 0.0 : OffsetAlong(c, 19, aln);
    case 1016: return kind == 2 ? 0.0 : OffsetAlong(c, 38, aln);
    default: return 0.0;
  }
}
}  // namespace

// Location axes X, Y, Z (polar: PR, PA, Z); with the program's true-position option
// the true-position axes X, Y, Z, DF (polar: PR, PA, Z, DF). Ended by 0.
void CVTXcommand::set_default_axes(int* axes) {
  if (!axes) return;
  const bool polar = bit(POLARBIT) != 0;
  if (!(DimensionOptions(m_owner) & kTruePositionOption)) {
    const int list[4] = {polar ? 1009 : 1002, polar ? 1010 : 1003, 1004, 0};
    for (int i = 0; i < 4; ++i) axes[i] = list[i];
  } else {
    const int list[5] = {polar ? 1207 : 1202, polar ? 1208 : 1203, 1204, 1206, 0};
    for (int i = 0; i < 5; ++i) axes[i] = list[i];
  }
}

LONG CVTXcommand::GetDTypeCount(D_TYPES::D_TYPE type) {
  if (type != D_TYPES::DTYPE_AXIS || !feature()) return 1;
  int axes[10] = {};
  set_default_axes(axes);
  LONG n = 0;
  for (int a : axes) n += a != 0;
  return n;
}

D_TYPES::D_TYPE2* CVTXcommand::get_data(D_TYPES::D_TYPE type, LONG index, CString&, int&) {
  using namespace D_TYPES;
  if (type == DTYPE_UID) {
    CString s;
    s.Format(L"%I64u", static_cast<unsigned long long>(get_UID()));
    return new (std::nothrow) D_TYPEText(s);
  }
  if (type == DTYPE_EMPTY) return new (std::nothrow) D_TYPEText(CString());
  if ((type != DTYPE_AXIS && type != DTYPE_NOMINAL && type != DTYPE_DIM_MEASURED) || !feature()) return nullptr;

  // The table always lists location axes: the true-position option is set aside.
  int axes[10] = {};
  unsigned& options = DimensionOptions(m_owner);
  const unsigned saved = options;
  options &= ~kTruePositionOption;
  set_default_axes(axes);
  options = saved;
  if (index < 1 || index > 9) return nullptr;
  const int code = axes[index - 1];
  if (code < 1002 || code > 1017) return nullptr;
  if (type == DTYPE_AXIS) return new (std::nothrow) D_TYPEText(*AxisWord(code));

  CVTXcommand* aln =
      CommandServices().CurrentAlignment && m_owner ? CommandServices().CurrentAlignment(m_owner) : nullptr;
  const int workplane = CommandServices().CurrentWorkplane && m_owner ? CommandServices().CurrentWorkplane(m_owner) : 0;
  const double v = AxisValue(this, code, type == DTYPE_NOMINAL ? 2 : 3, aln, workplane);
  return new (std::nothrow) D_TYPEDouble(v, 1);
}

CString CVTXcommand::get_text(D_TYPES::D_TYPE type, LONG index, CString& text, int& number, bool* found) {
  if (found) *found = false;
  std::unique_ptr<D_TYPES::D_TYPE2> value(get_data(type, index, text, number));
  if (!value) return CString();
  CString out;
  value->GetText(out);
  if (found) *found = true;
  return out;
}

DTypeInfoObjectList* CVTXcommand::GetDTypeInfoList() {
  if (m_fieldDescriptions) return m_fieldDescriptions;
  m_fieldDescriptions = FindDTypeInfoList(type());
  if (!m_fieldDescriptions) m_fieldDescriptions = InitializeDTypeInformation();
  return m_fieldDescriptions;
}

int CVTXcommand::EnumerateDTypes(CPtrList& out) {
  DTypeInfoObjectList* list = GetDTypeInfoList();
  if (!list) return 0;
  return list->CollectDTypes(out);
}

DTypeInfoObject* CVTXcommand::GetDTypeInfo(D_TYPES::D_TYPE type) {
  DTypeInfoObjectList* list = GetDTypeInfoList();
  return list ? list->FindDType(type) : nullptr;
}
