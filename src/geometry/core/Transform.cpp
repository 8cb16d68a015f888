#include "geometry/core/Transform.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "core/helpers/VectorHelpers.h"
#include "geometry/numeric/svd.h"
#include "platform/afx/CArchive.h"

namespace {

constexpr double kDegPerRad = 57.29577951308232;
CTransform::UnitsFactorSource g_unitsFactorSource = nullptr;

double ActiveUnitsFactor() {
  if (g_unitsFactorSource) {
    const double f = g_unitsFactorSource();
    if (f > 0.0) return f;
  }
  return 25.4;
}

}  // namespace

void CTransform::SetUnitsFactorSource(UnitsFactorSource source) { g_unitsFactorSource = source; }

CTransform::CTransform() { SetIdentity(); }

CTransform::CTransform(const double* twelve) { SetRecord(twelve); }

void CTransform::SetRecord(const double* twelve) {
  for (int i = 0; i < 3; ++i) m_origin[i] = twelve[i];
  for (int i = 0; i < 9; ++i) m_matrix[i / 3][i % 3] = twelve[3 + i];
}

void CTransform::GetRecord(double* twelve) const {
  for (int i = 0; i < 3; ++i) twelve[i] = m_origin[i];
  for (int i = 0; i < 9; ++i) twelve[3 + i] = m_matrix[i / 3][i % 3];
}

CTransform::CTransform(const CTransform& other) : CObject() { *this = other; }

CTransform::CTransform(CPoint3 direction, CPoint3 origin, int workplane) {
  SetIdentity();
  LevelToVector(direction.GetXYZ(), origin.GetXYZ(), workplane);
}

CTransform& CTransform::operator=(const CTransform& other) {
  std::memcpy(m_origin, other.m_origin, 3 * sizeof(double));
  std::memcpy(m_matrix, other.m_matrix, 9 * sizeof(double));
  return *this;
}

void CTransform::SetIdentity() {
  for (int i = 0; i < 3; ++i) {
    m_origin[i] = 0.0;
    for (int j = 0; j < 3; ++j) m_matrix[i][j] = i == j ? 1.0 : 0.0;
  }
}

void CTransform::GetVector(CPoint3& out, int row) const {
  if (row < 0 || row > 3) return;
  out = row == 0 ? m_origin : m_matrix[row - 1];
}

void CTransform::SetVector(const CPoint3& v, int row) {
  if (row < 0 || row > 3) return;
  double* r = row == 0 ? m_origin : m_matrix[row - 1];
  r[0] = v.x;
  r[1] = v.y;
  r[2] = v.z;
}

void CTransform::GetOrigin(CPoint3& out) const { out = m_origin; }
void CTransform::SetOrigin(const CPoint3& origin) { SetVector(origin, 0); }

void CTransform::go_trans(int kind, const double* v, double* w, int workplane) const {
  if (kind == 16) {
    double rx = m_matrix[0][0], ry = m_matrix[0][1];
    if (std::sqrt(rx * rx + ry * ry) < 1e-6) {
      rx = m_matrix[1][0];
      ry = m_matrix[1][1];
    }
    w[0] = v[0] + std::atan2(ry, rx) * kDegPerRad;
    return;
  }
  double d[3] = {v[0], v[1], v[2]};
  if (kind != 1 && kind != 3) {
    for (int i = 0; i < 3; ++i) d[i] -= m_origin[i];
  }
  for (int r = 0; r < 3; ++r) w[r] = m_matrix[r][0] * d[0] + m_matrix[r][1] * d[1] + m_matrix[r][2] * d[2];
  if (kind == 2 || kind == 3) go_mm3(w, w, workplane);
}

void CTransform::out_trans(int kind, const double* v, double* w, int workplane) const {
  if (kind == 16) {
    const CTransform inverse = Inverse();
    inverse.go_trans(16, v, w, workplane);
    return;
  }
  double d[3];
  if (kind == 2 || kind == 3) {
    out_mm3(v, d, workplane);
  } else {
    d[0] = v[0];
    d[1] = v[1];
    d[2] = v[2];
  }
  for (int r = 0; r < 3; ++r) w[r] = m_matrix[0][r] * d[0] + m_matrix[1][r] * d[1] + m_matrix[2][r] * d[2];
  if (kind != 1 && kind != 3) {
    for (int i = 0; i < 3; ++i) w[i] += m_origin[i];
  }
}

void CTransform::go_trans(int kind, const float* v, float* w, int workplane) const {
  double d[3] = {v[0], kind == 16 ? 0.0 : v[1], kind == 16 ? 0.0 : v[2]};
  go_trans(kind, d, d, workplane);
  w[0] = static_cast<float>(d[0]);
  if (kind == 16) return;
  w[1] = static_cast<float>(d[1]);
  w[2] = static_cast<float>(d[2]);
}

