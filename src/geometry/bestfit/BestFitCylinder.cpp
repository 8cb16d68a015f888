#include "geometry/bestfit/BestFitCylinder.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/helpers/VectorHelpers.h"
#include "geometry/bestfit/BestFitCircle.h"
#include "geometry/bestfit/BestFitContext.h"
#include "geometry/bestfit/BestFitRows.h"
#include "platform/crt/Rand.h"
#include "suite/VTXSFit/VTXSFit.h"

CVTXbest_fit_cylinder::CVTXbest_fit_cylinder(CVTXpart_program* p, CVTXcommand* o, unsigned pointKind,
                                             int limitRefine, int mathType, const double* startPoint,
                                             const double* startVector, double diameter)
    : CVTXbest_fit(p, o, pointKind), limit_refine(limitRefine), given_diameter(diameter) {
  math_type = mathType;
  const int wp = current_workplane();
  if (startPoint) go_mm3(startPoint, start_point.GetXYZ(), wp);
  if (startVector) go_mm3(startVector, start_vector.GetXYZ(), wp);
  if (!owner) return;
  if (owner->bit(NOCONCENTRICCHECK)) check_coincident = 0;
  int balls = 1;
  switch (owner->type()) {
    case 206: compensate = probe_compensation(); break;
    case 560: compensate = 1; break;
    case 561: compensate = 0; balls = 0; break;
    default:
      if (owner_is_hit()) {
        compensate = 1;
      } else if (owner_non_contact()) {
        compensate = 0;
        balls = 0;
      }
  }
  load_all(balls);
}

