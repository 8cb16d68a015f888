#pragma once

// A unit direction: every construction and every assignment from a vector
// normalises; a zero input stays the zero vector.

#include "geometry/primitives/CMVector.h"

class CMDirection : public CMVector {
 public:
  CMDirection() : CMVector(0.0, 0.0, 1.0) {}
  CMDirection(double px, double py, double pz) : CMVector(px, py, pz) { unitize(); }
  explicit CMDirection(const double* v) : CMVector(v) { unitize(); }
  explicit CMDirection(const CMXYZ& r) : CMVector(r) { unitize(); }
  CMDirection(const CMVector& v) : CMVector(v) { unitize(); }  // NOLINT: every vector converts
  CMDirection(const CMDirection&) = default;
  CMDirection& operator=(const CMDirection&) = default;
  CMDirection& operator=(const CMVector& v) {
    if (static_cast<const CMVector*>(this) != &v) {
      CMVector::operator=(v);
      unitize();
    }
    return *this;
  }

  void set(const CMXYZ& r) { CMVector::set(r); unitize(); }
  CMDirection& operator*=(double s) { CMVector::operator*=(s); unitize(); return *this; }
  CMDirection& operator/=(double s) { CMVector::operator/=(s); unitize(); return *this; }
  CMDirection& operator+=(const CMVector& v) { CMVector::operator+=(v); unitize(); return *this; }
  CMDirection& operator-=(const CMVector& v) { CMVector::operator-=(v); unitize(); return *this; }
  CMDirection operator+(const CMVector& v) const { return CMDirection(CMVector::operator+(v)); }
  CMDirection operator-(const CMVector& v) const { return CMDirection(CMVector::operator-(v)); }
  CMDirection operator-() const { return CMDirection(CMVector::operator-()); }
  CMDirection cross(const CMDirection& d) const { return CMDirection(CMVector::cross(d)); }
  using CMVector::cross;

  // As for CMVector, with this direction taken as already of unit length.
  bool isPerpendicular(const CMVector& w, double tol) const;
  bool isParallel(const CMVector& w, double tol) const;

 private:
  void unitize() { CMVector::normalize(&x, &x); }
};
