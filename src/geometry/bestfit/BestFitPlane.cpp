#include "geometry/bestfit/BestFitPlane.h"

#include <cmath>
#include <cstring>

#include "core/command/CommandFlags.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/helpers/VectorHelpers.h"
#include "geometry/bestfit/BestFitContext.h"
#include "geometry/bestfit/BestFitRows.h"
#include "geometry/numeric/element_fit.h"
#include "suite/VTXSFit/VTXSFit.h"

CVTXbest_fit_plane::CVTXbest_fit_plane(CVTXpart_program* p, CVTXcommand* o, unsigned pointKind, int mode,
                                       const double* startVector)
    : CVTXbest_fit(p, o, pointKind) {
  double r = 0.0;
  bf_probe_compensation(program, &r);
  radius_vector = CPoint3(r, r, r);
  if (startVector) go_mm3(startVector, start_vector.GetXYZ(), current_workplane());
  if (!owner) return;
  if (owner->bit(NOCONCENTRICCHECK)) check_coincident = 0;
  int balls = 1;
  switch (owner->type()) {
    case 207: case 617: case 647:
      compensate = probe_compensation();
      break;
    case 570: {
      compensate = 1;
      CPoint3 v;
      owner->gp(BF_HIT_RADIUS, BF_MEASURED, 13, nullptr, v, 0);
      radius_vector = CPoint3(v.x, v.x, v.x);
      break;
    }
    case 571: case 579:
      compensate = 0;
      balls = 0;
      break;
    default:
      if (owner_is_hit()) {
        compensate = 1;
      } else if (owner_non_contact()) {
        compensate = 0;
        balls = 0;
      } else {
        compensate = 0;
      }
  }
  if (mode == 0 || mode == 1) {
    compensate = mode;
    balls = mode == 1 && balls;
  }
  // The radii serve only compensation.
  load_all(balls, -1, compensate);
}

