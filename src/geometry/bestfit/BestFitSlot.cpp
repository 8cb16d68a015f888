#include "geometry/bestfit/BestFitSlot.h"

#include <cmath>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/helpers/VectorHelpers.h"
#include "geometry/bestfit/BestFitContext.h"
#include "geometry/bestfit/BestFitRows.h"
#include "suite/VTXSFit/VTXSFit.h"

CVTXbest_fit_slot::CVTXbest_fit_slot(CVTXpart_program* p, CVTXcommand* o, unsigned pointKind, int comp,
                                     int slotKind, const double* startVector, const double* givenDirection,
                                     const double* startPoint, double givenWidth, double size2)
    : CVTXbest_fit(p, o, pointKind), given_width(givenWidth), given_size2(size2), slot_kind(slotKind) {
  compensate = comp;
  const int wp = current_workplane();
  if (startVector) go_mm3(startVector, start_vector.GetXYZ(), wp);
  if (startPoint) go_mm3(startPoint, start_point.GetXYZ(), wp);
  if (givenDirection) {
    given_direction = new double[3];
    go_mm3(givenDirection, given_direction, wp);
  }
  if (owner) load_all(compensate ? 1 : 0);
}

CVTXbest_fit_slot::~CVTXbest_fit_slot() { delete[] given_direction; }

int CVTXbest_fit_slot::fit_slot(const double*, const double*) {
  const int n = hit_count;
  if (!owner || n < 4 || !hit_points) return 0;
  BestFitRows pts(n, 2), vecs(n, 2);
  std::vector<double> radii(n, 0.0);
  int apart = 0;
  double meanZ = 0.0;
  for (int i = 0; i < n; ++i) {
    const double* hp = hit_points->get_item(i);
    const double* hv = hit_vectors ? hit_vectors->get_item(i) : nullptr;
    pts[i][0] = hp[0];
    pts[i][1] = hp[1];
    vecs[i][0] = hv ? hv[0] : 0.0;
    vecs[i][1] = hv ? hv[1] : 0.0;
    meanZ += hp[2] / n;
    if (std::hypot(pts[i][0] - pts[0][0], pts[i][1] - pts[0][1]) > coincidence_tolerance()) apart = 1;
  }
  if (!apart && check_coincident) return 0;
  if (compensate) {
    int inner;
    if (bf_laser_in_use(program) || use_owner_inout) {
      inner = owner->bit(INOUT);
    } else {
      inner = hit_vectors ? IN_OUT(n, 2, pts.get(), vecs.get(), nullptr) == 1 : 0;
      owner->sbit(INOUT, inner);
    }
    fill_radii(inner, radii.data());
  }
  CDSFitOptions opt;
  opt.flags[CDSFitOptions::ALWAYS_13] = opt.flags[CDSFitOptions::ALWAYS_16] = 1;
  opt.flags[CDSFitOptions::COMPENSATE] = compensate && hit_vectors && use_hit_vectors ? 1 : 0;
  CDSFitVals vals;
  vals.m_dimension = 2;
  int constraints[5] = {};
  if (slot_kind == 2 && given_width != 0.0) (n == 4 ? vals.m_radius2 : vals.m_radius1) = given_width / 2;
  int kind = slot_kind == 0 ? DSFIT_ROUND_SLOT : (slot_kind == 1 ? DSFIT_SQUARE_SLOT : DSFIT_NOTCH);
  if (DSFit(DSFIT_LEAST_SQUARES, kind, opt, n, 2, pts.get(), hit_vectors ? vecs.get() : nullptr, vals,
            compensate ? radii.data() : nullptr, constraints, nullptr) != 0)
    return 0;
  CPoint3 c(vals.m_point[0], vals.m_point[1], 0.0);
  CPoint3 v(std::cos(vals.m_angle), std::sin(vals.m_angle), 0.0), normal(0, 0, 1);
  form = vals.m_form;
  max_dev = vals.m_maxDeviation;
  min_dev = vals.m_minDeviation;
  const double o = vals.m_radius1, t = vals.m_radius2;
  const double tol = 1e-8 * bf_units_factor(program);
  const bool equalSides = slot_kind == 1 && std::fabs(o - t) < tol;
  auto turnRight = [](const CPoint3& a) { return CPoint3(a.y, -a.x, a.z); };
  double length = 0.0, width = 0.0;
  if (slot_kind == 0) {
    length = 2 * (o + t);
    width = 2 * t;
  } else if (slot_kind == 1) {
    if (!equalSides && t <= o) {
      length = 2 * o;
      width = 2 * t;
      v = turnRight(v);
    } else {
      length = 2 * t;
      width = 2 * o;
    }
  } else if (n == 4) {
    length = 2 * o;
    width = 2 * t;
    c += v * t;
    v = turnRight(v);
  } else {
    length = 2 * t;
    width = 2 * o;
  }
  if (given_direction) {
    const CPoint3 D(given_direction);
    if (!equalSides) {
      if (v * D < 0.0) v = -v;
    } else {
      const double k = 0.7071067811865476;
      if (v.y * D.x - v.x * D.y >= k) {
        v = turnRight(v);
      } else if (-(v * D) >= k) {
        v = -v;
      } else if (v.x * D.y - v.y * D.x > k) {
        v = CPoint3(-v.y, v.x, v.z);
      }
    }
  }
  if (slot_kind == 2) {
    if (n > 4) c += turnRight(v) * (width / 2);
    width = given_width;
  }
  if (use_start_values) {
    double d = normal * start_vector;
    d = d < -1 ? -1 : (d > 1 ? 1 : d);
    if (std::acos(d) > 1.5707963267948966) normal = -normal;
  }
  c.z = meanZ;
  const int wp = current_workplane();
  out_mm3(c.GetXYZ(), slot_center.GetXYZ(), wp);
  out_mm3(normal.GetXYZ(), slot_normal.GetXYZ(), wp);
  out_mm3(v.GetXYZ(), slot_vector.GetXYZ(), wp);
  if (compensate && bf_laser_in_use(program)) laser_hit_vectors(length / 2, width / 2);
  if (bf_2d_line_flag(program)) slot_center.z = 0.0;
  slot_length = length;
  slot_width = width;
  return 1;
}

