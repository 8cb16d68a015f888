#pragma once

// CTransform: a rigid frame inside an outer frame. The record is twelve doubles with
// nothing else: the frame's origin in outer coordinates, then the rotation R row by
// row, whose rows are the frame's X, Y and Z axes as unit vectors in outer
// coordinates. "Row n" of the record is 0 the origin, 1..3 the axes.
//
// go_trans maps outer to frame coordinates, p' = R (p - o); out_trans is the reverse,
// p = R^T p' + o. Mapping kinds: 0 point, 1 vector (rotation only), 2 point then the
// workplane mapping, 3 vector then the workplane mapping, 16 a plane angle in degrees
// carried in v[0] (nothing else is read or written); any other kind acts as 0.
// Workplane codes: 0 ZPLUS, 1 XPLUS, 2 YPLUS, 3 ZMINUS, 4 XMINUS, 5 YMINUS.

#include <string>

#include "geometry/core/Point3.h"
#include "platform/afx/CObject.h"
#include "platform/afx/WinTypes.h"

class CArchive;
struct VARIANT;

class CTransform : public CObject {
 public:
  double m_origin[3];
  double m_matrix[3][3];

  CTransform();
  explicit CTransform(const double* twelve);
  CTransform(const CTransform& other);
  // LevelToVector on a fresh record; the direction is normalised on a copy.
  CTransform(CPoint3 direction, CPoint3 origin, int workplane);
  ~CTransform() override = default;
  CTransform& operator=(const CTransform& other);

  void SetIdentity();
  // The record as twelve doubles in record order.
  void GetRecord(double* twelve) const;
  void SetRecord(const double* twelve);

  void GetVector(CPoint3& out, int row) const;
  void SetVector(const CPoint3& v, int row);
  void GetOrigin(CPoint3& out) const;
  void SetOrigin(const CPoint3& origin);

  void go_trans(int kind, const double* v, double* w, int workplane) const;
  void out_trans(int kind, const double* v, double* w, int workplane) const;
  void go_trans(int kind, const float* v, float* w, int workplane) const;
  void out_trans(int kind, const float* v, float* w, int workplane) const;
  CPoint3 go_trans(CPoint3 p) const;
  CPoint3 out_trans(CPoint3 p) const;

  CTransform Inverse() const;
  // `other` is expressed inside this frame; the result is it carried out to this
  // frame's outer coordinates, so mapping into the result is mapping into this frame
  // and then into `other`.
  CTransform Combine(const CTransform& other) const;
  void CombineWith(const CTransform& other);
  CTransform CombineInverse(const CTransform& other) const;
  void CombineInverseWith(const CTransform& other);

  // Origins within 0.001 mm in the active program's units, matrix elements within 1e-6.
  bool operator==(const CTransform& other) const;
  bool operator!=(const CTransform& other) const;
  bool IsIdentity() const;

  // Replaces R so that the workplane's normal axis lies along the direction (negated
  // for codes 3..5). The caller's direction is normalised in place; a zero direction
  // becomes (0, 0, 1). A null direction does nothing; a null origin keeps the origin.
  void LevelToVector(double* direction, const double* origin, int workplane);
  // Turns the frame about the workplane's normal axis by an angle in radians, or by the
  // angle whose cosine and sine are proportional to (c, s); (0, 0) means no turn.
  void RotateAboutAxis(double angle, int workplane);
  void RotateAboutAxis(double c, double s, int workplane);
  // Turns about the normal axis by the angle of the vector's local x and y components.
  void RotateToVector(CPoint3 vector, int workplane);
  // Rebuilds orthonormal rows by cross products, keeping the X direction (flag
  // non-zero) or the Y direction (flag zero); the Z direction always survives.
  void Orthonormalize(int keep_x);
  // Replaces R by the orthogonal matrix nearest to it (U V^T of its singular value
  // decomposition). A reflection is not corrected.
  void OrthonormalizeBySVD();

  // (alpha, beta, gamma) in radians with R = Rz(gamma) Ry(beta) Rx(alpha).
  CPoint3 GetRotationAngles() const;
  // Polar angle in degrees in [0, 360) of the point's projection on the frame's XY plane.
  double GetPointAngle(CPoint3 point) const;
  // The plane angle (degrees) as seen from a frame levelled to this frame's -Z axis.
  double GetPlaneAngle(double angle) const;
  // Where the line meets the frame's coordinate plane on which axis `axis` is 0;
  // FALSE when the line is within 0.01 degrees of parallel to it.
  BOOL IntersectCoordinatePlane(CPoint3 point, CPoint3 direction, int axis, CPoint3& out) const;

  // The twelve doubles as one raw block of 96 bytes in record order. A load that
  // fails part-way throws and leaves the transform as it was.
  void Serialize(CArchive& ar) override;

  // The automation form: a VARIANT of type VT_ARRAY | VT_R8 owning a one-dimensional
  // array (lower bound 0) of the twelve values in record order. `out` is taken as
  // uninitialised; FALSE, with it left VT_EMPTY, when the array cannot be created.
  BOOL ToVariant(VARIANT* out) const;
  // Reads the twelve values from such a VARIANT. Anything else (another type or count)
  // gives FALSE and leaves the transform as it was. The VARIANT is not freed.
  BOOL FromVariant(VARIANT in);

  // "TRANSFORM," and the twelve values with "%lf", then a line feed.
  std::wstring ToText() const;
  // Finds "TRANSFORM" in the text and reads twelve values after it; returns the
  // position where it was found, or -1 with the transform unchanged. Values after the
  // first one that cannot be read keep their old contents.
  int FromText(const wchar_t* text);

  // The active program's unit factor (1 inch, 25.4 millimetre) for the comparison
  // tolerance. The part program installs its provider; without one the tolerance is
  // taken in millimetres.
  using UnitsFactorSource = double (*)();
  static void SetUnitsFactorSource(UnitsFactorSource source);
};
