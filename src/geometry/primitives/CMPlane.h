#pragma once

// A plane: any point of it and a unit normal. Planes compare by their normal and
// their constant d = -(normal . origin), not by the origin.

#include <ostream>
#include <vector>

#include "geometry/primitives/CMDirection.h"
#include "geometry/primitives/CMPoint.h"

class CMPlane {
 public:
  CMPlane() : m_normal(0.0, 0.0, 1.0) {}
  CMPlane(const CMPoint& origin, const CMVector& normal) : m_origin(origin), m_normal(normal) {}
  // The plane at signed distance s from the world origin along the normalised v.
  CMPlane(double s, const CMVector& v);
  // Normal (p2 - p1) x (p3 - p1) normalised (zero for collinear points); origin p1.
  CMPlane(const CMPoint& p1, const CMPoint& p2, const CMPoint& p3);
  explicit CMPlane(const CMFeatureRecord& r) { fromRecord(r); }
  CMPlane(const CMXYZ& position, const CMXYZ& normal) : m_origin(position), m_normal(normal) {}
  CMPlane(const CMPlane&) = default;
  CMPlane& operator=(const CMPlane&) = default;
  virtual ~CMPlane() = default;

  CMPoint& origin() { return m_origin; }
  const CMPoint& origin() const { return m_origin; }
  CMDirection& normal() { return m_normal; }
  const CMDirection& normal() const { return m_normal; }
  bool isValid() const { return m_normal.length() > 0.0; }

  void fromRecord(const CMFeatureRecord& r);
  void toRecord(CMFeatureRecord& r) const;
  double constant() const { return -CMVector::dot(m_normal.xyz(), m_origin.xyz()); }
  double component(unsigned index) const;
  void point(CMPoint& out) const { out = m_origin; }
  void setPoint(const CMXYZ& p) { m_origin.set(p); }
  void setNormal(const CMXYZ& n) { m_normal.set(n); }

  bool isParallel(const CMPlane& other, double tol) const;
  bool isPerpendicular(const CMPlane& other, double tol) const;
  bool operator==(const CMPlane& other) const;
  bool operator!=(const CMPlane& other) const { return !(*this == other); }
  bool operator<(const CMPlane& other) const { return constant() < other.constant(); }
  bool operator>(const CMPlane& other) const { return constant() > other.constant(); }
  // Never negative; 1e100 for a plane with a zero normal.
  double distance(const CMPoint& p) const;

  static std::vector<CMPlane> symmetry(const CMPlane& a, const CMPlane& b);

 private:
  CMPoint m_origin;
  CMDirection m_normal;
};

// The plane equation coefficients a b c d.
std::ostream& operator<<(std::ostream& os, const CMPlane& p);
