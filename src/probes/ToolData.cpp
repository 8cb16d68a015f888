#include "probes/ToolData.h"

#include <cmath>

#include "core/helpers/HelperServices.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/ProfileSettings.h"
#include "platform/afx/CArchive.h"

int global_TOOLSCHEMA = 3;
CVTXtool_data* global_tool_start = nullptr;

namespace {

bool Differs(double a, double b) { return std::fabs(a - b) > 1e-8; }
bool Differs(const CPoint3& a, const CPoint3& b) { return Differs(a.x, b.x) || Differs(a.y, b.y) || Differs(a.z, b.z); }

CString PointText(const CPoint3& p) {
  CString t;
  t.Format(L"%s %s %s", dblvstr(p.x), dblvstr(p.y), dblvstr(p.z));
  return t;
}

}  // namespace

CVTXtool_data::CVTXtool_data(CVTXpart_program* program) : m_program(program) {
  CVTXtool_data** tail = &global_tool_start;
  while (*tail) tail = &(*tail)->next;
  *tail = this;
}

CVTXtool_data::~CVTXtool_data() {
  for (CVTXtool_data** p = &global_tool_start; *p; p = &(*p)->next)
    if (*p == this) {
      *p = next;
      break;
    }
}

void DeleteAllTools() {
  while (global_tool_start) delete global_tool_start;
}

double CVTXtool_data::ToMm(double v) const { return v / ProgramUnitFactor(m_program) * 25.4; }
double CVTXtool_data::FromMm(double v) const { return v * ProgramUnitFactor(m_program) / 25.4; }

void CVTXtool_data::MarkChanged() {
  if (m_type >= 0) m_type -= kChangedOffset;
}

void CVTXtool_data::set_type(int type) {
  if (type != get_type()) m_type = type - kChangedOffset;
}

CPoint3 CVTXtool_data::get_position() const {
  return CPoint3(FromMm(m_position.x), FromMm(m_position.y), FromMm(m_position.z));
}

void CVTXtool_data::set_position(const CPoint3& p) {
  CPoint3 mm(ToMm(p.x), ToMm(p.y), ToMm(p.z));
  if (Differs(mm, m_position)) MarkChanged();
  m_position = mm;
}

void CVTXtool_data::set_shank(const CPoint3& v) {
  if (Differs(v, m_shank)) MarkChanged();
  m_shank = v;
}

void CVTXtool_data::set_search_override(const CPoint3& v) {
  if (Differs(v, m_searchOverride)) MarkChanged();
  m_searchOverride = v;
}

double CVTXtool_data::get_diameter() const { return FromMm(m_diameter); }

void CVTXtool_data::set_diameter(double d) {
  if (Differs(ToMm(d), m_diameter)) MarkChanged();
  m_diameter = ToMm(d);
}

double CVTXtool_data::get_width() const { return FromMm(m_width); }

void CVTXtool_data::set_width(double w) {
  if (Differs(ToMm(w), m_width)) MarkChanged();
  m_width = ToMm(w);
}

CString CVTXtool_data::GetRelayLine() {
  if (m_type < 0) m_type += kChangedOffset;
  CString line;
  line.Format(L"TOOL,%s,%d,%s,%s,%s,%s,%s", m_id.GetString(), m_type, PointText(m_position).GetString(),
              PointText(m_shank).GetString(), dblvstr(m_diameter), dblvstr(m_width),
              PointText(m_searchOverride).GetString());
  for (int i = 0; i < kFaces; ++i)
    line.AppendFormat(L",%s,%s,%s", PointText(m_faceCentre[i]).GetString(), PointText(m_faceVector[i]).GetString(),
                      dblvstr(m_faceDiameter[i]));
  return line;
}

void CVTXtool_data::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_id.Left(kIdLength);
    ar << m_type << m_position << m_shank << m_diameter << m_width;
    for (int i = 0; i < kFaces; ++i) ar << m_faceCentre[i] << m_faceVector[i] << m_faceDiameter[i];
    ar << m_searchOverride << m_zOffset << m_datumDepthStart << m_datumDepthEnd << m_focusOffset;
  } else {
    const int schema = global_TOOLSCHEMA;
    if (schema >= 2) {
      ar >> m_id;
    } else {
      // A single-byte id: up to its zero byte or 19 bytes.
      std::string bytes;
      for (int i = 0; i < kIdLength; ++i) {
        unsigned char b = 0;
        if (ar.Read(&b, 1) != 1) AfxThrowArchiveException(CArchiveException::endOfFile);
        if (b == 0) break;
        bytes.push_back(static_cast<char>(b));
      }
      m_id = CString();
      for (unsigned char b : bytes) m_id += static_cast<wchar_t>(b);
    }
    m_id = m_id.Left(kIdLength);
    ar >> m_type >> m_position >> m_shank >> m_diameter >> m_width;
    if (schema >= 1)
      for (int i = 0; i < kFaces; ++i) ar >> m_faceCentre[i] >> m_faceVector[i] >> m_faceDiameter[i];
    if (schema >= 2) {
      ar >> m_searchOverride;
    } else {
      // Older files take the override from the settings of the tool section.
      CString section;
      if (!section.LoadString(770)) section = L"ToolSettings";
      m_searchOverride = CPoint3(VTXGetProfileDouble(section, L"ProbeToolOverI", 0.0),
                                 VTXGetProfileDouble(section, L"ProbeToolOverJ", 0.0),
                                 VTXGetProfileDouble(section, L"ProbeToolOverK", 0.0));
    }
    if (schema >= 3) ar >> m_zOffset >> m_datumDepthStart >> m_datumDepthEnd >> m_focusOffset;
  }
  m_polyXVector = m_faceVector[9];
}
