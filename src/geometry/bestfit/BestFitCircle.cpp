#include "geometry/bestfit/BestFitCircle.h"

#include <cmath>
#include <cstring>

#include "core/command/CommandFlags.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/helpers/VectorHelpers.h"
#include "geometry/bestfit/BestFitContext.h"
#include "geometry/bestfit/BestFitPlane.h"
#include "geometry/bestfit/BestFitRows.h"
#include "suite/VTXSFit/VTXSFit.h"

CVTXbest_fit_circle::CVTXbest_fit_circle(CVTXpart_program* p, CVTXcommand* o, unsigned pointKind, int centresMode,
                                         int compensationMode, int gauge, int criterion, const double* startVector,
                                         double arcLimit)
    : CVTXbest_fit(p, o, pointKind), arc_limit(arcLimit), gauge_fit(gauge) {
  parameter_count = 3;
  math_type = criterion;
  if (startVector) go_mm3(startVector, start_vector.GetXYZ(), current_workplane());
  if (!owner) return;
  int balls = 1;
  switch (owner->type()) {
    case 202: case 214: case 612: case 648: compensate = probe_compensation(); break;
    case 520: case 560: compensate = 1; break;
    case 521: case 561: compensate = 0; balls = 0; break;
    case 527: return;  // the scan segment fills the hit arrays itself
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
  if (owner->bit(NOCONCENTRICCHECK)) check_coincident = 0;
  load_all(balls);
}

int filtered_circle_fit(double** points, double** vectors, const double* radii, int n, int* used,
                        unsigned char* flags, double* centre, double* radius, double factor, double* maxDev,
                        double* minDev, double* formValue, int startValues, int compensate) {
  BestFitRows p(n, 2), v(n, 2);
  std::vector<double> r(n, 0.0);
  std::vector<unsigned char> scratch(n);
  int previous = -1;
  while (true) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
      if (flags[i]) continue;
      p[m][0] = points[i][0];
      p[m][1] = points[i][1];
      v[m][0] = vectors ? vectors[i][0] : 0.0;
      v[m][1] = vectors ? vectors[i][1] : 0.0;
      r[m] = radii ? radii[i] : 0.0;
      ++m;
    }
    *used = m;
    if (m == previous) return 1;
    if (m < 3) return 0;
    previous = m;
    std::fill(scratch.begin(), scratch.end(), 0);
    CDSFitVals vals;
    vals.m_dimension = 2;
    vals.m_outlierFactor = factor;
    vals.m_rejected = scratch.data();
    CDSFitOptions o;
    o.flags[CDSFitOptions::ALWAYS_13] = o.flags[CDSFitOptions::ALWAYS_16] = 1;
    o.flags[CDSFitOptions::REJECT_OUTLIERS] = 1;
    o.flags[CDSFitOptions::COMPENSATE] = compensate && radii ? 1 : 0;
    if (startValues) {
      vals.m_point[0] = centre[0];
      vals.m_point[1] = centre[1];
      vals.m_radius1 = *radius;
      o.flags[CDSFitOptions::START_VALUES] = 1;
    }
    int kind = DSFIT_CIRCLE;
    const int rc = DSFit(DSFIT_LEAST_SQUARES, kind, o, m, 2, p.get(), vectors ? v.get() : nullptr, vals,
                         compensate ? r.data() : nullptr, nullptr, nullptr);
    vals.m_rejected = nullptr;
    if (rc) return 0;
    centre[0] = vals.m_point[0];
    centre[1] = vals.m_point[1];
    *radius = vals.m_radius1;
    *maxDev = vals.m_maxDeviation;
    *minDev = vals.m_minDeviation;
    *formValue = vals.m_form;
    for (int i = 0, j = 0; i < n; ++i)
      if (!flags[i]) flags[i] = scratch[j++];
  }
}

