#include "features/PointInfo.h"

#include "core/command/CommandServices.h"
#include "core/helpers/search_UID.h"
#include "platform/afx/CArchive.h"

CVTXPointInfo::CVTXPointInfo(CVTXpart_program* owner) : m_owner(owner) {}

CVTXPointInfo::~CVTXPointInfo() {
  if (m_labelElement && m_owner)
    if (auto del = CommandServices().DeleteGraphicsElement) del(m_owner, m_labelElement);
}

void CVTXPointInfo::CopyFrom(const CVTXPointInfo& o) {
  m_firstPosition = o.m_firstPosition;
  m_nominalPosition = o.m_nominalPosition;
  m_colour = o.m_colour;
  m_showType = o.m_showType;
  m_showId = o.m_showId;
  m_spareA = o.m_spareA;
  m_visible = o.m_visible;
  m_spareB = o.m_spareB;
  m_showLabels = o.m_showLabels;
  m_showCode = o.m_showCode;
  for (int i = 0; i < 4; ++i) m_order[i] = o.m_order[i];
}

void CVTXPointInfo::SetTextPoint(int n, const CPoint3& p) {
  if (n >= 0 && n < 4) m_textPoints[n] = p;
}

CPoint3 CVTXPointInfo::GetTextPoint(int n) const { return n >= 0 && n < 4 ? m_textPoints[n] : CPoint3(); }

void CVTXPointInfo::SetTextHidden(int n, int hidden) {
  if (n >= 0 && n < 4) m_textHidden[n] = hidden;
}

int CVTXPointInfo::GetTextHidden(int n) const { return n >= 0 && n < 4 ? m_textHidden[n] : 0; }

namespace {
void Store(CArchive& ar, const CPoint3& p) { ar << p.x << p.y << p.z; }
void Load(CArchive& ar, CPoint3& p) { ar >> p.x >> p.y >> p.z; }
}  // namespace

// The label-layout block that in-memory copies carry is not written: the program
// keeps no memory-copy state yet, and files never hold it.
void CVTXPointInfo::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Store(ar, m_firstPosition);
    Store(ar, m_nominalPosition);
    ar << m_showType << m_showId << m_spareA << m_visible << static_cast<int>(m_colour) << m_showLabels
       << m_showCode;
    for (short s : m_order) ar << s;
    ar << m_deviation << m_spareB;
    return;
  }
  const int schema = GetPRGSchema(m_owner);
  int colour = 0;
  Load(ar, m_firstPosition);
  Load(ar, m_nominalPosition);
  ar >> m_showType >> m_showId >> m_spareA >> m_visible >> colour;
  m_colour = static_cast<DWORD>(colour);
  if (schema >= 511) ar >> m_showLabels >> m_showCode;
  for (short& s : m_order) ar >> s;
  if (schema > 315) ar >> m_deviation;
  if (schema >= 414) ar >> m_spareB;
}
