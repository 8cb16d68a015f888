#include "geometry/bestfit/BestFit.h"

#include <cmath>

#include "core/command/CommandFlags.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/files/ReadHitList.h"
#include "geometry/bestfit/BestFitContext.h"

namespace {

// Arc windows (low, high in degrees) by quadrant code; bits 0..3 stand for the
// quadrants 0..90, 90..180, -180..-90 and -90..0.
constexpr double kQuadrantRanges[16][2] = {
    {0, 0},     {0, 90},  {90, 180},  {0, 180},    {180, 270},  {0, 360},   {90, 270},  {0, 270},
    {270, 360}, {-90, 90}, {0, 360},   {-90, 180}, {180, 360}, {-180, 90}, {90, 360}, {0, 360},
};

}  // namespace

CVTXbest_fit::CVTXbest_fit(CVTXpart_program* p, CVTXcommand* o, unsigned pointKind)
    : program(p), point_kind(pointKind), owner(o) {
  for (int i = 0; i < 16; ++i) {
    quadrant_ranges[i][0] = kQuadrantRanges[i][0];
    quadrant_ranges[i][1] = kQuadrantRanges[i][1];
  }
}

CVTXbest_fit::~CVTXbest_fit() {
  if (owns_points) delete hit_points;
  if (owns_vectors) delete hit_vectors;
  if (owns_radii) delete hit_radii;
  hit_points = hit_vectors = hit_radii = nullptr;
}

int CVTXbest_fit::fit(const double*, const double*, double) { return 0; }

void CVTXbest_fit::get_value(int, CPoint3&) {}

void CVTXbest_fit::transform(const CTransform&, int) {}

int CVTXbest_fit::current_workplane() const { return bf_current_workplane(program); }

int CVTXbest_fit::load_hits(int k, unsigned m, int w) {
  CVTXcommand* c = owner;
  while (c && !c->feature() && !c->is_hit()) c = c->GetNext();
  if (!c) return 0;
  if (w < 0) w = current_workplane();
  CVTXGenArray* array = nullptr;
  int count = 0;
  if (c->feature()) {
    c->get_points(k, static_cast<int>(m), 10, bf_current_alignment(program), &count, array, w);
  } else {
    read_hit_list(c, k, static_cast<int>(m), 10, bf_current_alignment(program), &count, array, w);
  }
  if (!array) return 0;
  if (count < 0 || count > array->GetSize() || array->GetElementSize() < static_cast<int>(3 * sizeof(double))) {
    delete array;
    return 0;
  }
  CVTXGenArray** slot = k == 1 ? &hit_vectors : (k == 65 ? &hit_radii : &hit_points);
  int* owned = k == 1 ? &owns_vectors : (k == 65 ? &owns_radii : &owns_points);
  if (*owned) delete *slot;
  *slot = array;
  *owned = 1;
  hit_count = count;
  return 1;
}

void CVTXbest_fit::load_all(int ballCentres, int workplane, int withRadii) {
  if (!owner) return;
  load_hits(ballCentres ? BF_HIT_BALL_CENTRE : BF_HIT_SURFACE, point_kind, workplane);
  const int points = hit_count;
  if (withRadii) load_hits(BF_HIT_RADIUS, point_kind, workplane);
  load_hits(BF_HIT_VECTOR, point_kind, workplane);
  // Every array must cover every hit: a shorter one is not used.
  hit_count = points;
  if (hit_radii && hit_radii->GetSize() < points) {
    if (owns_radii) delete hit_radii;
    hit_radii = nullptr;
  }
  if (hit_vectors && hit_vectors->GetSize() < points) {
    if (owns_vectors) delete hit_vectors;
    hit_vectors = nullptr;
  }
  if (!hit_points) hit_count = 0;
}

void CVTXbest_fit::fill_radii(int inner, double* radii) const {
  for (int i = 0; i < hit_count; ++i) {
    const double* r = hit_radii ? hit_radii->get_item(i) : nullptr;
    const double v = r ? r[0] : 0.0;
    radii[i] = inner ? -v : v;
  }
}

void CVTXbest_fit::update_deviation_range(double value) {
  if (value > max_dev) max_dev = value;
  if (value < min_dev) min_dev = value;
}

