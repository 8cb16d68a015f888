#include "dimensions/dim_format.h"

#include <algorithm>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/DTypeInfo.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/FeatureIds.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/search_UID.h"
#include "core/program/CommandTextWriters.h"
#include "core/program/NewProgramCommands.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "exec/ModalSettings.h"
#include "platform/afx/CArchive.h"

namespace {
const bool registered = RegisterCommandClass<CVTXdim_format>(180);

// Field types of the attribute switches and of the heading fields.
constexpr int DIM_TEXT = 177, DIM_TEXT_OPTIONS = 178, SHOW_HEADINGS = 179, DEVIATION_SYMBOLS = 180,
              STANDARD_DEVIATION = 181, HEADING = 182, DISPLAY_ID = 184;
constexpr int EMPTY_ATTRIBUTE = 6;  // item of a switched-off attribute
constexpr int EMPTY_HEADING = 7;    // item of an empty heading field

const bool servicesRegistered = [] {
  NewProgramServices().CreateDimensionFormat = [](CVTXpart_program* p, const int a[6],
                                                  const int order[7]) -> CVTXcommand* {
    auto has = [order](int code) { return std::find(order, order + 7, code) != order + 7 ? 1 : 0; };
    auto* f = new (std::nothrow) CVTXdim_format(p, CBitVector(), a[0], a[1], a[2], a[3], has(5), has(4), has(3),
                                                has(1), has(6), has(2), a[4], has(7), a[5]);
    if (f) std::copy(order, order + 7, f->headingOrder);
    return f;
  };
  return true;
}();

CString Res(UINT id, const wchar_t* fallback) {
  CString s;
  if (!s.LoadString(id) || s.IsEmpty()) s = fallback;
  return s;
}

void Plain(CVTXpart_program* p, const CString& text) { add_field(p, text.GetString(), 0, 0, nullptr, 0, 0); }
void Toggle(CVTXpart_program* p, const CString& list, int item, int type, int index) {
  add_field(p, list.GetString(), 0, 5 + item, nullptr, type, index);
}
}  // namespace

CVTXdim_format::CVTXdim_format(CVTXpart_program* program, CBitVector flags, int dimText_, int dimTextOptions_,
                               int showHeadings_, int deviationSymbols_, int devOn_, int maxMinOn_, int measOn_,
                               int nomOn_, int outTolOn_, int tolOn_, int standardDeviation_, int devAngOn_,
                               int displayId_)
    : CVTXcommand(program, flags),
      showHeadings(showHeadings_),
      deviationSymbols(deviationSymbols_),
      standardDeviation(standardDeviation_),
      devOn(devOn_),
      maxMinOn(maxMinOn_),
      measOn(measOn_),
      nomOn(nomOn_),
      outTolOn(outTolOn_),
      devAngOn(devAngOn_),
      tolOn(tolOn_),
      dimText(dimText_),
      dimTextOptions(dimTextOptions_),
      displayId(displayId_) {}

CVTXdim_format::~CVTXdim_format() { CModalSettings::ForgetParameterCommand(GetOwner(), this); }

CString CVTXdim_format::TypeDescription() { return S_TV_DIM_FORMAT; }

int CVTXdim_format::FindHeading(int code) const {
  for (int i = 0; i < 7; ++i)
    if (headingOrder[i] == code) return i;
  return -1;
}

int* CVTXdim_format::HeadingFlag(int code) {
  switch (code) {
    case NOMINAL: return &nomOn;
    case TOLERANCE: return &tolOn;
    case MEASURED: return &measOn;
    case MAXMIN: return &maxMinOn;
    case DEVIATION: return &devOn;
    case OUTTOL: return &outTolOn;
    case DEVANGLE: return &devAngOn;
    default: return nullptr;
  }
}

int CVTXdim_format::HeadingItem(int i) {
  if (i < 1 || i > 7) return EMPTY_HEADING;
  const int code = headingOrder[i - 1];
  const int* flag = HeadingFlag(code);
  return flag && *flag ? code - 1 : EMPTY_HEADING;
}