void CTransform::out_trans(int kind, const float* v, float* w, int workplane) const {
  double d[3] = {v[0], kind == 16 ? 0.0 : v[1], kind == 16 ? 0.0 : v[2]};
  out_trans(kind, d, d, workplane);
  w[0] = static_cast<float>(d[0]);
  if (kind == 16) return;
  w[1] = static_cast<float>(d[1]);
  w[2] = static_cast<float>(d[2]);
}

CPoint3 CTransform::go_trans(CPoint3 p) const {
  CPoint3 r;
  go_trans(0, p.GetXYZ(), r.GetXYZ(), 0);
  return r;
}

CPoint3 CTransform::out_trans(CPoint3 p) const {
  CPoint3 r;
  out_trans(0, p.GetXYZ(), r.GetXYZ(), 0);
  return r;
}

CTransform CTransform::Inverse() const {
  CTransform t;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t.m_matrix[i][j] = m_matrix[j][i];
  double ro[3];
  go_trans(1, m_origin, ro, 0);
  for (int i = 0; i < 3; ++i) t.m_origin[i] = -ro[i];
  return t;
}

CTransform CTransform::Combine(const CTransform& other) const {
  CTransform c;
  out_trans(0, other.m_origin, c.m_origin, 0);
  for (int r = 0; r < 3; ++r) out_trans(1, other.m_matrix[r], c.m_matrix[r], 0);
  return c;
}

void CTransform::CombineWith(const CTransform& other) { *this = Combine(other); }

CTransform CTransform::CombineInverse(const CTransform& other) const { return Combine(other.Inverse()); }

void CTransform::CombineInverseWith(const CTransform& other) { *this = CombineInverse(other); }

bool CTransform::operator==(const CTransform& other) const { return !(*this != other); }

bool CTransform::operator!=(const CTransform& other) const {
  const double tol = ActiveUnitsFactor() * 0.001 / 25.4;
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(m_origin[i] - other.m_origin[i]) <= tol)) return true;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!(std::fabs(m_matrix[i][j] - other.m_matrix[i][j]) <= 1e-6)) return true;
  return false;
}

bool CTransform::IsIdentity() const { return *this == CTransform(); }

void CTransform::LevelToVector(double* direction, const double* origin, int workplane) {
  if (!direction) return;
  normalize(direction);
  const CPoint3 v(direction);
  // Codes beyond 5 fold back like their remainder instead of indexing past the matrix.
  const int a = ((workplane % 3) + 3) % 3;
  const int b = (a + 1) % 3;
  const int n = (a + 2) % 3;
  CPoint3 m[3] = {CPoint3(1, 0, 0), CPoint3(0, 1, 0), CPoint3(0, 0, 1)};
  if (std::fabs(std::fabs(v * m[b]) - v.Length()) <= 0.01) m[b] = m[n];
  m[n] = workplane >= 3 && workplane <= 5 ? -v : v;
  m[a] = m[b].Cross(m[n]);
  m[b] = m[n].Cross(m[a]);
  for (int r = 0; r < 3; ++r) {
    const double len = m[r].Length();
    if (len == 0.0) continue;
    const CPoint3 unit = m[r] / len;
    m_matrix[r][0] = unit.x;
    m_matrix[r][1] = unit.y;
    m_matrix[r][2] = unit.z;
  }
  if (origin) {
    for (int i = 0; i < 3; ++i) m_origin[i] = origin[i];
  }
}

void CTransform::RotateAboutAxis(double angle, int workplane) {
  RotateAboutAxis(std::cos(angle), std::sin(angle), workplane);
}

void CTransform::RotateAboutAxis(double c, double s, int workplane) {
  const double e = std::fabs(c) + std::fabs(s);
  if (e == 0.0) {
    c = 1.0;
    s = 0.0;
  } else {
    const double len = e * std::sqrt((c / e) * (c / e) + (s / e) * (s / e));
    c /= len;
    s /= len;
  }
  const int a = ((workplane % 3) + 3) % 3;
  const int b = (a + 1) % 3;
  const int n = (a + 2) % 3;
  double g[3][3] = {};
  g[a][a] = c;
  g[b][b] = c;
  g[a][b] = s;
  g[b][a] = -s;
  g[n][n] = 1.0;
  double r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = g[i][0] * m_matrix[0][j] + g[i][1] * m_matrix[1][j] + g[i][2] * m_matrix[2][j];
  std::memcpy(m_matrix, r, sizeof r);
}

void CTransform::RotateToVector(CPoint3 vector, int workplane) {
  CPoint3 local;
  go_trans(1, vector.GetXYZ(), local.GetXYZ(), 0);
  RotateAboutAxis(local.x, local.y, workplane);
}

