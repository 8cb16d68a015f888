#include "cad/CPolyLine.h"

#include <cmath>
#include <numbers>

#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/SimpleExceptions.h"

IMPLEMENT_SERIAL(CPolyLine, CObject, 0)

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

CPoint3 Unit(CPoint3 v) {
  v.Normalize();
  return v;
}

// Program schemas whose files hold the polyline's normal.
bool SchemaHoldsNormal(int schema) { return (schema >= 1004 && schema <= 1999) || schema >= 2003; }

}  // namespace

bool IsBulgeArc(double bulge) { return std::fabs(bulge) > 0.001; }

double CounterClockwiseAngle(const CPoint3& u, const CPoint3& v, const CPoint3& n) {
  double dot = u * v;
  dot = dot < -1.0 ? -1.0 : (dot > 1.0 ? 1.0 : dot);
  const double alpha = std::acos(dot);
  return u.UnitCross(v) * n < 0.0 ? kTwoPi - alpha : alpha;
}

int ArcFromBulge(const CPoint3& p0, const CPoint3& p1, const CPoint3& normal, double bulge, CPoint3* centre,
                 double* radius, CPoint3* startRadial, CPoint3* endRadial) {
  const int sign = bulge < 0.0 ? -1 : 1;
  const CPoint3 chord = p1 - p0;
  const double b2 = bulge * bulge;
  const CPoint3 c = p0 + chord / 2.0 - chord.Cross(normal) * ((1.0 - b2) / (4.0 * bulge));
  if (centre) *centre = c;
  if (radius) *radius = std::sqrt(chord.LengthSquared() * (1.0 + b2) * (1.0 + b2) / (16.0 * b2));
  CPoint3 r0 = Unit(p0 - c);
  CPoint3 r1 = Unit(p1 - c);
  if (sign < 0) std::swap(r0, r1);
  if (startRadial) *startRadial = r0;
  if (endRadial) *endRadial = r1;
  return sign;
}

void CPolyLine::CheckIndex(int index) const {
  if (index < 0 || index >= GetPointCount()) AfxThrowInvalidArgException();
}

void CPolyLine::AddPoint(const CPoint3& point, double bulge, DWORD flags) {
  m_points.Add(point);
  m_bulges.Add(bulge);
  m_flags.Add(flags);
}

void CPolyLine::InsertPoint(int index, const CPoint3& point, double bulge) {
  if (index == GetPointCount()) {
    AddPoint(point, bulge, 0);
    return;
  }
  CheckIndex(index);
  m_points.InsertAt(index, point);
  m_bulges.InsertAt(index, bulge);
  m_flags.InsertAt(index, static_cast<DWORD>(0));
}

void CPolyLine::RemovePoint(int index) {
  CheckIndex(index);
  m_points.RemoveAt(index);
  m_bulges.RemoveAt(index);
  m_flags.RemoveAt(index);
}

CPoint3 CPolyLine::GetPoint(int index) const {
  CheckIndex(index);
  return m_points[index];
}

void CPolyLine::SetPoint(int index, const CPoint3& point) {
  CheckIndex(index);
  m_points[index] = point;
}

double CPolyLine::GetBulge(int index) const {
  CheckIndex(index);
  return m_bulges[index];
}

void CPolyLine::SetBulge(int index, double bulge) {
  CheckIndex(index);
  m_bulges[index] = bulge;
}

bool CPolyLine::IsArc(int index) const { return IsBulgeArc(GetBulge(index)); }

void CPolyLine::SetFlags(int index, DWORD mask, DWORD value) {
  CheckIndex(index);
  m_flags[index] = (m_flags[index] & ~mask) | (mask & value);
}

DWORD CPolyLine::GetFlags(int index, DWORD mask) const {
  CheckIndex(index);
  return m_flags[index] & mask;
}

int CPolyLine::GetSegmentCount() const {
  const int n = GetPointCount();
  if (n == 0) return 0;
  return m_closed ? n : n - 1;
}