int CVTXbest_fit_circle::fit(const double* refPoint, const double* refVector, double limit) {
  const int n = hit_count;
  if (!owner || n < 3 || !hit_points) return 0;
  // An unknown criterion has no circle to offer.
  if (math_type < BF_MATH_LEAST_SQUARES || math_type > BF_MATH_FIXED_RADIUS) return 0;
  const int wp = current_workplane();
  const bool reference = refPoint || refVector;
  // Without a reference the rows read the x and y of the loaded records as they are.
  BestFitRows pts = reference ? BestFitRows(n, 2) : BestFitRows(hit_points, n);
  BestFitRows vecs = reference ? BestFitRows(n, 2) : BestFitRows(hit_vectors, n);
  double height = 0.0;
  CTransform frame;
  if (reference) {
    const CPoint3 rv = refVector ? CPoint3(refVector) : CPoint3();
    const CPoint3 rp = refPoint ? CPoint3(refPoint) : CPoint3();
    frame = CTransform(rv, rp, 0);
    for (int i = 0; i < n; ++i) {
      double q[3], t[3];
      out_mm3(hit_points->get_item(i), q, wp);
      frame.go_trans(1, q, t, 0);
      pts[i][0] = t[0];
      pts[i][1] = t[1];
      if (hit_vectors) {
        out_mm3(hit_vectors->get_item(i), q, wp);
        frame.go_trans(1, q, t, 0);
        vecs[i][0] = t[0];
        vecs[i][1] = t[1];
      }
    }
    double t[3];
    frame.go_trans(1, rp.GetXYZ(), t, 0);
    height = t[2];
  } else {
    CVTXbest_fit_plane plane(program, owner, point_kind, 0, nullptr);
    if (plane.fit(nullptr, nullptr, 0.0) || plane.plane_point != CPoint3()) {
      double q[3];
      go_mm3(plane.plane_point.GetXYZ(), q, wp);
      height = q[2];
    } else {
      for (int i = 0; i < n; ++i) height += hit_points->get_item(i)[2] / n;
    }
  }
  if (check_coincident) {
    const double tol = coincidence_tolerance();
    int apart = 0;
    for (int i = 1; i < n && !apart; ++i)
      apart = std::hypot(pts[i][0] - pts[0][0], pts[i][1] - pts[0][1]) > tol;
    if (!apart) return 0;
  }
  std::vector<double> radii(n, 0.0);
  double** vrows = hit_vectors ? vecs.get() : nullptr;
  if (compensate) {
    int inner;
    if (bf_laser_in_use(program) || use_owner_inout) {
      inner = owner->bit(INOUT);
    } else {
      inner = vrows ? IN_OUT(n, 2, pts.get(), vrows, nullptr) == 1 : 0;
      owner->sbit(INOUT, inner);
    }
    fill_radii(inner, radii.data());
  }
  double r = 0.0;
  bf_probe_compensation(program, &r);
  if (owner->feature() == 2 || owner->feature() == 6) {
    CPoint3 own;
    owner->gp(BF_HIT_RADIUS, BF_MEASURED, 13, bf_current_alignment(program), own, wp);
    r = own.x;
  }

  double c2[2] = {0.0, 0.0}, radius = 0.0;
  double fmax = 0.0, fmin = 0.0, fform = 0.0;
  if (filter_on) {
    excluded_flags.assign(n, 0);
    if (limit != 0.0) {
      // Hits farther than the bound from the nominal circle are left out first.
      const CPoint3 nc = owner_value(0, BF_THEORETICAL, 10);
      const double nr = owner_value(6, BF_THEORETICAL, 10).x / 2.0;
      for (int i = 0; i < n; ++i)
        if (std::fabs(std::hypot(pts[i][0] - nc.x, pts[i][1] - nc.y) - nr) > std::fabs(limit)) excluded_flags[i] = 1;
    }
    int used = 0;
    if (!filtered_circle_fit(pts.get(), vrows, radii.data(), n, &used, excluded_flags.data(), c2, &radius,
                             filter_factor, &fmax, &fmin, &fform, 0, compensate))
      return 0;
    excluded_count = n - used;
  }
  auto call = [&](int approximation, const int* constraints, bool startValues, double fixedRadius) {
    CDSFitVals vals;
    vals.m_dimension = 2;
    CDSFitOptions o;
    o.flags[CDSFitOptions::ALWAYS_13] = o.flags[CDSFitOptions::ALWAYS_16] = 1;
    o.flags[CDSFitOptions::COMPENSATE] = compensate ? 1 : 0;
    if (startValues) {
      vals.m_point[0] = c2[0];
      vals.m_point[1] = c2[1];
      vals.m_radius1 = radius;
    }
    if (constraints) vals.m_radius1 = fixedRadius;
    int kind = DSFIT_CIRCLE;
    int cons[10] = {};
    if (constraints) std::memcpy(cons, constraints, sizeof cons);
    if (DSFit(approximation, kind, o, n, 2, pts.get(), vrows, vals, compensate ? radii.data() : nullptr,
              constraints ? cons : nullptr, nullptr) != 0)
      return false;
    c2[0] = vals.m_point[0];
    c2[1] = vals.m_point[1];
    radius = vals.m_radius1;
    fmax = vals.m_maxDeviation;
    fmin = vals.m_minDeviation;
    fform = vals.m_form;
    return true;
  };
  switch (math_type) {
    case BF_MATH_LEAST_SQUARES:
      if (!filter_on && !call(DSFIT_LEAST_SQUARES, nullptr, false, 0.0)) return 0;
      break;
    case BF_MATH_MIN_SEPARATION:
      if (!call(DSFIT_MIN_SEPARATION, nullptr, false, 0.0)) return 0;
      break;
    case BF_MATH_MAX_INSCRIBED:
      // The largest empty circle of the points themselves; compensation follows below.
      if (reference_circle(pts.get(), n, BF_MATH_MAX_INSCRIBED, c2, &radius) != 1 || !std::isfinite(radius)) {
        if (!reference) bf_show_no_inscribed_circle(program);
        return 0;
      }
      break;
    case BF_MATH_MIN_CIRCUMSCRIBED:
      if (!call(DSFIT_MIN_CIRCUMSCRIBED, nullptr, true, 0.0)) return 0;
      break;
    case BF_MATH_FIXED_RADIUS: {
      CVTXcommand* source = owner_is_hit() ? bf_current_feature(program) : owner;
      double fixed = 0.0;
      if (source) {
        CPoint3 d;
        source->gp(6, BF_THEORETICAL, 11, bf_current_alignment(program), d, wp);
        fixed = d.x / 2.0;
      }
      const int constraints[10] = {0, 0, 1};
      if (!call(DSFIT_LEAST_SQUARES, constraints, false, fixed)) return 0;
      break;
    }
  }
  max_dev = fmax;
  min_dev = fmin;
  form = fform;
  // Result in the workplane frame.
  if (reference) {
    double local[3] = {c2[0], c2[1], height}, part[3];
    frame.out_trans(1, local, part, 0);
    go_mm3(part, centre.GetXYZ(), wp);
    const double none[3] = {0.0, 0.0, 0.0};
    go_mm3(refVector ? refVector : none, vector.GetXYZ(), wp);
  } else {
    centre = CPoint3(c2[0], c2[1], height);
    vector = CPoint3(0, 0, 1);
  }
  diameter = 2.0 * radius;
  evaluate_arc();
  if (compensate && bf_laser_in_use(program)) {
    // The line sensor saw the surface itself: its side comes from the owner, and each
    // hit's vector becomes radial in the circle's plane.
    CPoint3 c, v;
    out_mm3(centre.GetXYZ(), c.GetXYZ(), wp);
    out_mm3(vector.GetXYZ(), v.GetXYZ(), wp);
    const CTransform level(v, c, 0);
    const int inner = owner->bit(INOUT);
    if (math_type == BF_MATH_MAX_INSCRIBED) diameter += inner ? 2.0 * r : -2.0 * r;
    if (adjust_hit_vectors)
      rewrite_hit_vectors([&](const CPoint3& p) {
        CPoint3 local = into_frame(level, p);
        local.z = 0.0;
        return laser_vector(level, local, inner);
      });
  } else if (compensate && math_type == BF_MATH_MAX_INSCRIBED) {
    // The inscribed circle went through the ball centres: the last hit's vector
    // tells the side of the material.
    CTransform t(vector, centre, 0);
    double p[3], v[3];
    const double* hp = hit_points->get_item(n - 1);
    const double* hv = hit_vectors ? hit_vectors->get_item(n - 1) : nullptr;
    t.go_trans(0, hp, p, 0);
    p[2] = 0.0;
    if (hv) {
      t.go_trans(1, hv, v, 0);
    } else {
      v[0] = v[1] = v[2] = 0.0;
    }
    v[2] = 0.0;
    if (p[0] * v[0] + p[1] * v[1] >= 0.00001 * bf_units_factor(program)) {
      diameter -= 2.0 * r;
      owner->sbit(INOUT, 0);
    } else {
      diameter += 2.0 * r;
      owner->sbit(INOUT, 1);
    }
  }
  if (bf_2d_line_flag(program)) centre.z = 0.0;
  if (use_start_values) {
    double c = start_vector * vector;
    const double l = start_vector.Length() * vector.Length();
    c = l > 0.0 ? c / l : 1.0;
    c = c < -1.0 ? -1.0 : (c > 1.0 ? 1.0 : c);
    if (std::acos(c) > 1.5707963267948966) vector = -vector;
  }
  out_mm3(centre.GetXYZ(), centre.GetXYZ(), wp);
  out_mm3(vector.GetXYZ(), vector.GetXYZ(), wp);
  if (gauge_fit) refine_by_contacts();
  return 1;
}

