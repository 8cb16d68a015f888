#pragma once

// The rigid frame of the primitive set: rotation R (row by row) and translation t.
// The columns of R are the frame's axes in world coordinates and t its origin: a
// frame point p is R p + t in the world, a world point is R^T (p - t) in the frame.

#include <ostream>

#include "geometry/primitives/CMPoint.h"

class CMFrame {
 public:
  CMFrame();
  // t = (tx, ty, tz); R from the three angles in radians.
  CMFrame(double tx, double ty, double tz, double a, double b, double c);
  explicit CMFrame(const double* twelve);
  explicit CMFrame(const CMFrameRecord& r) { fromRecord(r); }
  // x = d1 normalised, z = unit(x × unit(d2)), y = unit(z × x); origin o. Parallel
  // directions give zero y and z axes.
  CMFrame(const CMPoint& o, const CMVector& d1, const CMVector& d2);
  CMFrame(const CMFrame&) = default;
  CMFrame& operator=(const CMFrame&) = default;
  virtual ~CMFrame() = default;

  void fromRecord(const CMFrameRecord& r);
  void toRecord(CMFrameRecord& r) const;
  void setRotation(const double* nine);
  void setTranslation(const CMXYZ& t);
  // 0..11 in storage order, otherwise 0.
  double element(unsigned index) const;
  // The twelve numbers in storage order (a frame array).
  const double* data() const { return m_data; }

  // G undoes F.
  static void inverse(const CMFrame& f, CMFrame& g);
  // B after this frame.
  CMFrame compose(const CMFrame& b) const;
  // The frame that maps every world point w to b(this^-1(w)), re-orthonormalised.
  CMFrame motionTo(const CMFrame& b) const;

 private:
  double m_data[12];  // R00..R22, then t
};

std::ostream& operator<<(std::ostream& os, const CMFrame& f);
