#pragma once

// A rigid transform as six values: translation x, y, z, then the rotation angles
// (alpha, beta, gamma) in radians with R = Rz(gamma) Ry(beta) Rx(alpha).

class CQentMTransform {
 public:
  double m_values[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};

  CQentMTransform() = default;
  CQentMTransform(double tx, double ty, double tz, double a, double b, double c);
  explicit CQentMTransform(const double* six);
  virtual ~CQentMTransform() = default;

  void getValues(double& tx, double& ty, double& tz, double& a, double& b, double& c) const;
};

// The minimisation of the datum-reference code; here its transform conversions.
class CQentMinimization {
 public:
  CQentMinimization() = default;
  virtual ~CQentMinimization() = default;

  // Six values to a 4 x 3 array (origin, then the rotation rows) and back.
  static void ConvertTransform(const CQentMTransform& in, double out[4][3]);
  static void ConvertTransform(const double in[4][3], CQentMTransform& out);
};