void CVTXbest_fit_circle::get_value(int kind, CPoint3& out) {
  switch (kind) {
    case 0: case 7: case 8: case 9: out = centre; break;
    case 1: out = vector; break;
    case 6: out = CPoint3(diameter, diameter + 2 * max_dev, diameter + 2 * min_dev); break;
    case 16:
      if (std::fabs(arc_start + 99.9) < 0.01 && std::fabs(arc_end + 99.9) < 0.01) arc_start = arc_end = 0.0;
      out = CPoint3(arc_start, arc_end, 0.0);
      break;
    case 18: out = CPoint3(form, max_dev, min_dev); break;
    default: out = CPoint3(); break;
  }
}

void CVTXbest_fit_circle::transform(const CTransform& t, int workplane) {
  t.go_trans(0, centre.GetXYZ(), centre.GetXYZ(), workplane);
  t.go_trans(1, vector.GetXYZ(), vector.GetXYZ(), workplane);
}

int CVTXbest_fit_circle::get_excluded_flags(unsigned char** out) const {
  *out = new unsigned char[hit_count > 0 ? hit_count : 1]();
  for (int i = 0; i < hit_count && i < static_cast<int>(excluded_flags.size()); ++i) (*out)[i] = excluded_flags[i];
  return hit_count;
}
