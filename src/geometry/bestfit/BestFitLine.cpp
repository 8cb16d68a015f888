#include "geometry/bestfit/BestFitLine.h"

#include <cmath>
#include <cstring>

#include "core/command/CommandFlags.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/helpers/VectorHelpers.h"
#include "geometry/bestfit/BestFitContext.h"
#include "geometry/bestfit/BestFitRows.h"
#include "suite/VTXSFit/VTXSFit.h"

CVTXbest_fit_line::CVTXbest_fit_line(CVTXpart_program* p, CVTXcommand* o, unsigned pointKind,
                                     const double* startVector, int workplane)
    : CVTXbest_fit(p, o, pointKind), line_workplane(workplane < 0 ? bf_current_workplane(p) : workplane) {
  parameter_count = 4;
  double r = 0.0;
  bf_probe_compensation(program, &r);
  radius_vector = CPoint3(r, r, r);
  if (startVector) go_mm3(startVector, start_vector.GetXYZ(), line_workplane);
  if (!owner) return;
  if (owner->bit(NOCONCENTRICCHECK)) check_coincident = 0;
  int balls = 1;
  auto ownRadius = [&] {
    CPoint3 v;
    owner->gp(BF_HIT_RADIUS, BF_MEASURED, 13, nullptr, v, 0);
    radius_vector = CPoint3(v.x, v.x, v.x);
  };
  switch (owner->type()) {
    case 204: case 646: compensate = probe_compensation(); break;
    case 539: ownRadius(); return;  // the scan segment supplies its hits
    case 540: compensate = 1; ownRadius(); break;
    case 541: compensate = 0; balls = 0; break;
    default:
      if (owner_non_contact()) {
        compensate = 0;
        balls = 0;
      } else {
        compensate = owner_is_hit() ? 1 : 0;
      }
  }
  load_all(balls, line_workplane);
}

int CVTXbest_fit_line::three_d() const {
  return (!owner || owner->bit(LINE_3D)) && !bf_2d_line_flag(program);
}

CVTXcommand* CVTXbest_fit_line::first_block_hit() const {
  if (!owner || !(owner->is_measured_feature_command(0, 0) || owner->is_hit())) return nullptr;
  for (CVTXcommand* c = owner; c && c->type() != 213; c = c->GetNext())
    if (c->is_hit()) return c;
  return nullptr;
}

CPoint3 CVTXbest_fit_line::laser_reference(const double* firstHit, const CPoint3& lastVector) const {
  CVTXcommand* alignment = bf_current_alignment(program);
  CVTXcommand* hit = first_block_hit();
  int ref = 0;
  CPoint3 v;  // part coordinates
  if (alignment && alignment->check_align(ref)) {
    if (!hit) return lastVector;
    hit->gp(BF_HIT_VECTOR, BF_THEORETICAL, 13, alignment, v, line_workplane);
  } else if (!bf_position_read_blocked(program)) {
    CPoint3 probe = bf_probe_position(program), first;
    if (alignment) alignment->aaforw(0, 0, probe.GetXYZ(), probe.GetXYZ(), 0, nullptr);
    out_mm3(firstHit, first.GetXYZ(), line_workplane);
    v = probe - first;
    v.Normalize();
  } else if (hit) {
    hit->gp(BF_HIT_VECTOR, BF_MEASURED, 13, alignment, v, line_workplane);
  } else {
    owner->gp(19, BF_MEASURED, 13, alignment, v, line_workplane);
  }
  CPoint3 w;
  go_mm3(v.GetXYZ(), w.GetXYZ(), line_workplane);
  return w;
}

