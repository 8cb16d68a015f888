#include "geometry/primitives/CMFrame.h"

#include <cmath>

#include "geometry/primitives/PrimitiveAlgebra.h"

CMFrame::CMFrame() {
  for (int i = 0; i < 12; ++i) m_data[i] = 0.0;
  m_data[0] = m_data[4] = m_data[8] = 1.0;
}

CMFrame::CMFrame(double tx, double ty, double tz, double a, double b, double c) {
  const double sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b), sc = std::sin(c),
               cc = std::cos(c);
  const double r[9] = {cc * cb,  sa * sb * cc + ca * sc, sa * sc - sb * cc * ca,
                       -cb * sc, ca * cc - sa * sb * sc, ca * sb * sc + sa * cc,
                       sb,       -sa * cb,               ca * cb};
  for (int i = 0; i < 9; ++i) m_data[i] = r[i];
  m_data[9] = tx;
  m_data[10] = ty;
  m_data[11] = tz;
}

CMFrame::CMFrame(const double* twelve) {
  for (int i = 0; i < 12; ++i) m_data[i] = twelve[i];
}

CMFrame::CMFrame(const CMPoint& o, const CMVector& d1, const CMVector& d2) {
  double x[3] = {d1.x, d1.y, d1.z}, p[3] = {d2.x, d2.y, d2.z}, y[3], z[3];
  normalizeTriple(x, x);
  normalizeTriple(p, p);
  unitCrossTriple(x, p, z);
  unitCrossTriple(z, x, y);
  for (int r = 0; r < 3; ++r) {
    m_data[r * 3 + 0] = x[r];
    m_data[r * 3 + 1] = y[r];
    m_data[r * 3 + 2] = z[r];
  }
  m_data[9] = o.x;
  m_data[10] = o.y;
  m_data[11] = o.z;
}

void CMFrame::fromRecord(const CMFrameRecord& r) {
  for (int i = 0; i < 9; ++i) m_data[i] = r.r[i / 3][i % 3];
  for (int i = 0; i < 3; ++i) m_data[9 + i] = r.t[i];
}

void CMFrame::toRecord(CMFrameRecord& r) const {
  for (int i = 0; i < 9; ++i) r.r[i / 3][i % 3] = m_data[i];
  for (int i = 0; i < 3; ++i) r.t[i] = m_data[9 + i];
}

void CMFrame::setRotation(const double* nine) {
  for (int i = 0; i < 9; ++i) m_data[i] = nine[i];
}

void CMFrame::setTranslation(const CMXYZ& t) {
  m_data[9] = t.x;
  m_data[10] = t.y;
  m_data[11] = t.z;
}

double CMFrame::element(unsigned index) const { return index < 12 ? m_data[index] : 0.0; }

void CMFrame::inverse(const CMFrame& f, CMFrame& g) {
  double rt[9], t[3];
  matTranspose(f.m_data, rt);
  matTimesTriple(rt, f.m_data + 9, t);
  for (int i = 0; i < 9; ++i) g.m_data[i] = rt[i];
  for (int i = 0; i < 3; ++i) g.m_data[9 + i] = -t[i];
}

CMFrame CMFrame::compose(const CMFrame& b) const {
  CMFrame c;
  matTimesMat(b.m_data, m_data, c.m_data);
  matTimesTriple(b.m_data, m_data + 9, c.m_data + 9);
  for (int i = 0; i < 3; ++i) c.m_data[9 + i] += b.m_data[9 + i];
  return c;
}

CMFrame CMFrame::motionTo(const CMFrame& b) const {
  const CMPoint o = CMPoint(0, 0, 0).transformBack(*this).transform(b);
  const CMPoint x = CMPoint(1, 0, 0).transformBack(*this).transform(b);
  const CMPoint y = CMPoint(0, 1, 0).transformBack(*this).transform(b);
  return CMFrame(o, CMVector(o, x), CMVector(o, y));
}

std::ostream& operator<<(std::ostream& os, const CMFrame& f) {
  for (int i = 0; i < 12; ++i) {
    if (i) os << ' ';
    os << f.element(i);
  }
  return os;
}
