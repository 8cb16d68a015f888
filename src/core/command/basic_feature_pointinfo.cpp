// Point-information labels and part information of a feature.
#include <algorithm>
#include <iterator>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/DTypes.h"
#include "core/command/basic_feature.h"
#include "core/helpers/PointInfoArray.h"
#include "core/helpers/ProgramStorage.h"
#include "core/helpers/TplHandledArray.h"
#include "core/program/part_program.h"
#include "dimensions/RecordPartInfo.h"
#include "features/PointInfo.h"
#include "suite/PLOTKIT/LabelEncoder.h"

namespace {
// Show-flag bits of a point-information label.
constexpr int kShowAllBit = 1;     // shown when the caller asks for all
constexpr int kWorstCountBit = 2;  // shown when among the count-limit largest deviations
constexpr int kDevLimitBit = 4;    // shown when the deviation reaches the limit
constexpr int kColourBit = 8;      // always shown in the first or last-but-one colour

CString Number(int decimals, double v) {
  CString s;
  s.Format(L"%.*f", decimals, v);
  return s;
}

CString LoadText(unsigned id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

// The label colour table lives in the program; only its valid entries count.
bool IsFlaggedColour(CVTXpart_program* p, DWORD colour) {
  if (!p) return false;
  const int n = std::min(p->DimensionColorNumZones, static_cast<int>(std::size(p->DimensionColors)));
  if (n < 1) return false;
  return colour == p->DimensionColors[0] || (n >= 2 && colour == p->DimensionColors[n - 2]);
}
}  // namespace

void CVTXbasic_feature::get_PointInfo_string(CVTXPointInfo* r, int index, CString* out, int showFlags,
                                             int countLimit, double deviationLimit, int showAll, CString) {
  if (!out) return;
  out->Empty();
  if (!r || !r->m_visible) return;
  CVTXpart_program* p = GetOwner();
  bool show = showFlags == 0;
  if ((showFlags & kShowAllBit) && showAll) show = true;
  if (showFlags & kWorstCountBit) {
    const int rank = calc_pointinfoarray_dev_filter(get_PointInfoArray(), index, 1);
    if (rank >= 0 && rank < countLimit) show = true;
  }
  if ((showFlags & kDevLimitBit) && !(r->m_deviation < deviationLimit)) show = true;
  if ((showFlags & kColourBit) && IsFlaggedColour(p, r->m_colour)) show = true;
  if (!show) {
    r->m_visible = 0;
    return;
  }
  const int decimals = GetDecimals(p);
  CString label;
  if (r->m_showId) EncodeString(label, get_id(0, 0), ETC_ID);
  if (r->m_showType) {
    auto name = CommandServices().FeatureTypeName;
    EncodeString(label, name ? name(p, feature()) : CString(), ETC_FEATURE_TYPE);
  }
  bool before = r->m_showId || r->m_showType;
  auto heading = [&](unsigned id) {
    if (r->m_showLabels) EncodeString(label, LoadText(id), ETC_ITEM_LABEL);
  };
  auto triple = [&](const CPoint3& v, ETextCode first) {
    EncodeString(label, Number(decimals, v.x), first);
    EncodeString(label, Number(decimals, v.y), static_cast<ETextCode>(first + 1));
    EncodeString(label, Number(decimals, v.z), static_cast<ETextCode>(first + 2));
  };
  for (int i = 0; i < 4; ++i) {
    const int item = r->m_order[i];
    if (item != 0 && (before || i > 0)) label += L"\r\n";
    switch (item) {
      case 1: {
        heading(4965);
        CString n;
        n.Format(L"%d", index + 1);
        EncodeString(label, n, ETC_POINT_NUMBER);
        break;
      }
      case 2:
        heading(4966);
        triple(r->m_measuredPosition, ETC_MEAS_X);
        break;
      case 3:
        heading(4967);
        triple(r->m_measuredVector, ETC_MEAS_I);
        break;
      case 4:
        heading(4968);
        EncodeString(label, Number(decimals, r->m_deviation), ETC_DEVIATION);
        break;
      default:
        break;
    }
  }
  auto convert = CommandServices().DimInfoDisplayValue;
  EncodeString(label, Number(decimals, convert ? convert(p, r->m_deviation) : r->m_deviation),
               ETC_DEVIATION_VALUE);
  if (r->m_showCode) EncodeCode(label, ETC_GRAPH);
  EncodeColor(label, r->m_colour);
  CString count;
  count.Format(L"%d", p ? p->DimensionColorNumZones - 3 : 6);
  EncodeString(label, count, ETC_COLOR_COUNT);
  *out = label;
}

// A header with the command text and id, then measured and nominal value of each axis
// (R, A, H for a polar feature) and of I, J, K.
int CVTXbasic_feature::GetRecordPartInfo(TplHandledArray<CRecordPartInfo>& records) {
  struct Axis {
    const wchar_t* letter;
    int measured, nominal;
  };
  static const Axis kCartesian[] = {{L"X", 22, 7}, {L"Y", 23, 8}, {L"Z", 24, 9}};
  static const Axis kPolar[] = {{L"R", 568, 565}, {L"A", 569, 566}, {L"H", 570, 567}};
  static const Axis kVector[] = {{L"I", 25, 16}, {L"J", 26, 17}, {L"K", 27, 18}};
  auto text = CommandServices().CommandText;
  auto* header = new CRecordPartInfo(text ? text(this, 2) : CString(), 0.0, 0);
  header->m_text = get_id(0, 0);
  records.Add(header);
  auto add = [&](const Axis& a) {
    const double meas = get_double(static_cast<D_TYPES::D_TYPE>(a.measured), 0, nullptr);
    const double nom = get_double(static_cast<D_TYPES::D_TYPE>(a.nominal), 0, nullptr);
    auto* rec = new CRecordPartInfo(CString(a.letter), meas, a.measured);
    rec->AddTolerance(nom, a.nominal, CRecordPartInfo::NOMINAL);
    records.Add(rec);
  };
  const Axis* axes = bit(POLARBIT) ? kPolar : kCartesian;
  for (int i = 0; i < 3; ++i) add(axes[i]);
  for (const Axis& a : kVector) add(a);
  return static_cast<int>(records.GetSize());
}

// The feature owns its records, so it takes copies: sharing the other array's pointers
// would delete them twice.
int CVTXbasic_feature::CopyPointInfoArray(CArray<CVTXPointInfo*, CVTXPointInfo*>* other) {
  if (!other || !m_pointInfo) return 0;
  for (INT_PTR i = 0; i < m_pointInfo->GetSize(); ++i) delete m_pointInfo->GetAt(i);
  m_pointInfo->SetSize(other->GetSize());
  for (INT_PTR i = 0; i < other->GetSize(); ++i) {
    const CVTXPointInfo* from = other->GetAt(i);
    CVTXPointInfo* copy = nullptr;
    if (from) {
      copy = new CVTXPointInfo(GetOwner());
      copy->CopyFrom(*from);
      copy->m_measuredVector = from->m_measuredVector;
      copy->m_measuredPosition = from->m_measuredPosition;
      copy->m_deviation = from->m_deviation;
    }
    m_pointInfo->SetAt(i, copy);
  }
  return static_cast<int>(m_pointInfo->GetSize());
}