void CVTXbest_fit_slot::get_value(int kind, CPoint3& out) {
  switch (kind) {
    case 0: case 7: case 8: case 9: out = slot_center; break;
    case 1: out = slot_normal; break;
    case 19: out = slot_vector; break;
    case 6: out = CPoint3(slot_width, slot_width, slot_width); break;
    case 14: out = CPoint3(slot_length, slot_length, slot_length); break;
    case 18: out = CPoint3(form, max_dev, min_dev); break;
    default: out = CPoint3(); break;
  }
}

void CVTXbest_fit_slot::transform(const CTransform& t, int workplane) {
  t.go_trans(0, slot_center.GetXYZ(), slot_center.GetXYZ(), workplane);
  t.go_trans(1, slot_normal.GetXYZ(), slot_normal.GetXYZ(), workplane);
  t.go_trans(1, slot_vector.GetXYZ(), slot_vector.GetXYZ(), workplane);
}

void CVTXbest_fit_slot::laser_hit_vectors(double halfLength, double halfWidth) {
  // The slot's own frame: x along the slot, y across it in its plane.
  CPoint3 u = slot_vector, n = slot_normal;
  u.Normalize();
  n.Normalize();
  const CPoint3 w = n.Cross(u);
  const double s = owner->bit(INOUT) ? -1.0 : 1.0;
  const double ends = halfLength - halfWidth;  // half the distance between the end centres
  CVTXcommand* alignment = bf_current_alignment(program);
  const int wp = current_workplane();
  rewrite_hit_vectors([&](const CPoint3& p) {
    const CPoint3 d = p - slot_center;
    double x = d * u, y = d * w;
    if (slot_kind == 1) {
      // The nearest wall decides: its normal is across (y) or along (x) the slot.
      double r = 0.0;
      for (CVTXcommand* c = owner; c && c->type() != 213; c = c->GetNext())
        if (c->is_hit()) {
          CPoint3 centre, radius;
          c->gp(BF_HIT_BALL_CENTRE, static_cast<int>(point_kind), 13, alignment, centre, wp);
          if ((centre - p).Length() > 1e-12) continue;
          c->gp(BF_HIT_RADIUS, static_cast<int>(point_kind), 13, alignment, radius, wp);
          r = radius.x;
          break;
        }
      const double k = s * r;
      const double wall[4] = {std::fabs(y - halfWidth - k), std::fabs(k + x + halfLength),
                              std::fabs(halfWidth + k + y), std::fabs(x - halfLength - k)};
      int best = 0;
      for (int i = 1; i < 4; ++i)
        if (wall[i] < wall[best]) best = i;
      if (best == 1 || best == 3) y = 0.0; else x = 0.0;
    } else if (std::fabs(x) <= ends) {
      x = 0.0;
    } else if (x > ends) {
      x -= ends;
    } else {
      x += ends;
    }
    CPoint3 v = u * x + w * y;
    v.Normalize();
    return v * s;
  });
}