int CVTXbest_fit_cylinder::fit(const double* point, const double* vector, double) {
  const int n = hit_count;
  if (!owner || n < 6 || !hit_points) return 0;
  // Offline the library's random start directions repeat from run to run.
  if (!bf_connected(program)) crt_srand(1);
  BestFitRows pts(hit_points, n), vecs(hit_vectors, n);
  std::vector<double> radii(n, 0.0);
  int apart = 0;
  const double tolerance = coincidence_tolerance();
  for (int i = 1; i < n && !apart; ++i) apart = (CPoint3(pts[i]) - CPoint3(pts[0])).Length() > tolerance;
  if (compensate) {
    int inner;
    if (bf_laser_in_use(program) || use_owner_inout) {
      inner = owner->bit(INOUT);
    } else {
      inner = hit_vectors ? IN_OUT(n, 3, pts.get(), vecs.get(), nullptr) == 1 : 0;
      owner->sbit(INOUT, inner);
    }
    fill_radii(inner, radii.data());
  }
  if (!apart && check_coincident) return 0;
  CDSFitOptions opt;
  opt.flags[CDSFitOptions::ALWAYS_13] = opt.flags[CDSFitOptions::ALWAYS_16] = 1;
  opt.flags[CDSFitOptions::COMPENSATE] = compensate && hit_vectors ? 1 : 0;
  CDSFitVals vals;
  vals.m_dimension = 3;
  int constraints[10] = {};
  if (point && vector) {
    constraints[0] = 1;
    constraints[1] = constraints[2] = -1;
    for (int k = 0; k < 3; ++k) {
      vals.m_point[k] = point[k];
      vals.m_vector[k] = vector[k];
    }
    vals.m_radius1 = given_diameter / 2;
  } else if (use_start_values) {
    opt.flags[CDSFitOptions::START_VALUES] = 1;
    for (int k = 0; k < 3; ++k) {
      vals.m_point[k] = start_point.GetXYZ()[k];
      vals.m_vector[k] = start_vector.GetXYZ()[k];
    }
    vals.m_radius1 = given_diameter / 2;
  }
  int kind = DSFIT_CYLINDER;
  double** vrows = hit_vectors ? vecs.get() : nullptr;
  double* rad = compensate ? radii.data() : nullptr;
  const int wp = current_workplane();
  CPoint3 apoint, avector;
  double diameter = 0.0, length = 0.0;
  switch (math_type) {
    case BF_MATH_MAX_INSCRIBED:
    case BF_MATH_MIN_CIRCUMSCRIBED: {
      if (DSFit(DSFIT_LEAST_SQUARES, kind, opt, n, 3, pts.get(), vrows, vals, rad, nullptr, nullptr) != 0) return 0;
      CPoint3 p, v;
      out_mm3(vals.m_point, p.GetXYZ(), wp);
      out_mm3(vals.m_vector, v.GetXYZ(), wp);
      auto circle = std::make_unique<CVTXbest_fit_circle>(program, owner, BF_MEASURED, 2, compensate, 0,
                                                          BF_MATH_LEAST_SQUARES, nullptr, 360.0);
      circle->math_type = math_type;
      circle->adjust_hit_vectors = 0;
      if (!circle->fit(p.GetXYZ(), v.GetXYZ(), 0.0)) return 0;
      CPoint3 c, sizes;
      circle->get_value(0, c);
      circle->get_value(6, sizes);
      go_mm3(c.GetXYZ(), apoint.GetXYZ(), wp);
      diameter = sizes.x;
      avector = CPoint3(vals.m_vector);
      length = vals.m_endParameter;
      form = circle->form;
      max_dev = circle->max_dev;
      min_dev = circle->min_dev;
      break;
    }
    case BF_MATH_LEAST_SQUARES:
    case BF_MATH_MIN_SEPARATION:
    case BF_MATH_FIXED_RADIUS: {
      int* cons = nullptr;
      if (math_type == BF_MATH_MIN_SEPARATION) cons = constraints;
      if (math_type == BF_MATH_FIXED_RADIUS) {
        CVTXcommand* source = owner_is_hit() ? bf_current_feature(program) : owner;
        double radius = 1.0;
        if (source) {
          CPoint3 d;
          source->gp(6, BF_THEORETICAL, 11, bf_current_alignment(program), d, wp);
          radius = d.x / 2;
        }
        constraints[2] = 1;
        vals.m_radius1 = radius;
        cons = constraints;
      }
      const int rc = DSFit(math_type == BF_MATH_MIN_SEPARATION ? DSFIT_MIN_SEPARATION : DSFIT_LEAST_SQUARES, kind, opt,
                           n, 3, pts.get(), vrows, vals, rad, cons, nullptr);
      if (rc) return 0;
      apoint = CPoint3(vals.m_point);
      avector = CPoint3(vals.m_vector);
      diameter = 2 * vals.m_radius1;
      length = vals.m_endParameter;
      max_dev = vals.m_maxDeviation;
      min_dev = vals.m_minDeviation;
      form = vals.m_form;
      break;
    }
    default:
      return 0;  // no such criterion
  }
  // The axis runs from the first hit towards the last.
  if (avector * (CPoint3(pts[n - 1]) - CPoint3(pts[0])) < 0.0) {
    apoint += avector * length;
    avector = -avector;
  }
  avector.Normalize();
  out_mm3(apoint.GetXYZ(), axis_point.GetXYZ(), wp);
  out_mm3(avector.GetXYZ(), axis_vector.GetXYZ(), wp);
  if (compensate && bf_laser_in_use(program)) {
    // Radial hit vectors, measured from the axis itself (its point is the frame origin).
    const CTransform frame(axis_vector, axis_point, 0);
    const int inner = owner->bit(INOUT);
    rewrite_hit_vectors([&](const CPoint3& p) {
      CPoint3 local = into_frame(frame, p);
      local.z = 0.0;
      return laser_vector(frame, local, inner);
    });
  }
  cyl_diameter = diameter;
  cyl_length = length;
  if (limit_refine) refine_limits();
  return 1;
}