void CTransform::Orthonormalize(int keep_x) {
  CPoint3 x(m_matrix[0]), y(m_matrix[1]), z(m_matrix[2]);
  if (z.Length() < 0.1) z = CPoint3(0, 0, 1);
  if (x.Length() < 0.1) x = CPoint3(1, 0, 0);
  if (y.Length() < 0.1) y = CPoint3(0, 1, 0);
  z.Normalize();
  SetVector(z, 3);
  if (keep_x) {
    if (std::fabs(z * x) > 0.999) x = CPoint3(1, 0, 0);
    if (std::fabs(z * x) > 0.999) x = CPoint3(0, 1, 0);
    y = z.UnitCross(x);
    SetVector(y, 2);
    x = y.UnitCross(z);
    SetVector(x, 1);
  } else {
    if (std::fabs(z * y) > 0.999) y = CPoint3(0, 1, 0);
    if (std::fabs(z * y) > 0.999) y = CPoint3(1, 0, 0);
    x = y.UnitCross(z);
    SetVector(x, 1);
    y = z.UnitCross(x);
    SetVector(y, 2);
  }
}

void CTransform::OrthonormalizeBySVD() {
  double* rows[3] = {m_matrix[0], m_matrix[1], m_matrix[2]};
  // A decomposition that does not converge leaves R as it was.
  orthonormalize3(rows);
}

CPoint3 CTransform::GetRotationAngles() const {
  const double(&r)[3][3] = m_matrix;
  double alpha, beta, gamma;
  if (std::fabs(r[0][0]) < 1e-10 && std::fabs(r[1][0]) < 1e-10) {
    gamma = 0.0;
    beta = 3.141592653589793 / 2.0;
    alpha = std::atan2(-r[1][2], r[1][1]);
  } else {
    gamma = std::atan2(r[1][0], r[0][0]);
    const double sg = std::sin(gamma), cg = std::cos(gamma);
    alpha = std::atan2(sg * r[0][2] - cg * r[1][2], cg * r[1][1] - sg * r[0][1]);
    beta = std::atan2(-r[2][0], std::cos(alpha) * r[2][2] + std::sin(alpha) * r[2][1]);
  }
  return CPoint3(alpha, beta, gamma);
}

double CTransform::GetPointAngle(CPoint3 point) const {
  CPoint3 p = go_trans(point);
  p.z = 0.0;
  p.Normalize();
  double x = p.x;
  if (x > 1.0) x = 1.0;
  if (x < -1.0) x = -1.0;
  double a = std::acos(x) * kDegPerRad;
  if (p.y < 0.0) a = 360.0 - a;
  return a;
}

double CTransform::GetPlaneAngle(double angle) const {
  const double polar[3] = {1.0, angle, 0.0};
  double dir[3];
  out_polar(polar, dir, 0, 0);
  out_trans(1, dir, dir, 0);
  double minusZ[3] = {-m_matrix[2][0], -m_matrix[2][1], -m_matrix[2][2]};
  const double zero[3] = {0.0, 0.0, 0.0};
  CTransform level;
  level.LevelToVector(minusZ, zero, 0);
  level.go_trans(1, dir, dir, 0);
  double p[3];
  go_polar(dir, p, 0, 0);
  double result = p[1];
  if (result < 0.0) result += 360.0;
  if (std::fabs(result - 360.0) <= 0.00001) result = 0.0;
  return result;
}

BOOL CTransform::IntersectCoordinatePlane(CPoint3 point, CPoint3 direction, int axis, CPoint3& out) const {
  if (axis < 0 || axis > 2) return FALSE;
  direction.Normalize();
  CPoint3 d, p;
  go_trans(1, direction.GetXYZ(), d.GetXYZ(), 0);
  if (std::fabs(d.GetXYZ()[axis]) <= 0.000174) return FALSE;
  go_trans(0, point.GetXYZ(), p.GetXYZ(), 0);
  const double t = -p.GetXYZ()[axis] / d.GetXYZ()[axis];
  CPoint3 q;
  for (int i = 0; i < 3; ++i) q.GetXYZ()[i] = i == axis ? 0.0 : p.GetXYZ()[i] + t * d.GetXYZ()[i];
  out_trans(0, q.GetXYZ(), out.GetXYZ(), 0);
  return TRUE;
}

std::wstring CTransform::ToText() const {
  double v[12];
  GetRecord(v);
  wchar_t buf[1024];
  std::swprintf(buf, sizeof buf / sizeof buf[0],
                L"TRANSFORM,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf\n", v[0], v[1], v[2], v[3], v[4], v[5],
                v[6], v[7], v[8], v[9], v[10], v[11]);
  return buf;
}

int CTransform::FromText(const wchar_t* text) {
  if (!text) return -1;
  const wchar_t* found = std::wcsstr(text, L"TRANSFORM");
  if (!found) return -1;
  double v[12];
  GetRecord(v);
  std::swscanf(found, L"TRANSFORM,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3],
               &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
  SetRecord(v);
  return static_cast<int>(found - text);
}

void CTransform::Serialize(CArchive& ar) {
  double v[12];
  if (ar.IsStoring()) {
    GetRecord(v);
    for (double d : v) ar << d;
    return;
  }
  for (double& d : v) ar >> d;
  SetRecord(v);
}
