#pragma once
// The residual models of each shape (see FitModel.h). States are laid out as the
// comments give; directions are unit vectors kept with a perpendicular basis.
#include <cmath>

#include "suite/VTXSFit/FitModel.h"

namespace sfit {

// Line in the plane. State: point (0..1), angle of the direction (2).
// Params: shift along the normal, turn. Normal = direction turned by +90 degrees.
class Line2Model final : public ModelLoops<Line2Model> {
 public:
  int ParamCount() const override { return 2; }
  void Eval(const double* p, double off, double* r, double J[2][kMaxParams]) const override;
  void Step(const double* dx) override;
  void Shift(double d) override;
  void Set(const double* point, double angle);
  static ParamRoles Roles() { ParamRoles r; r.vector[0] = 1; r.point[0] = 0; return r; }
};

// Line in space. State: point (0..2), direction (3..5), u (6..8) the normal that
// carries the offset, w (9..11). Params: shift along u and w, tilt towards u and w.
class Line3Model final : public ModelLoops<Line3Model> {
 public:
  int ParamCount() const override { return 4; }
  int RowsPerPoint() const override { return 2; }
  void Eval(const double* p, double off, double* r, double J[2][kMaxParams]) const override {
    const double d[3] = {p[0] - s[0], p[1] - s[1], p[2] - s[2]};
    r[0] = Dot3(d, s + 6) - off;
    r[1] = Dot3(d, s + 9);
    if (J) {
      for (int k = 0; k < 2; ++k)
        for (double& j : J[k]) j = 0.0;
      const double h = Dot3(d, s + 3);
      J[0][0] = -1.0;
      J[0][2] = -h;
      J[1][1] = -1.0;
      J[1][3] = -h;
    }
  }
  void Step(const double* dx) override;
  void Shift(double d) override;
  // reference: the side of the offset normal u (any vector not along dir).
  void Set(const double* point, const double* dir, const double* reference);
  static ParamRoles Roles() { ParamRoles r; r.vector[0] = 2; r.vector[1] = 3; r.point[0] = 0; r.point[1] = 1; return r; }
};

// Plane. State: point (0..2), normal (3..5), u (6..8), w (9..11).
// Params: shift along the normal, tilt towards u and w.
class PlaneModel final : public ModelLoops<PlaneModel> {
 public:
  int ParamCount() const override { return 3; }
  void Eval(const double* p, double off, double* r, double J[2][kMaxParams]) const override {
    const double d[3] = {p[0] - s[0], p[1] - s[1], p[2] - s[2]};
    r[0] = Dot3(d, s + 3) - off;
    if (J) {
      for (double& j : J[0]) j = 0.0;
      J[0][0] = -1.0;
      J[0][1] = Dot3(d, s + 6);
      J[0][2] = Dot3(d, s + 9);
    }
  }
  void Step(const double* dx) override;
  void Shift(double d) override;
  void Set(const double* point, const double* normal);
  static ParamRoles Roles() { ParamRoles r; r.vector[0] = 1; r.vector[1] = 2; r.point[0] = 0; return r; }
};

// Circle in a plane of space, or in the plane itself. State: centre x, y in the
// plane (0..1), radius (2), plane origin (3..5), plane axes u (6..8), w (9..11);
// with planar set the points' x and y are used as they are.
class CircleModel final : public ModelLoops<CircleModel> {
 public:
  int ParamCount() const override { return 3; }
  void Eval(const double* p, double off, double* r, double J[2][kMaxParams]) const override {
    double xy[2];
    Local(p, xy);
    const double dx = xy[0] - s[0], dy = xy[1] - s[1];
    const double rho = std::sqrt(dx * dx + dy * dy);
    r[0] = rho - s[2] - off;
    if (J) {
      for (double& j : J[0]) j = 0.0;
      if (rho > 0.0) {
        J[0][0] = -dx / rho;
        J[0][1] = -dy / rho;
      }
      J[0][2] = -1.0;
    }
  }
  void Step(const double* dx) override;
  void Shift(double d) override { s[2] += d; }
  void SetPlane(const double* origin, const double* u, const double* w);
  void SetPlanar();
  void Local(const double* p, double* xy) const {
    if (planar) {
      xy[0] = p[0];
      xy[1] = p[1];
      return;
    }
    const double d[3] = {p[0] - s[3], p[1] - s[4], p[2] - s[5]};
    xy[0] = Dot3(d, s + 6);
    xy[1] = Dot3(d, s + 9);
  }
  static ParamRoles Roles() { ParamRoles r; r.point[0] = 0; r.point[1] = 1; r.radius = 2; return r; }
  bool planar = true;
};

// Sphere. State: centre (0..2), radius (3).
class SphereModel final : public ModelLoops<SphereModel> {
 public:
  int ParamCount() const override { return 4; }
  void Eval(const double* p, double off, double* r, double J[2][kMaxParams]) const override {
    const double d[3] = {p[0] - s[0], p[1] - s[1], p[2] - s[2]};
    const double rho = Norm3(d);
    r[0] = rho - s[3] - off;
    if (J) {
      for (double& j : J[0]) j = 0.0;
      if (rho > 0.0)
        for (int i = 0; i < 3; ++i) J[0][i] = -d[i] / rho;
      J[0][3] = -1.0;
    }
  }
  void Step(const double* dx) override { for (int i = 0; i < 4; ++i) s[i] += dx[i]; }
  void Shift(double d) override { s[3] += d; }
  static ParamRoles Roles() { ParamRoles r; r.point[0] = 0; r.point[1] = 1; r.point[2] = 2; r.radius = 3; return r; }
};

// Cylinder and cone. State: axis point (0..2), axis (3..5), u (6..8), w (9..11),
// radius at the axis point (12), half angle in radians (13; 0 for a cylinder).
// Params: shift along u and w, tilt towards u and w, radius, and for a cone the
// half angle. The surface radius at height h above the axis point is
// radius + h tan(angle).
class AxialModel final : public ModelLoops<AxialModel> {
 public:
  explicit AxialModel(bool cone) : m_cone(cone) {}
  int ParamCount() const override { return m_cone ? 6 : 5; }
  void Eval(const double* p, double off, double* r, double J[2][kMaxParams]) const override {
    const double* v = s + 3;
    const double* u = s + 6;
    const double* w = s + 9;
    const double d[3] = {p[0] - s[0], p[1] - s[1], p[2] - s[2]};
    const double h = Dot3(d, v);
    const double q[3] = {d[0] - h * v[0], d[1] - h * v[1], d[2] - h * v[2]};
    const double rho = Norm3(q);
    const double c = m_cone ? std::cos(s[13]) : 1.0, sn = m_cone ? std::sin(s[13]) : 0.0;
    r[0] = (rho - s[12]) * c - h * sn - off;
    if (J) {
      for (double& j : J[0]) j = 0.0;
      double eu = 0.0, ew = 0.0;
      if (rho > 0.0) {
        eu = Dot3(q, u) / rho;
        ew = Dot3(q, w) / rho;
      }
      const double t = sn / c;
      J[0][0] = -c * eu;
      J[0][1] = -c * ew;
      J[0][2] = c * (-h * eu - t * Dot3(d, u));
      J[0][3] = c * (-h * ew - t * Dot3(d, w));
      J[0][4] = -c;
      if (m_cone) J[0][5] = -(rho - s[12]) * sn - h * c;
    }
  }
  void Step(const double* dx) override;
  void Shift(double d) override { s[12] += d / std::cos(s[13]); }
  void Set(const double* point, const double* axis, double radius, double angle);
  // Moves the axis point along the axis to the foot of q.
  void Recentre(const double* q);
  static ParamRoles Roles(bool cone) {
    ParamRoles r;
    r.point[0] = 0; r.point[1] = 1; r.vector[0] = 2; r.vector[1] = 3; r.radius = 4;
    if (cone) r.angle = 5;
    return r;
  }

