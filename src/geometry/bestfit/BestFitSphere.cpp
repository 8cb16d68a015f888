#include "geometry/bestfit/BestFitSphere.h"

#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/helpers/VectorHelpers.h"
#include "geometry/bestfit/BestFitContext.h"
#include "geometry/bestfit/BestFitRows.h"
#include "suite/VTXSFit/VTXSFit.h"

CVTXbest_fit_sphere::CVTXbest_fit_sphere(CVTXpart_program* p, CVTXcommand* o, unsigned pointKind, int centresMode,
                                         int compensationMode)
    : CVTXbest_fit(p, o, pointKind) {
  parameter_count = 1;
  if (!owner) return;
  int balls = 1;
  switch (owner->type()) {
    case 203: compensate = probe_compensation(); break;
    case 530: compensate = 1; break;
    case 531: compensate = 0; balls = 0; break;
    default:
      if (owner_is_hit()) {
        compensate = 1;
      } else if (owner_non_contact()) {
        compensate = 0;
        balls = 0;
      }
  }
  if (centresMode == 0 || centresMode == 1) balls = centresMode;
  if (compensationMode == 0 || compensationMode == 1) {
    compensate = compensationMode;
    if (compensationMode == 0 && pointKind == BF_THEORETICAL) balls = 0;
  }
  load_all(balls);
}

int CVTXbest_fit_sphere::fit(const double*, const double*, double) {
  const int n = hit_count;
  if (!owner || n < 4 || !hit_points) return 0;
  CPoint3 v(0, 0, 1);
  BestFitRows pts(hit_points, n), vecs(hit_vectors, n);
  std::vector<double> radii(compensate ? n : 0, 0.0);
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
  opt.flags[CDSFitOptions::COMPENSATE] = hit_vectors && compensate ? 1 : 0;
  opt.flags[CDSFitOptions::ALWAYS_13] = opt.flags[CDSFitOptions::ALWAYS_16] = 1;
  CDSFitVals vals;
  vals.m_dimension = 3;
  int kind = DSFIT_SPHERE;
  if (DSFit(math_type == 0 ? DSFIT_LEAST_SQUARES : DSFIT_MIN_SEPARATION, kind, opt, n, 3, pts.get(),
            hit_vectors ? vecs.get() : nullptr, vals, compensate ? radii.data() : nullptr, nullptr, nullptr) != 0)
    return 0;
  diameter = 2.0 * vals.m_radius1;
  max_dev = vals.m_maxDeviation;
  min_dev = vals.m_minDeviation;
  form = vals.m_form;
  const int wp = current_workplane();
  out_mm3(vals.m_point, centre.GetXYZ(), wp);
  out_mm3(v.GetXYZ(), vector.GetXYZ(), wp);
  if (compensate && bf_laser_in_use(program)) {
    const CTransform frame(vector, centre, 0);
    const int inner = owner->bit(INOUT);
    rewrite_hit_vectors([&](const CPoint3& p) { return laser_vector(frame, into_frame(frame, p), inner); });
  }
  return 1;
}

void CVTXbest_fit_sphere::get_value(int kind, CPoint3& out) {
  switch (kind) {
    case 0: case 7: case 8: case 9: out = centre; break;
    case 1: out = vector; break;
    case 6: out = CPoint3(diameter, diameter + 2 * max_dev, diameter + 2 * min_dev); break;
    case 18: out = CPoint3(form, max_dev, min_dev); break;
    default: out = CPoint3(); break;
  }
}

void CVTXbest_fit_sphere::transform(const CTransform& t, int workplane) {
  t.go_trans(0, centre.GetXYZ(), centre.GetXYZ(), workplane);
  t.go_trans(1, vector.GetXYZ(), vector.GetXYZ(), workplane);
}