int CVTXbest_fit_plane::fit(const double* point, const double* vector, double) {
  const int n = hit_count;
  if (!owner || n < 3 || !hit_points) return 0;
  BestFitRows pts(hit_points, n), vecs(hit_vectors, n);
  // The hit vectors' sums give the start normal here and their spread at the end.
  double mean[3] = {0, 0, 0}, vectorSums[3] = {0, 0, 0}, vectorSquares[3] = {0, 0, 0};
  const double tol = coincidence_tolerance();
  const double* first = hit_points->get_item(0);
  int apart = 0;
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < 3; ++k) {
      vectorSums[k] += vecs[i][k];
      vectorSquares[k] += vecs[i][k] * vecs[i][k];
    }
    if (apart) continue;
    const double* hp = pts[i];
    const double d[3] = {hp[0] - first[0], hp[1] - first[1], hp[2] - first[2]};
    if (std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) > tol) apart = 1;
  }
  for (int k = 0; k < 3; ++k) mean[k] = vectorSums[k];
  normalize(mean);
  if (!apart && check_coincident) return 0;
  std::vector<double> radii(compensate ? n : 0);
  if (compensate) fill_radii(0, radii.data());
  const int wp = current_workplane();
  const int laser = compensate && bf_laser_in_use(program);
  if (laser && !bf_position_read_blocked(program)) {
    // Start values for the line sensor: the mean hit, and the nominal side in a
    // complete alignment, else the side the probe looked from.
    use_start_values = 1;
    CPoint3 centroid;
    for (int i = 0; i < n; ++i) centroid += CPoint3(pts[i]) / n;
    start_point = centroid;
    CVTXcommand* alignment = bf_current_alignment(program);
    int ref = 0;
    CPoint3 sv;
    if (alignment && alignment->check_align(ref)) {
      owner->gp(BF_HIT_VECTOR, BF_THEORETICAL, 13, alignment, sv, wp);
    } else {
      CPoint3 probe = bf_probe_position(program), centroidPart;
      if (alignment) alignment->aaforw(0, 0, probe.GetXYZ(), probe.GetXYZ(), 0, nullptr);
      out_mm3(centroid.GetXYZ(), centroidPart.GetXYZ(), wp);
      sv = probe - centroidPart;
    }
    go_mm3(sv.GetXYZ(), start_vector.GetXYZ(), wp);
  }

  CDSFitOptions opt;
  opt.flags[CDSFitOptions::COMPENSATE] = compensate && hit_vectors ? 1 : 0;
  opt.flags[CDSFitOptions::ALWAYS_13] = opt.flags[CDSFitOptions::ALWAYS_16] = 1;
  CPoint3 newPoint, newNormal;
  double fmax = max_dev, fmin = min_dev, fform = form;
  if (point && vector) {
    // A plane that contains the direction: the line of the hits projected onto the
    // reference plane, and the normal across it.
    pts.Detach();  // the hits are projected in place
    CTransform t(CPoint3(vector), CPoint3(point), 0);
    for (int i = 0; i < n; ++i) {
      double q[3];
      t.go_trans(0, pts[i], q, 0);
      q[2] = 0.0;
      t.out_trans(0, q, pts[i], 0);
    }
    double line[7] = {};
    if (fit_element(4, n, pts.get(), nullptr, 3, line, nullptr, nullptr, nullptr, -1.0, 0.0, 0, 0, 0) != 0) return 0;
    newPoint = CPoint3(line);
    newNormal = CPoint3(line + 3).UnitCross(CPoint3(vector));
  } else {
    int constraints[10] = {};
    auto start = [&](CDSFitVals& vals) {
      vals.m_dimension = 3;
      const double* v = use_start_values ? start_vector.GetXYZ() : mean;
      for (int k = 0; k < 3; ++k) vals.m_vector[k] = v[k];
      constraints[0] = use_start_values ? -1 : 0;
      if (vector) {
        for (int k = 0; k < 3; ++k) vals.m_vector[k] = vector[k];
        constraints[0] = 1;
      }
    };
    if (!filter_on) {
      CDSFitVals vals;
      start(vals);
      int kind = DSFIT_PLANE;
      if (DSFit(DSFIT_LEAST_SQUARES, kind, opt, n, 3, pts.get(), hit_vectors ? vecs.get() : nullptr, vals,
                compensate ? radii.data() : nullptr, constraints, nullptr) != 0)
        return 0;
      newPoint = CPoint3(vals.m_point);
      newNormal = CPoint3(vals.m_vector);
      fmax = vals.m_maxDeviation;
      fmin = vals.m_minDeviation;
      fform = vals.m_form;
    } else {
      // Outlier loop: refit without the hits the library rejects until it rejects none.
      excluded_flags.assign(n, 0);
      BestFitRows usePts(n, 3), useVecs(n, 3);
      std::vector<double> useRadii(n);
      std::vector<unsigned char> scratch(n);
      int used = 0, previous = -1, rc = 0;
      while (true) {
        used = 0;
        for (int i = 0; i < n; ++i) {
          if (excluded_flags[i]) continue;
          std::memcpy(usePts[used], pts[i], 3 * sizeof(double));
          std::memcpy(useVecs[used], vecs[i], 3 * sizeof(double));
          useRadii[used] = compensate ? radii[i] : 0.0;
          ++used;
        }
        if (used == previous) break;
        if (used < 3) {
          rc = -3;
          break;
        }
        previous = used;
        std::fill(scratch.begin(), scratch.end(), 0);
        CDSFitVals vals;
        start(vals);
        if (use_start_values) {
          for (int k = 0; k < 3; ++k) vals.m_point[k] = start_point.GetXYZ()[k];
          constraints[1] = -1;
        }
        vals.m_outlierFactor = filter_factor;
        vals.m_rejected = scratch.data();
        CDSFitOptions o = opt;
        o.flags[CDSFitOptions::START_VALUES] = use_start_values ? 1 : 0;
        o.flags[CDSFitOptions::REJECT_OUTLIERS] = 1;
        int kind = DSFIT_PLANE;
        rc = DSFit(DSFIT_LEAST_SQUARES, kind, o, used, 3, usePts.get(), hit_vectors ? useVecs.get() : nullptr, vals,
                   compensate ? useRadii.data() : nullptr, constraints, nullptr);
        vals.m_rejected = nullptr;
        if (rc) break;
        newPoint = CPoint3(vals.m_point);
        newNormal = CPoint3(vals.m_vector);
        fmax = vals.m_maxDeviation;
        fmin = vals.m_minDeviation;
        fform = vals.m_form;
        for (int i = 0, j = 0; i < n; ++i)
          if (!excluded_flags[i]) excluded_flags[i] = scratch[j++];
      }
      if (rc) return 0;
      excluded_count = n - used;
    }
  }
  newNormal.Normalize();
  int result = 1;
  if (compensate) {
    if (point && vector) {
      // The line sensor's reference is the fitted normal itself: no turn.
      const double* last = hit_vectors ? hit_vectors->get_item(n - 1) : nullptr;
      if (!laser && last && newNormal * CPoint3(last) < 0.0) newNormal = -newNormal;
      newPoint -= newNormal * radius_vector.x;
    }
    if (laser) {
      CPoint3 normal;
      out_mm3(newNormal.GetXYZ(), normal.GetXYZ(), wp);
      rewrite_hit_vectors([&](const CPoint3&) { return normal; });
    }
  } else if (!point && !vector) {
    // An uncompensated free plane turns to its nominal side; a measured one at right
    // angles to its nominal fails (its result is still kept).
    const CPoint3 theo = owner_value(BF_HIT_VECTOR, BF_THEORETICAL, 10);
    const double d = theo * newNormal;
    if (d < 0.0) newNormal = -newNormal;
    if (point_kind == BF_MEASURED && std::fabs(d) < 0.0174524 && check_coincident) result = 0;
  }
  out_mm3(newPoint.GetXYZ(), plane_point.GetXYZ(), wp);
  out_mm3(newNormal.GetXYZ(), plane_vector.GetXYZ(), wp);
  max_dev = fmax;
  min_dev = fmin;
  form = fform;
  // Spread of the hit vectors.
  double sum = 0.0;
  for (int k = 0; k < 3; ++k) {
    const double m = vectorSums[k] / n, v = (vectorSquares[k] - n * m * m) / n;
    const double sd = v > 0.0 ? std::sqrt(v) : v;
    sum += sd * sd;
  }
  vector_spread = sum > 0.0 ? std::sqrt(sum) : 0.0;
  return result;
}

void CVTXbest_fit_plane::get_value(int kind, CPoint3& out) {
  switch (kind) {
    case 0: case 7: case 8: case 9: out = plane_point; break;
    case 1: out = plane_vector; break;
    case 18: out = CPoint3(form, max_dev, min_dev); break;
    default: out = CPoint3(); break;
  }
}

void CVTXbest_fit_plane::transform(const CTransform& t, int workplane) {
  t.go_trans(0, plane_point.GetXYZ(), plane_point.GetXYZ(), workplane);
  t.go_trans(1, plane_vector.GetXYZ(), plane_vector.GetXYZ(), workplane);
}

int CVTXbest_fit_plane::get_excluded_flags(unsigned char** out) const {
  *out = new unsigned char[hit_count > 0 ? hit_count : 1]();
  for (int i = 0; i < hit_count && i < static_cast<int>(excluded_flags.size()); ++i) (*out)[i] = excluded_flags[i];
  return hit_count;
}
