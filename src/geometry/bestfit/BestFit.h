#pragma once
// The base of the geometric fits of a feature's hits. A derived constructor loads
// the owner's hits into the workplane frame; fit computes the shape; callers read it
// with get_value and may map it into another frame with transform.
#include <functional>

#include "geometry/core/Point3.h"
#include "geometry/core/Transform.h"
#include "geometry/numeric/refcircle.h"

class CBitVector;
class CVTXcommand;
class CVTXGenArray;
class CVTXpart_program;

// Fit criteria (math_type): least squares 0, maximum inscribed 2 and minimum
// circumscribed 3 are the reference circles' criteria; and these two.
enum {
  BF_MATH_MIN_SEPARATION = 1,
  BF_MATH_FIXED_RADIUS = 4,
};

// Value kinds of the owner (point_kind) and the hit data kinds loaded.
enum {
  BF_THEORETICAL = 2,
  BF_MEASURED = 3,
  BF_HIT_SURFACE = 0,
  BF_HIT_VECTOR = 1,
  BF_HIT_BALL_CENTRE = 12,
  BF_HIT_RADIUS = 65,
};

class CVTXbest_fit {
 public:
  CVTXbest_fit(CVTXpart_program* program, CVTXcommand* owner, unsigned pointKind);
  virtual ~CVTXbest_fit();
  CVTXbest_fit(const CVTXbest_fit&) = delete;
  CVTXbest_fit& operator=(const CVTXbest_fit&) = delete;

  // point, vector: three doubles each or null; limit: distance bound of the filters.
  // 1 on success, 0 on failure.
  virtual int fit(const double* point, const double* vector, double limit);
  virtual void get_value(int kind, CPoint3& out);
  virtual void transform(const CTransform& t, int workplane);

  // Loads hit records of data kind k (1 vectors, 65 radii, else points) of value kind
  // m in workplane w (negative: the current one). 1 when hits were found.
  int load_hits(int k, unsigned m, int w);
  // The probe radius of each hit, negated for an inner feature; zeros without radii.
  void fill_radii(int inner, double* radii) const;
  void update_deviation_range(double value);
  void accumulate_hit_statistics(int planarOnly, double scale);

  CVTXpart_program* program;  // not owned
  int compensate = 0;
  unsigned point_kind;
  int hit_count = 0;
  CVTXGenArray* hit_points = nullptr;   // workplane frame
  CVTXGenArray* hit_vectors = nullptr;
  CVTXGenArray* hit_radii = nullptr;    // radius in the first double of each record
  // Hit statistics of accumulate_hit_statistics: the count, fifteen sums (x, y, xy,
  // x2, y2, z, yz, zx, z2, (x2+y2)x, (x2+y2)y and four sums less s x, s y, s z, s),
  // the vector sums and squares, the first point, the extent along the first
  // direction, that direction and the spread of the hit vectors.
  double stat_count = 0.0;
  double stat_sums[15] = {};
  double stat_vector_sums[3] = {};
  double stat_vector_squares[3] = {};
  double first_point[3] = {};
  double extent_min = 0.0, extent_max = 0.0;
  double first_direction[3] = {};
  double vector_spread = 0.0;
  CVTXcommand* owner;  // not owned
  int check_coincident = 1;
  double form = 0.0;
  double max_dev = 0.0, min_dev = 0.0;
  double quadrant_ranges[16][2] = {};  // by quadrant code 1..15, degrees
  int parameter_count = 1;
  int use_hit_vectors = 1;
  int use_start_values = 0;
  CPoint3 start_point, start_vector;  // workplane frame
  int math_type = BF_MATH_LEAST_SQUARES;
  int owns_points = 0, owns_vectors = 0, owns_radii = 0;

 protected:
  // The owner's decision of compensation and ball centres shared by the fits: the
  // probe-compensation switch, non-contact probe kinds, hits.
  int owner_is_hit() const;
  int owner_non_contact() const;
  int probe_compensation() const;
  // Coincidence tolerance: 0.001 times the unit factor.
  double coincidence_tolerance() const;
  // The value (gp) of the owner's item of a kind in a coordinate kind, with the
  // current alignment and workplane.
  CPoint3 owner_value(int item, int kind, int coords) const;
  int owner_bit(const CBitVector& flag) const;
  void set_owner_bit(const CBitVector& flag, int value);
  // Loads points (ball centres or surface points), radii (unless a fit without
  // compensation asks for none) and vectors.
  void load_all(int ballCentres, int workplane = -1, int withRadii = 1);
  int current_workplane() const;
  // Gives the hits of the owner's block new vectors after a laser line sensor fit:
  // the owner itself when it is a hit, then every hit that follows it up to the end
  // of the block (type 213). `direction` maps a hit's ball centre (part coordinates of
  // the current alignment) to its new vector; the centre is written back unchanged.
  // Nothing happens for an owner that is neither a measured feature nor a hit.
  void rewrite_hit_vectors(const std::function<CPoint3(const CPoint3& centre)>& direction);
  // A hit's centre mapped into `frame` (part coordinates in, frame coordinates out).
  static CPoint3 into_frame(const CTransform& frame, const CPoint3& centre);
  // The laser hit vector from a direction in `frame`: normalised, negated for an
  // inner feature, carried out of the frame as a vector.
  static CPoint3 laser_vector(const CTransform& frame, CPoint3 local, int inner);
};