int CVTXbest_fit_cylinder::refine_limits() {
  const int n = hit_count;
  if (n < 3 || !hit_points || !owner) return 0;
  const int wp = current_workplane();
  const bool inner = owner->bit(INOUT) != 0;
  std::vector<double> radii(n, 0.0);
  if (compensate) fill_radii(0, radii.data());
  std::vector<CPoint3> part(n);
  for (int i = 0; i < n; ++i) out_mm3(hit_points->get_item(i), part[i].GetXYZ(), wp);
  auto local = [&](const CTransform& t, int i, bool compensated) {
    CPoint3 q = t.go_trans(part[i]);
    q.z = 0.0;
    const double rho = std::hypot(q.x, q.y);
    if (compensated && compensate && rho > 0.0) {
      const double s = (inner ? 1.0 : -1.0) * radii[i] / rho;
      q.x += s * q.x;
      q.y += s * q.y;
    }
    return q;
  };
  CTransform t;
  double axis[3] = {axis_vector.x, axis_vector.y, axis_vector.z};
  t.LevelToVector(axis, axis_point.GetXYZ(), 0);
  int first = -1;
  double w = 0.0;
  for (int i = 0; i < n; ++i) {
    const double rho = std::hypot(local(t, i, true).x, local(t, i, true).y);
    if (first < 0 || (inner ? rho < w : rho > w)) {
      first = i;
      w = rho;
    }
  }
  t.RotateToVector(local(t, first, false), 0);
  int second = -1;
  double best = 0.0;
  for (int i = 0; i < n; ++i) {
    if (i == first) continue;
    const CPoint3 q = local(t, i, true);
    const double v = -q.x;
    if (!(2 * (v + w) > 0.0)) continue;
    const double c = (q.y * q.y + v * v - w * w) / (2 * (v + w));
    if (second < 0 || (inner ? c < best : c > best)) {
      second = i;
      best = c;
    }
  }
  if (second < 0) return 0;
  axis_point = t.out_trans(CPoint3(-best, 0, 0));
  t = CTransform();
  t.LevelToVector(axis, axis_point.GetXYZ(), 0);
  const double a1 = t.GetPointAngle(part[first]), a2 = t.GetPointAngle(part[second]);
  double m = 0.5 * (a1 + a2);
  if (std::fabs(m - a1) > 90.0) m -= 180.0;
  m = std::fmod(m, 360.0);
  if (m < 0.0) m += 360.0;
  t.RotateAboutAxis(m / 57.29577951308232, 0);
  const CPoint3 s = local(t, second, true);
  int third = -1;
  for (int i = 0; i < n; ++i) {
    if (i == first || i == second) continue;
    const CPoint3 q = local(t, i, true);
    const double v = -q.x;
    if (!(2 * (v + s.x) > 0.0)) continue;
    const double c = (q.y * q.y + v * v - s.x * s.x - s.y * s.y) / (2 * (v + s.x));
    if (third < 0 || (inner ? c < best : c > best)) {
      third = i;
      best = c;
    }
  }
  if (third < 0) return 0;
  axis_point = t.out_trans(CPoint3(-best, 0, 0));
  t = CTransform();
  t.LevelToVector(axis, axis_point.GetXYZ(), 0);
  const CPoint3 q = local(t, second, true);
  cyl_diameter = 2 * std::hypot(q.x, q.y);
  return 1;
}

void CVTXbest_fit_cylinder::get_value(int kind, CPoint3& out) {
  switch (kind) {
    case 0: case 8: out = axis_point + axis_vector * (cyl_length / 2); break;
    case 7: out = axis_point; break;
    case 9: out = axis_point + axis_vector * cyl_length; break;
    case 1: out = axis_vector; break;
    case 6: out = CPoint3(cyl_diameter, cyl_diameter + 2 * max_dev, cyl_diameter + 2 * min_dev); break;
    case 14: out.x = cyl_length; break;
    case 18: out = CPoint3(form, max_dev, min_dev); break;
    default: out = CPoint3(); break;
  }
}

void CVTXbest_fit_cylinder::transform(const CTransform& t, int workplane) {
  t.go_trans(0, axis_point.GetXYZ(), axis_point.GetXYZ(), workplane);
  t.go_trans(1, axis_vector.GetXYZ(), axis_vector.GetXYZ(), workplane);
}