bool CPolyLine::GetSegment(int index, CPoint3* start, CPoint3* end) const {
  if (index < 0 || index >= GetSegmentCount()) return false;
  if (start) *start = m_points[index];
  if (end) *end = m_points[(index + 1) % GetPointCount()];
  return true;
}

int CPolyLine::GetSegmentArc(int index, CPoint3* centre, double* radius, CPoint3* startRadial,
                             CPoint3* endRadial) const {
  if (!IsArc(index)) AfxThrowInvalidArgException();  // IsArc checks the index
  return ArcFromBulge(m_points[index], m_points[(index + 1) % GetPointCount()], m_normal, m_bulges[index], centre,
                      radius, startRadial, endRadial);
}

double CPolyLine::GetSegmentLength(int index) const {
  if (IsArc(index)) {
    double radius = 0.0;
    CPoint3 r0, r1;
    GetSegmentArc(index, nullptr, &radius, &r0, &r1);
    double angle = CounterClockwiseAngle(r0, r1, m_normal);
    if (angle == 0.0) angle = kTwoPi;  // the same radial twice: a full circle
    return radius * angle;
  }
  CPoint3 p0(0, 0, 0), p1(0, 0, 0);
  GetSegment(index, &p0, &p1);
  return (p1 - p0).Length();
}

double CPolyLine::GetLength() const {
  double length = 0.0;
  for (int i = 0; i < GetSegmentCount(); ++i) length += GetSegmentLength(i);
  return length;
}

double CPolyLine::ClosestPointOnSegment(int index, const CPoint3& p, double* distance, double a, double b) const {
  double t = 0.0;
  double d = 0.0;
  if (IsArc(index)) {
    CPoint3 centre, r0, r1;
    const int sign = GetSegmentArc(index, &centre, nullptr, &r0, &r1);
    const CPoint3 p0 = m_points[index];
    const CPoint3 p1 = m_points[(index + 1) % GetPointCount()];
    const double radius = (p0 - centre).Length();
    if (p == centre) {
      if (distance) *distance = radius;
      return a;
    }
    const CPoint3 x = p - centre;
    const CPoint3 y = x - m_normal * (x * m_normal);
    d = std::fabs(y.Length() - radius);
    const CPoint3 u = Unit(y);
    const double along = CounterClockwiseAngle(r0, u, m_normal);
    double sweep = CounterClockwiseAngle(r0, r1, m_normal);
    if (sweep == 0.0) sweep = kTwoPi;  // a full circle, as its length counts it
    if (along < sweep || std::fabs(along - sweep) < 1e-6) {
      t = sign > 0 ? along / sweep : 1.0 - along / sweep;
    } else {
      // Outside the sweep: the nearer vertex; on a tie the one where the sweep begins.
      const double d0 = (p - p0).Length();
      const double d1 = (p - p1).Length();
      const bool first = d0 < d1 || (d0 == d1 && sign > 0);
      t = first ? 0.0 : 1.0;
      d = first ? d0 : d1;
    }
    const bool beyondA = a < b ? t < a : t > a;
    const bool beyondB = a < b ? t > b : t < b;
    if (beyondA) {
      t = a;
      d = (p - p0).Length();
    } else if (beyondB) {
      t = b;
      d = (p - p1).Length();
    }
  } else {
    CPoint3 p0(0, 0, 0), p1(0, 0, 0);
    GetSegment(index, &p0, &p1);
    const CPoint3 chord = p1 - p0;
    const double length2 = chord.LengthSquared();
    t = length2 > 0.0 ? ((p - p0) * chord) / length2 : a;  // both ends in one place: the bound a
    if (t < a) t = a;
    if (t > b) t = b;
    d = (p - (p0 + chord * t)).Length();
  }
  if (distance) *distance = d;
  return t;
}