void CVTXbest_fit::accumulate_hit_statistics(int planarOnly, double scale) {
  if (!hit_points || !hit_vectors) return;
  double* s = stat_sums;
  for (int i = 0; i < hit_count; ++i) {
    const double* hp = hit_points->get_item(i);
    const double* hv = hit_vectors->get_item(i);
    if (!hp || !hv) break;
    double P[3] = {hp[0] * scale, hp[1] * scale, hp[2] * scale};
    if (i == 0) {
      stat_count = 0.0;
      for (double& x : stat_sums) x = 0.0;
      for (int k = 0; k < 3; ++k) {
        stat_vector_sums[k] = stat_vector_squares[k] = 0.0;
        first_point[k] = P[k];
        first_direction[k] = 0.0;
      }
      extent_min = extent_max = 0.0;
      vector_spread = 0.0;
    }
    for (int k = 0; k < 3; ++k) P[k] -= first_point[k];
    const double x = P[0], y = P[1], z = P[2];
    stat_count += 1.0;
    s[0] += x;
    s[1] += y;
    s[2] += x * y;
    s[3] += x * x;
    s[4] += y * y;
    if (!planarOnly) {
      for (int k = 0; k < 3; ++k) {
        stat_vector_sums[k] += hv[k];
        stat_vector_squares[k] += hv[k] * hv[k];
      }
      const double r2 = x * x + y * y, sq = r2 + z * z;
      s[5] += z;
      s[6] += y * z;
      s[7] += z * x;
      s[8] += z * z;
      s[9] += r2 * x;
      s[10] += r2 * y;
      s[11] -= sq * x;
      s[12] -= sq * y;
      s[13] -= sq * z;
      s[14] -= sq;
    }
    if (i == 1) {
      const double len = std::sqrt(x * x + y * y + z * z);
      if (len > 0.0) {
        for (int k = 0; k < 3; ++k) first_direction[k] = P[k] / len;
      } else {
        first_direction[0] = first_direction[1] = 0.0;
        first_direction[2] = 1.0;
      }
    }
    const double d = x * first_direction[0] + y * first_direction[1] + z * first_direction[2];
    if (d < extent_min) extent_min = d;
    if (d > extent_max) extent_max = d;
  }
  if (planarOnly || stat_count <= 0.0) return;
  double sum = 0.0;
  for (int k = 0; k < 3; ++k) {
    const double mean = stat_vector_sums[k] / stat_count;
    const double v = (stat_vector_squares[k] - stat_count * mean * mean) / stat_count;
    sum += v > 0.0 ? v : v * v;
  }
  vector_spread = sum > 0.0 ? std::sqrt(sum) : 0.0;
}

void CVTXbest_fit::rewrite_hit_vectors(const std::function<CPoint3(const CPoint3&)>& direction) {
  if (!owner || !(owner->is_measured_feature_command(0, 0) || owner->is_hit())) return;
  CVTXcommand* alignment = bf_current_alignment(program);
  const int wp = current_workplane();
  for (CVTXcommand* c = owner; c && c->type() != 213; c = c->GetNext()) {
    if (!c->is_hit()) continue;
    CPoint3 centre;
    c->gp(BF_HIT_BALL_CENTRE, static_cast<int>(point_kind), 13, alignment, centre, wp);
    CPoint3 v = direction(centre);
    c->pp(BF_HIT_VECTOR, static_cast<int>(point_kind), 13, alignment, v.GetXYZ(), wp);
    c->pp(BF_HIT_BALL_CENTRE, static_cast<int>(point_kind), 13, alignment, centre.GetXYZ(), wp);
  }
}

CPoint3 CVTXbest_fit::into_frame(const CTransform& frame, const CPoint3& centre) {
  CPoint3 local;
  frame.go_trans(0, centre.GetXYZ(), local.GetXYZ(), 0);
  return local;
}

CPoint3 CVTXbest_fit::laser_vector(const CTransform& frame, CPoint3 local, int inner) {
  local.Normalize();
  if (inner) local = -local;
  CPoint3 v;
  frame.out_trans(1, local.GetXYZ(), v.GetXYZ(), 0);
  return v;
}

int CVTXbest_fit::owner_is_hit() const { return owner && owner->is_hit(); }

int CVTXbest_fit::owner_non_contact() const {
  return owner && (owner->GetCommandSupportsProbeType() & (0x08 | 0x10 | 0x20 | 0x40)) ? 1 : 0;
}

int CVTXbest_fit::probe_compensation() const { return bf_probe_compensation(program, nullptr); }

double CVTXbest_fit::coincidence_tolerance() const { return 0.001 * bf_units_factor(program); }

CPoint3 CVTXbest_fit::owner_value(int item, int kind, int coords) const {
  CPoint3 v;
  if (owner) owner->gp(item, kind, coords, bf_current_alignment(program), v, current_workplane());
  return v;
}

int CVTXbest_fit::owner_bit(const CBitVector& flag) const { return owner && owner->bit(flag); }

void CVTXbest_fit::set_owner_bit(const CBitVector& flag, int value) {
  if (owner) owner->sbit(flag, value);
}
