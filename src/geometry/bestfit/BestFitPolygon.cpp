#include "geometry/bestfit/BestFitPolygon.h"

#include <cmath>
#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/helpers/VectorHelpers.h"
#include "geometry/bestfit/BestFitContext.h"
#include "geometry/bestfit/BestFitRows.h"
#include "suite/VTXSFit/VTXSFit.h"

CVTXbest_fit_polygon::CVTXbest_fit_polygon(CVTXpart_program* p, CVTXcommand* o, unsigned pointKind, int comp,
                                           const double* startVector, const double* givenDirection,
                                           const double* startPoint)
    : CVTXbest_fit(p, o, pointKind) {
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

CVTXbest_fit_polygon::~CVTXbest_fit_polygon() { delete[] given_direction; }

int CVTXbest_fit_polygon::fit_polygon(const double*, const double*) {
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
  opt.flags[CDSFitOptions::COMPENSATE] = use_hit_vectors && hit_vectors && compensate ? 1 : 0;
  CDSFitVals vals;
  vals.m_dimension = 2;
  vals.m_sides = side_count;
  vals.m_sideArray = side_indices;
  int kind = DSFIT_POLYGON;
  if (DSFit(DSFIT_LEAST_SQUARES, kind, opt, n, 2, pts.get(), hit_vectors ? vecs.get() : nullptr, vals,
            compensate ? radii.data() : nullptr, nullptr, nullptr) != 0)
    return 0;
  CPoint3 c(vals.m_point[0], vals.m_point[1], meanZ), normal(0, 0, 1);
  CPoint3 v(std::cos(vals.m_angle), std::sin(vals.m_angle), 0.0);
  poly_size = 2 * vals.m_radius1;
  form = vals.m_form;
  max_dev = vals.m_maxDeviation;
  min_dev = vals.m_minDeviation;
  if (use_start_values) {
    double d = normal * start_vector;
    d = d < -1 ? -1 : (d > 1 ? 1 : d);
    if (std::acos(d) > 1.5707963267948966) normal = -normal;
  }
  if (given_direction && v * CPoint3(given_direction) < 0.0) v = -v;
  const int wp = current_workplane();
  out_mm3(c.GetXYZ(), poly_center.GetXYZ(), wp);
  out_mm3(normal.GetXYZ(), poly_normal.GetXYZ(), wp);
  out_mm3(v.GetXYZ(), poly_vector.GetXYZ(), wp);
  if (bf_2d_line_flag(program)) poly_center.z = 0.0;
  return 1;
}

void CVTXbest_fit_polygon::get_value(int kind, CPoint3& out) {
  switch (kind) {
    case 0: out = poly_center; break;
    case 1: out = poly_normal; break;
    case 29: out = poly_vector; break;
    case 6: out = CPoint3(poly_size, poly_size, poly_size); break;
    case 18: out = CPoint3(form, max_dev, min_dev); break;
    default: out = CPoint3(); break;
  }
}

void CVTXbest_fit_polygon::transform(const CTransform& t, int workplane) {
  t.go_trans(0, poly_center.GetXYZ(), poly_center.GetXYZ(), workplane);
  t.go_trans(1, poly_normal.GetXYZ(), poly_normal.GetXYZ(), workplane);
  t.go_trans(1, poly_vector.GetXYZ(), poly_vector.GetXYZ(), workplane);
}
