#include "geometry/bestfit/BestFitEllipse.h"

#include <cmath>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/helpers/VectorHelpers.h"
#include "geometry/bestfit/BestFitContext.h"
#include "geometry/bestfit/BestFitRows.h"
#include "suite/VTXSFit/VTXSFit.h"

CVTXbest_fit_ell::CVTXbest_fit_ell(CVTXpart_program* p, CVTXcommand* o, unsigned pointKind, int centreMode,
                                   int compensationMode, const double* startVector)
    : CVTXbest_fit(p, o, pointKind) {
  if (startVector) go_mm3(startVector, start_vector.GetXYZ(), current_workplane());
  if (!owner) return;
  if (owner->bit(NOCONCENTRICCHECK)) check_coincident = 0;
  int balls = 1;
  switch (owner->type()) {
    case 580: compensate = 1; break;
    case 581: compensate = 0; balls = 0; break;
    case 621: case 649: compensate = probe_compensation(); break;
    default:
      if (owner_is_hit()) {
        compensate = 1;
      } else if (owner_non_contact()) {
        compensate = 0;
        balls = 0;
      }
  }
  if (centreMode == 0 || centreMode == 1) balls = centreMode;
  if (compensationMode == 0 || compensationMode == 1) compensate = compensationMode;
  if (compensationMode == 0 && pointKind == BF_THEORETICAL) balls = 0;
  load_all(balls);
}

int CVTXbest_fit_ell::fit(const double*, const double*, double) {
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
  opt.flags[CDSFitOptions::COMPENSATE] = compensate && hit_vectors ? 1 : 0;
  CDSFitVals vals;
  vals.m_dimension = 2;
  int kind = DSFIT_ELLIPSE;
  if (DSFit(DSFIT_LEAST_SQUARES, kind, opt, n, 2, pts.get(), hit_vectors ? vecs.get() : nullptr, vals,
            compensate ? radii.data() : nullptr, nullptr, nullptr) != 0)
    return 0;
  CPoint3 c(vals.m_point[0], vals.m_point[1], meanZ), normal(0, 0, 1);
  axis_angle = vals.m_angle;
  half_axis1 = vals.m_radius1;
  half_axis2 = vals.m_radius2;
  form = vals.m_form;
  max_dev = vals.m_maxDeviation;
  min_dev = vals.m_minDeviation;
  // The arc the hits cover, when they occupy one or two neighbouring quadrants.
  const double kPi = 3.141592653589793;
  int bits = 0;
  std::vector<double> t(n);
  for (int i = 0; i < n; ++i) {
    t[i] = atan3(pts[i][0] - c.x, pts[i][1] - c.y);
    if (t[i] >= 0 && t[i] <= kPi / 2) bits |= 1;
    if (t[i] >= kPi / 2 && t[i] <= kPi) bits |= 2;
    if (t[i] >= -kPi && t[i] <= -kPi / 2) bits |= 4;
    if (t[i] >= -kPi / 2 && t[i] <= 0) bits |= 8;
  }
  int count = 0;
  for (int b = 0; b < 4; ++b) count += (bits >> b) & 1;
  if (count >= 1 && count <= 2 && bits != 5 && bits != 10) {
    const double lo = quadrant_ranges[bits][0], hi = quadrant_ranges[bits][1];
    double bestLo = 10000.0, bestHi = 10000.0, start = 0.0, end = 0.0;
    for (int i = 0; i < n; ++i) {
      double a = t[i] * 57.29577951308232;
      if (lo >= 0.0 && a < 0.0) a += 360.0;
      if (a - lo < bestLo) {
        bestLo = a - lo;
        start = a;
      }
      if (hi - a < bestHi) {
        bestHi = hi - a;
        end = a;
      }
    }
    arc_start = start < 0.0 ? start + 360.0 : start;
    arc_end = end < 0.0 ? end + 360.0 : end;
  }
  if (use_start_values) {
    double d = normal * start_vector;
    d = d < -1 ? -1 : (d > 1 ? 1 : d);
    if (std::acos(d) > 1.5707963267948966) normal = -normal;
  }
  const int wp = current_workplane();
  out_mm3(c.GetXYZ(), ell_center.GetXYZ(), wp);
  out_mm3(normal.GetXYZ(), ell_normal.GetXYZ(), wp);
  if (compensate && bf_laser_in_use(program)) {
    const CTransform frame(ell_normal, ell_center, 0);
    const int inner = owner->bit(INOUT);
    rewrite_hit_vectors([&](const CPoint3& p) {
      CPoint3 local = into_frame(frame, p);
      local.z = 0.0;
      return laser_vector(frame, local, inner);
    });
  }
  if (bf_2d_line_flag(program)) ell_center.z = 0.0;
  return 1;
}

void CVTXbest_fit_ell::get_value(int kind, CPoint3& out) {
  switch (kind) {
    case 0: case 7: case 8: case 9: out = ell_center; break;
    case 1: out = ell_normal; break;
    case 14:
      out.x = half_axis1;
      out.y = half_axis2;
      break;
    case 16:
      if (std::fabs(arc_start + 99.9) < 0.01) {
        out.x = out.y = 0.0;
      } else {
        out.x = arc_start;
        out.y = arc_end;
      }
      break;
    case 18: out = CPoint3(form, max_dev, min_dev); break;
    case 19: {
      CPoint3 d(std::cos(axis_angle), std::sin(axis_angle), 0.0);
      out_mm3(d.GetXYZ(), d.GetXYZ(), current_workplane());
      d.Normalize();
      square_up(nullptr, d.GetXYZ(), ell_normal.GetXYZ());
      out = d;
      break;
    }
    default: out = CPoint3(); break;
  }
}

void CVTXbest_fit_ell::transform(const CTransform& t, int workplane) {
  t.go_trans(0, ell_center.GetXYZ(), ell_center.GetXYZ(), workplane);
  t.go_trans(1, ell_normal.GetXYZ(), ell_normal.GetXYZ(), workplane);
}