void CVTXdim_format::MakeFormatInForce() {
  if (CModalSettings* e = CModalSettings::Current(GetOwner())) e->m_pDimFormat = this;
}

void CVTXdim_format::create_text(int mode) {
  MakeFormatInForce();
  std::fill(riruFieldHeading, riruFieldHeading + 4, 0);
  CVTXpart_program* p = GetOwner();
  if (!p) return;
  const DWORD filter = p->CurrentDisplayState();
  if (!(filter & 0x2000) || (filter & 0x40)) return;
  new_command(this);
  if (mode == 1)
    WriteRiruText();
  else
    WriteCommandText();
  end_command(p);
}

void CVTXdim_format::WriteCommandText() {
  CVTXpart_program* p = GetOwner();
  Plain(p, S_ES_FORMAT_FS);
  const struct {
    int type, on, item;
  } attributes[] = {
      {DIM_TEXT, dimText, 0},         {DIM_TEXT_OPTIONS, dimTextOptions, 1},     {DISPLAY_ID, displayId, 5},
      {SHOW_HEADINGS, showHeadings, 2}, {DEVIATION_SYMBOLS, deviationSymbols, 3}, {STANDARD_DEVIATION, standardDeviation, 4},
  };
  bool first = true;
  for (const auto& a : attributes) {
    if (!first) Plain(p, global_LocaleSeparator);
    first = false;
    Toggle(p, S_ES_ATTRIBUTE_TYPES_TOGGLE, a.on ? a.item : EMPTY_ATTRIBUTE, a.type, 0);
  }
  Plain(p, L";");
  for (int i = 1; i <= 7; ++i) {
    Toggle(p, S_ES_FORMAT_TYPES_TOGGLE, HeadingItem(i), HEADING, i);
    if (i < 7) Plain(p, global_LocaleSeparator);
  }
}

void CVTXdim_format::WriteRiruText() {
  CVTXpart_program* p = GetOwner();
  if (label.IsEmpty()) {
    CProgramIdScheme* ids = GetIdTables(p);
    const int saved = ids ? ids->autoIds : 0;
    if (ids) ids->autoIds = 1;
    create_id(p, 72, label);
    if (ids) ids->autoIds = saved;
  }
  CString v;
  v.Format(L"V(%s)=", label.GetString());
  Plain(p, v);
  Plain(p, Res(12138, L"VFORM/"));
  const CString list = Res(12217, L"NOM\1TOL\1MEAS\1MAXMIN\1DEV\1OUTTOL\1DEVANG\1 ");
  const struct {
    int on, item, code;
  } shown[] = {{nomOn, 0, NOMINAL}, {tolOn, 1, TOLERANCE}, {devOn, 4, DEVIATION}, {outTolOn, 5, OUTTOL}};
  int k = 0;
  for (const auto& s : shown) {
    if (!s.on) continue;
    if (k > 0) Plain(p, global_LocaleSeparator);
    ++k;
    Toggle(p, list, s.item, HEADING, k);
    riruFieldHeading[k - 1] = s.code;
  }
  if (k < 4) Toggle(p, list, EMPTY_HEADING, HEADING, k + 1);
}

D_TYPES::D_TYPE2* CVTXdim_format::get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) {
  int item = -1;
  switch (static_cast<int>(type)) {
    case DIM_TEXT: item = dimText ? 0 : EMPTY_ATTRIBUTE; break;
    case DIM_TEXT_OPTIONS: item = dimTextOptions ? 1 : EMPTY_ATTRIBUTE; break;
    case SHOW_HEADINGS: item = showHeadings ? 2 : EMPTY_ATTRIBUTE; break;
    case DEVIATION_SYMBOLS: item = deviationSymbols ? 3 : EMPTY_ATTRIBUTE; break;
    case STANDARD_DEVIATION: item = standardDeviation ? 4 : EMPTY_ATTRIBUTE; break;
    case DISPLAY_ID: item = displayId ? 5 : EMPTY_ATTRIBUTE; break;
    case HEADING:
      text = S_ES_FORMAT_TYPES_TOGGLE;
      number = HeadingItem(static_cast<int>(index));
      return new D_TYPES::D_TYPEText(get_list_item(text.GetString(), number));
    default: return CVTXcommand::get_data(type, index, text, number);
  }
  text = S_ES_ATTRIBUTE_TYPES_TOGGLE;
  number = item;
  return new D_TYPES::D_TYPEText(get_list_item(text.GetString(), item));
}

