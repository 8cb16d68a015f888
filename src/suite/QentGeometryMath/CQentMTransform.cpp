#include "suite/QentGeometryMath/CQentMTransform.h"

#include <cmath>

CQentMTransform::CQentMTransform(double tx, double ty, double tz, double a, double b, double c)
    : m_values{tx, ty, tz, a, b, c} {}

CQentMTransform::CQentMTransform(const double* six) {
  for (int i = 0; i < 6; ++i) m_values[i] = six[i];
}

void CQentMTransform::getValues(double& tx, double& ty, double& tz, double& a, double& b, double& c) const {
  tx = m_values[0];
  ty = m_values[1];
  tz = m_values[2];
  a = m_values[3];
  b = m_values[4];
  c = m_values[5];
}

void CQentMinimization::ConvertTransform(const CQentMTransform& in, double out[4][3]) {
  const double* v = in.m_values;
  const double ca = std::cos(v[3]), sa = std::sin(v[3]), cb = std::cos(v[4]), sb = std::sin(v[4]),
               cg = std::cos(v[5]), sg = std::sin(v[5]);
  for (int i = 0; i < 3; ++i) out[0][i] = v[i];
  const double r[3][3] = {{cg * cb, cg * sb * sa - sg * ca, cg * sb * ca + sg * sa},
                          {sg * cb, sg * sb * sa + cg * ca, sg * sb * ca - cg * sa},
                          {-sb, cb * sa, cb * ca}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[1 + i][j] = r[i][j];
}

void CQentMinimization::ConvertTransform(const double in[4][3], CQentMTransform& out) {
  const double(*r)[3] = in + 1;
  double a, b, g;
  if (std::fabs(r[0][0]) < 1e-10 && std::fabs(r[1][0]) < 1e-10) {
    g = 0.0;
    b = r[2][0] < 0.0 ? 3.141592653589793 / 2.0 : -3.141592653589793 / 2.0;
    a = std::atan2(-r[1][2], r[1][1]);
  } else {
    g = std::atan2(r[1][0], r[0][0]);
    const double sg = std::sin(g), cg = std::cos(g);
    a = std::atan2(sg * r[0][2] - cg * r[1][2], cg * r[1][1] - sg * r[0][1]);
    b = std::atan2(-r[2][0], std::cos(a) * r[2][2] + std::sin(a) * r[2][1]);
  }
  out = CQentMTransform(in[0][0], in[0][1], in[0][2], a, b, g);
}