 private:
  bool m_cone;
};

// Ellipse in the plane. State: centre (0..1), half axes a (2) and b (3), angle of
// the a axis (4). Residual: the signed orthogonal distance.
class EllipseModel final : public ModelLoops<EllipseModel> {
 public:
  int ParamCount() const override { return 5; }
  void Eval(const double* p, double off, double* r, double J[2][kMaxParams]) const override;
  void Step(const double* dx) override { for (int i = 0; i < 5; ++i) s[i] += dx[i]; }
  void Shift(double d) override { s[2] += d; s[3] += d; }
  static ParamRoles Roles() { ParamRoles r; r.point[0] = 0; r.point[1] = 1; r.radius = 2; r.angle = 4; return r; }
};

// Slots and notches in the plane. State: centre (0..1), angle of the length axis
// (2), half size o across the angle (3), half size t along it (4).
//  kind 0, round slot: the end centres lie at +-o along the angle, t is their radius.
//  kind 1, square slot: a rectangle, half size t along the angle, o across it.
//  kind 2, notch: the walls at +-t along the angle and the bottom at +o across it
//          (open at -o); kind 3, notch of four hits: the two walls at +-o across.
class SlotModel final : public ModelLoops<SlotModel> {
 public:
  explicit SlotModel(int kind) : m_kind(kind) {}
  int ParamCount() const override { return 5; }
  void Eval(const double* p, double off, double* r, double J[2][kMaxParams]) const override;
  void Step(const double* dx) override { for (int i = 0; i < 5; ++i) s[i] += dx[i]; }
  void Shift(double d) override;
  static ParamRoles Roles() { ParamRoles r; r.point[0] = 0; r.point[1] = 1; r.angle = 2; r.radius = 3; return r; }

 private:
  int m_kind;
};

// Regular polygon in the plane. State: centre (0..1), angle of the first side's
// normal (2), apothem (3), number of sides (4).
class PolygonModel final : public ModelLoops<PolygonModel> {
 public:
  int ParamCount() const override { return 4; }
  void Eval(const double* p, double off, double* r, double J[2][kMaxParams]) const override;
  void Step(const double* dx) override { for (int i = 0; i < 4; ++i) s[i] += dx[i]; }
  void Shift(double d) override { s[3] += d; }
  static ParamRoles Roles() { ParamRoles r; r.point[0] = 0; r.point[1] = 1; r.angle = 2; r.radius = 3; return r; }
};

}  // namespace sfit