int CVTXbest_fit_line::fit(const double* point, const double* vector, double bound) {
  const int n = hit_count;
  if (!owner || n < 2 || !hit_points) return 0;
  const int dim = three_d() ? 3 : 2;
  int kind = dim == 3 ? DSFIT_LINE_3D : DSFIT_LINE_2D;
  BestFitRows pts(hit_points, n), vecs(hit_vectors, n);
  std::vector<double> radii(n, 0.0);
  CPoint3 reference(vecs[n - 1]);
  CPoint3 chord = CPoint3(pts[n - 1]) - CPoint3(pts[0]);
  chord.Normalize();
  if (check_coincident) {
    int apart = 0;
    for (int i = 1; i < n && !apart; ++i) apart = (CPoint3(pts[i]) - CPoint3(pts[0])).Length() > coincidence_tolerance();
    if (!apart) return 0;
  }
  if (compensate) fill_radii(0, radii.data());
  const int laser = compensate && bf_laser_in_use(program);
  if (laser) reference = laser_reference(pts[0], reference);
  CDSFitOptions opt;
  opt.flags[CDSFitOptions::ALWAYS_13] = opt.flags[CDSFitOptions::ALWAYS_16] = 1;
  CPoint3 start, dir;
  double length = 0.0, fmax = 0.0, fmin = 0.0, fform = 0.0;
  auto take = [&](const CDSFitVals& vals) {
    dir = CPoint3(vals.m_vector);
    start = CPoint3(vals.m_point) + dir * vals.m_startParameter;
    length = std::fabs(vals.m_endParameter - vals.m_startParameter);
    fmax = vals.m_maxDeviation;
    fmin = vals.m_minDeviation;
    fform = vals.m_form;
    reference = CPoint3(vals.m_referenceVector);
  };
  const bool pair = point && vector;
  if (!pair && filter_on) {
    // Filtered fit with the nominal line as the pre-filter.
    const CPoint3 M = owner_value(8, BF_THEORETICAL, 10), D = owner_value(1, BF_THEORETICAL, 10);
    const double L = owner_value(14, BF_THEORETICAL, 10).x;
    excluded_flags.assign(n, 0);
    if (bound != 0.0) {
      const CPoint3 a = M - D * (L / 2), b = M + D * (L / 2);
      CPoint3 ab = b - a;
      const double len = ab.Length();
      for (int i = 0; i < n; ++i) {
        CPoint3 q(pts[i]);
        q.z = a.z;
        const CPoint3 aq = q - a;
        const double dist = len > 0.0 ? ab.Cross(aq).Length() / len : aq.Length();
        if (!excluded_flags[i] && dist > bound) excluded_flags[i] = 1;
      }
    }
    BestFitRows usePts(n, 3), useVecs(n, 3);
    std::vector<double> useRadii(n);
    std::vector<unsigned char> scratch(n);
    int used = 0, previous = -1, rc = 0;
    bool stored = false;
    while (true) {
      used = 0;
      for (int i = 0; i < n; ++i) {
        if (excluded_flags[i]) continue;
        std::memcpy(usePts[used], pts[i], 3 * sizeof(double));
        std::memcpy(useVecs[used], vecs[i], 3 * sizeof(double));
        useRadii[used] = radii[i];
        ++used;
      }
      if (used == previous) break;
      if (used < 2) {
        rc = -3;
        break;
      }
      previous = used;
      std::fill(scratch.begin(), scratch.end(), 0);
      CDSFitVals vals;
      vals.m_dimension = dim;
      vals.m_outlierFactor = filter_factor;
      vals.m_rejected = scratch.data();
      for (int k = 0; k < 3; ++k) vals.m_referenceVector[k] = reference.GetXYZ()[k];
      int constraints[10] = {};
      CDSFitOptions o = opt;
      o.flags[CDSFitOptions::REJECT_OUTLIERS] = 1;
      if (use_start_values) {
        o.flags[CDSFitOptions::START_VALUES] = 1;
        for (int k = 0; k < 3; ++k) vals.m_vector[k] = start_vector.GetXYZ()[k];
        constraints[0] = -1;
      }
      rc = DSFit(DSFIT_LEAST_SQUARES, kind, o, used, dim, usePts.get(), hit_vectors ? useVecs.get() : nullptr, vals,
                 compensate ? useRadii.data() : nullptr, constraints, nullptr);
      vals.m_rejected = nullptr;
      if (rc) break;
      take(vals);
      stored = true;
      for (int i = 0, j = 0; i < n; ++i)
        if (!excluded_flags[i]) excluded_flags[i] = scratch[j++];
    }
    if (rc || !stored) return 0;
    excluded_count = n - used;
  } else {
    if (pair) {
      pts.Detach();  // the hits are projected in place
      CTransform t{CPoint3(vector), CPoint3(point), 0};
      for (int i = 0; i < n; ++i) {
        double q[3];
        t.go_trans(0, pts[i], q, 0);
        q[2] = 0.0;
        t.out_trans(0, q, pts[i], 0);
      }
    }
    CDSFitVals vals;
    vals.m_dimension = dim;
    for (int k = 0; k < 3; ++k) vals.m_referenceVector[k] = reference.GetXYZ()[k];
    opt.flags[CDSFitOptions::COMPENSATE] = compensate && hit_vectors ? 1 : 0;
    int constraints[10] = {};
    if (vector && !pair) {
      constraints[0] = 1;
      for (int k = 0; k < 3; ++k) vals.m_vector[k] = vector[k];
    }
    if (DSFit(DSFIT_LEAST_SQUARES, kind, opt, n, dim, pts.get(), hit_vectors ? vecs.get() : nullptr, vals,
              compensate ? radii.data() : nullptr, pair ? nullptr : constraints, nullptr) != 0)
      return 0;
    take(vals);
  }
  dir.Normalize();
  if (laser) {
    CPoint3 v;
    out_mm3(reference.GetXYZ(), v.GetXYZ(), line_workplane);
    rewrite_hit_vectors([&](const CPoint3&) { return v; });
  }
  if (bf_2d_line_flag(program)) {
    start.z = 0.0;
    const CPoint3 old = dir;
    const double axis[3] = {0.0, 0.0, 1.0};
    square_up(nullptr, dir.GetXYZ(), axis);
    const double d = old * dir;
    if (d > 0.0 && d < 1.0) length *= d;
  } else if (owner && !owner->bit(LINE_3D)) {
    double z = 0.0;
    int used = 0;
    for (int i = 0; i < n; ++i)
      if (excluded_flags.empty() || !filter_on || !excluded_flags[i]) {
        z += pts[i][2];
        ++used;
      }
    if (used) start.z = z / used;
  }
  // Direction sense: the start vector, the nominal of a measured line in a complete
  // alignment, else from the first hit to the last.
  CPoint3 sense = chord;
  CVTXcommand* alignment = bf_current_alignment(program);
  int ref = 0;
  if (use_start_values) {
    sense = start_vector;
  } else if (point_kind == BF_MEASURED && alignment && alignment->check_align(ref) && !owner_is_hit()) {
    sense = owner_value(1, BF_THEORETICAL, 10);
  }
  if (dir * sense < 0.0) {
    start += dir * length;
    dir = -dir;
  }
  out_mm3(start.GetXYZ(), line_start.GetXYZ(), line_workplane);
  out_mm3(dir.GetXYZ(), line_vector.GetXYZ(), line_workplane);
  line_length = length;
  max_dev = fmax;
  min_dev = fmin;
  form = fform;
  return 1;
}

void CVTXbest_fit_line::get_value(int kind, CPoint3& out) {
  switch (kind) {
    case 0: case 8: out = line_start + line_vector * (line_length / 2); break;
    case 7: out = line_start; break;
    case 9: out = line_start + line_vector * line_length; break;
    case 1: out = line_vector; break;
    case 14: out.x = line_length; break;  // the other two are left as they were
    case 18: out = CPoint3(form, max_dev, min_dev); break;
    default: out = CPoint3(); break;
  }
}

void CVTXbest_fit_line::transform(const CTransform& t, int workplane) {
  t.go_trans(0, line_start.GetXYZ(), line_start.GetXYZ(), workplane);
  t.go_trans(1, line_vector.GetXYZ(), line_vector.GetXYZ(), workplane);
}

int CVTXbest_fit_line::get_excluded_flags(unsigned char** out) const {
  *out = new unsigned char[hit_count > 0 ? hit_count : 1]();
  for (int i = 0; i < hit_count && i < static_cast<int>(excluded_flags.size()); ++i) (*out)[i] = excluded_flags[i];
  return hit_count;
}