DTypeInfoObjectList* CVTXdim_format::InitializeDTypeInformation() {
  auto* list = new (std::nothrow) DTypeInfoObjectList(180);
  if (!list) return nullptr;
  auto field = [](DTypeInfoObjectList* group, int type, const CString& name, long count) {
    if (group) group->AddDType(static_cast<D_TYPES::D_TYPE>(type), name, count, 1, 0);
  };
  const long showCode = 0;
  DTypeInfoObjectList* settings = list->AddDTypeEx(S_TV_GROUP_SETTINGS, 1, 0, &showCode);
  field(settings, DIM_TEXT, S_TV_DTYPE_DIM_TEXT, 1);
  field(settings, DIM_TEXT_OPTIONS, S_TV_DTYPE_DIM_TEXT_OPTIONS, 1);
  field(settings, SHOW_HEADINGS, S_TV_DTYPE_SHOW_HEADINGS, 1);
  field(settings, DEVIATION_SYMBOLS, S_TV_DTYPE_DEVIATION_SYMBOLS, 1);
  field(settings, STANDARD_DEVIATION, S_TV_DTYPE_STANDARD_DEVIATION, 1);
  // Repeated: GetDTypeCount gives the number of headings in force.
  DTypeInfoObjectList* headings = list->AddDTypeEx(S_TV_GROUP_HEADINGS, 1, 0, &showCode);
  field(headings, HEADING, S_TV_DTYPE_DIM_HEADING, 7);
  return RegisterDTypeInfoList(list);
}

int CVTXdim_format::GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) {
  const int t = static_cast<int>(type);
  if (t < DIM_TEXT || t > HEADING) return 0;
  format.decimals = 5;  // the record's first word: a toggle
  format.width = 0;
  return 1;
}

LONG CVTXdim_format::GetDTypeCount(D_TYPES::D_TYPE type) {
  if (static_cast<int>(type) != HEADING) return CVTXcommand::GetDTypeCount(type);
  LONG n = 0;
  while (n < 7 && headingOrder[n] != 0) ++n;
  return n;
}

void CVTXdim_format::Serialize(CArchive& ar) {
  const int s = GetPRGSchema(GetOwner());
  const bool withLabel = (s >= 618 && s < 700) || s >= 701;
  const bool withDisplayId = (s >= 1037 && s < 2000) || s >= 2040;
  const int entries = s < 611 ? 6 : 7;
  if (s > 74) CVTXcommand::Serialize(ar);
  if (ar.IsStoring()) {
    ar << devOn << showHeadings << maxMinOn << measOn << nomOn << outTolOn << tolOn << deviationSymbols;
    for (int i = 0; i < entries; ++i) ar << headingOrder[i];
    stored = 1;
    ar << standardDeviation << dimText << dimTextOptions;
    if (withLabel) ar << label;
    if (withDisplayId) ar << displayId;
    return;
  }
  ar >> devOn >> showHeadings >> maxMinOn >> measOn >> nomOn >> outTolOn >> tolOn;
  if (s > 2) {
    ar >> deviationSymbols;
    headingOrder[6] = 0;
    for (int i = 0; i < entries; ++i) ar >> headingOrder[i];
    if (entries == 6) {
      // Older files know no deviation angle: it follows the deviation column.
      const int at = FindHeading(DEVIATION);
      if (at >= 0 && at < 6) {
        for (int i = 6; i > at + 1; --i) headingOrder[i] = headingOrder[i - 1];
        headingOrder[at + 1] = DEVANGLE;
      }
    }
  }
  if (s > 115) ar >> standardDeviation;
  if (s > 404) ar >> dimText >> dimTextOptions;
  if (withLabel) ar >> label;
  devAngOn = FindHeading(DEVANGLE) >= 0 ? 1 : 0;
  if (withDisplayId) ar >> displayId;
}
