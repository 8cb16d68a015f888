#include "geometry/bestfit/BestFitCone.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/helpers/VectorHelpers.h"
#include "geometry/bestfit/BestFitContext.h"
#include "geometry/bestfit/BestFitRows.h"
#include "suite/VTXSFit/VTXSFit.h"

CVTXbest_fit_cone::CVTXbest_fit_cone(CVTXpart_program* p, CVTXcommand* o, unsigned pointKind,
                                     const double* startPoint, const double* startVector, double halfAngle,
                                     double diameter)
    : CVTXbest_fit(p, o, pointKind), given_half_angle(halfAngle > 0.0 ? halfAngle : -1.0), given_diameter(diameter) {
  const int wp = current_workplane();
  if (startPoint) go_mm3(startPoint, start_point.GetXYZ(), wp);
  if (startVector) go_mm3(startVector, start_vector.GetXYZ(), wp);
  if (!owner) return;
  if (owner->bit(NOCONCENTRICCHECK)) check_coincident = 0;
  int balls = 1;
  switch (owner->type()) {
    case 205: case 655: compensate = probe_compensation(); break;
    case 551: compensate = 1; break;
    case 552: compensate = 0; balls = 0; break;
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

int CVTXbest_fit_cone::fit(const double* point, const double* vector, double) {
  const int n = hit_count;
  if (!owner || n < 6 || !hit_points) return 0;
  BestFitRows pts(hit_points, n), vecs(hit_vectors, n);
  std::vector<double> radii(n, 0.0);
  int apart = 0;
  const double tolerance = coincidence_tolerance();
  for (int i = 1; i < n && !apart; ++i) apart = (CPoint3(pts[i]) - CPoint3(pts[0])).Length() > tolerance;
  if (!apart && check_coincident) return 0;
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
  CDSFitOptions opt;
  opt.flags[CDSFitOptions::ALWAYS_13] = opt.flags[CDSFitOptions::ALWAYS_16] = 1;
  opt.flags[CDSFitOptions::COMPENSATE] = compensate && hit_vectors ? 1 : 0;
  CDSFitVals vals;
  vals.m_dimension = 3;
  int constraints[10] = {};
  const double* sp = nullptr;
  const double* sv = nullptr;
  if (point && vector) {
    constraints[0] = 1;
    constraints[1] = constraints[2] = constraints[4] = -1;
    sp = point;
    sv = vector;
  } else if (use_start_values) {
    constraints[0] = constraints[1] = constraints[2] = constraints[4] = -1;
    sp = start_point.GetXYZ();
    sv = start_vector.GetXYZ();
  }
  if (sp) {
    for (int k = 0; k < 3; ++k) {
      vals.m_point[k] = sp[k];
      vals.m_vector[k] = sv[k];
    }
    vals.m_radius1 = given_diameter / 2;
    vals.m_angle = given_half_angle / 57.29577951308232;
  }
  int kind = DSFIT_CONE;
  if (DSFit(DSFIT_LEAST_SQUARES, kind, opt, n, 3, pts.get(), hit_vectors ? vecs.get() : nullptr, vals,
            compensate ? radii.data() : nullptr, constraints, nullptr) != 0)
    return 0;
  CPoint3 apex(vals.m_point), axis(vals.m_vector);
  cone_angle = vals.m_angle * 114.59155902616465;
  axial_start = vals.m_startParameter;
  axial_length = vals.m_endParameter - vals.m_startParameter;
  form = vals.m_form;
  max_dev = vals.m_maxDeviation;
  min_dev = vals.m_minDeviation;
  axis.Normalize();
  const int wp = current_workplane();
  out_mm3(apex.GetXYZ(), axis_point.GetXYZ(), wp);
  out_mm3(axis.GetXYZ(), axis_vector.GetXYZ(), wp);
  if (compensate && bf_laser_in_use(program)) {
    // The surface normal of the cone at the hit: radial, tilted against the axis by
    // the half angle (the axis runs from the apex into the cone).
    const CTransform frame(axis_vector, axis_point, 0);
    const int inner = owner->bit(INOUT);
    const double halfAngle = cone_angle / 114.59155902616465;
    rewrite_hit_vectors([&](const CPoint3& p) {
      CPoint3 local = into_frame(frame, p);
      local.z = 0.0;
      const double k = local.Length();
      const double c = std::cos(halfAngle);
      const double l = c != 0.0 ? k / c : 0.0;
      local.z = -std::sqrt(std::max(0.0, l * l - k * k));
      return laser_vector(frame, local, inner);
    });
  }
  return 1;
}

void CVTXbest_fit_cone::get_value(int kind, CPoint3& out) {
  auto along = [&](double t) { return axis_point + axis_vector * (axial_start + t * axial_length); };
  switch (kind) {
    case 7: out = along(0.0); break;
    case 0: case 8: out = along(0.5); break;
    case 9: out = along(1.0); break;
    case 1: out = axis_vector; break;
    case 6: case 18: out = CPoint3(form, max_dev, min_dev); break;
    case 14: out = CPoint3(axial_start, axial_length, 0.0); break;
    case 16: out.x = cone_angle; break;
    case 71: out = axis_point; break;
    default: out = CPoint3(); break;
  }
}

void CVTXbest_fit_cone::transform(const CTransform& t, int workplane) {
  t.go_trans(0, axis_point.GetXYZ(), axis_point.GetXYZ(), workplane);
  t.go_trans(1, axis_vector.GetXYZ(), axis_vector.GetXYZ(), workplane);
}