bool CPolyLine::InterpolateSegment(int index, double t, CPoint3* point, CPoint3* direction) const {
  if ((!point && !direction) || index < 0 || index >= GetPointCount()) return false;
  if (IsArc(index)) {
    CPoint3 centre, r0, r1;
    double radius = 0.0;
    const int sign = GetSegmentArc(index, &centre, &radius, &r0, &r1);
    const double theta = std::fmod(CounterClockwiseAngle(r0, r1, m_normal) + kTwoPi, kTwoPi);
    const double phi = std::fmod((sign > 0 ? theta * t : theta * (1.0 - t)) + kTwoPi, kTwoPi);
    const CPoint3 u = r0 * std::cos(phi) - r0.Cross(m_normal) * std::sin(phi);
    if (point) *point = centre + u * radius;
    if (direction) *direction = sign > 0 ? u : -u;
    return true;
  }
  CPoint3 p0(0, 0, 0), p1(0, 0, 0);
  GetSegment(index, &p0, &p1);
  if (point) *point = p0 + (p1 - p0) * t;
  if (direction) *direction = Unit(p1 - p0).UnitCross(m_normal);
  return true;
}

bool CPolyLine::FindSegmentAt(double f, int* index, double* t) const {
  const int n = GetPointCount();
  if ((n == 1 && m_closed) || (n == 2 && !m_closed)) {
    if (index) *index = 0;
    if (t) *t = f;
    return true;
  }
  const double target = f * GetLength();
  double sum = 0.0;
  for (int i = 0; i < GetSegmentCount(); ++i) {
    const double length = GetSegmentLength(i);
    sum += length;
    if (target <= sum) {
      if (index) *index = i;
      if (t) *t = length > 0.0 ? (target - sum) / length + 1.0 : 0.0;
      return true;
    }
  }
  return false;
}

bool CPolyLine::Interpolate(double f, CPoint3* point, CPoint3* direction) const {
  int index = 0;
  double t = 0.0;
  return FindSegmentAt(f, &index, &t) && InterpolateSegment(index, t, point, direction);
}

void CPolyLine::Serialize(CArchive& ar) {
  const bool withNormal = SchemaHoldsNormal(GetPRGSchema(global_part_program_active));
  if (ar.IsStoring()) {
    const int n = GetPointCount();
    ar << n;
    for (int i = 0; i < n; ++i) ar << m_points[i].x << m_points[i].y << m_points[i].z << m_bulges[i];
    ar << static_cast<int>(m_closed ? 1 : 0);
    if (withNormal) ar << m_normal.x << m_normal.y << m_normal.z;
    return;
  }
  // Read into a fresh polyline first: a damaged record leaves this one as it was.
  int n = 0;
  ar >> n;
  if (n < 0) AfxThrowArchiveException(CArchiveException::badIndex);
  CPolyLine read;
  for (int i = 0; i < n; ++i) {
    CPoint3 p(0, 0, 0);
    double bulge = 0.0;
    ar >> p.x >> p.y >> p.z >> bulge;
    read.AddPoint(p, bulge, 0);
  }
  int closed = 0;
  ar >> closed;
  read.m_closed = closed == 1;
  read.m_normal = m_normal;
  if (withNormal) ar >> read.m_normal.x >> read.m_normal.y >> read.m_normal.z;
  Copy(read);
}

void CPolyLine::Copy(const CPolyLine& other) {
  m_closed = other.m_closed;
  m_normal = other.m_normal;
  m_points.Copy(other.m_points);
  m_bulges.Copy(other.m_bulges);
  m_flags.Copy(other.m_flags);
}

bool CPolyLine::IsEqual(const CPolyLine& other) const {
  const int n = GetPointCount();
  if (n != other.GetPointCount() || m_closed != other.m_closed || m_normal != other.m_normal) return false;
  for (int i = 0; i < n; ++i)
    if (m_points[i] != other.m_points[i] || m_bulges[i] != other.m_bulges[i] || m_flags[i] != other.m_flags[i])
      return false;
  return true;
}
