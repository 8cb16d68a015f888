#pragma once

// The form-fitting library: records exchanged with the fits and its entry points.

#include <cstddef>
#include <cstdint>

// Approximations.
enum { DSFIT_LEAST_SQUARES = 0, DSFIT_MIN_SEPARATION = 1, DSFIT_MIN_CIRCUMSCRIBED = 4 };
// Feature kinds.
enum {
  DSFIT_LINE_2D = 1, DSFIT_LINE_3D = 2, DSFIT_CIRCLE = 3, DSFIT_ELLIPSE = 5, DSFIT_PLANE = 7, DSFIT_SPHERE = 8,
  DSFIT_CYLINDER = 9, DSFIT_CONE = 10, DSFIT_ROUND_SLOT = 13, DSFIT_SQUARE_SLOT = 14, DSFIT_NOTCH = 15,
  DSFIT_POLYGON = 16
};
// Results of DSFit besides 0 (success).
enum { DSFIT_ERR_TOO_FEW = 1, DSFIT_ERR_UNSUPPORTED = 2, DSFIT_ERR_DEGENERATE = 3 };

// Seventeen one-byte flags, 0 unless set; 20 bytes.
struct CDSFitOptions {
  std::uint8_t flags[20] = {};
  enum { COMPENSATE = 8, START_VALUES = 9, ALWAYS_13 = 13, REJECT_OUTLIERS = 14, ALWAYS_16 = 16 };
};
static_assert(sizeof(CDSFitOptions) == 20);

// Values record; the byte offsets of the caller's layout are kept for the numbers.
// A new record holds dimension 3, the vector (0, 0, 1), outlier factor 3.0, the
// reference vector (1, 0, 0) and six polygon sides; everything else is 0.
struct CDSFitVals {
  std::int32_t m_dimension = 3;           // 0, in
  std::uint8_t m_reserved0[52] = {};
  double m_point[3] = {};                 // 56: start in; centre, apex or point out
  double m_vector[3] = {0.0, 0.0, 1.0};    // 80: start or fixed in; out
  double m_radius1 = 0.0;                 // 104: first radius or half size
  double m_radius2 = 0.0;                 // 112: second radius or half size
  double m_angle = 0.0;                   // 120: radians
  std::uint8_t m_reserved1[24] = {};
  double m_endParameter = 0.0;            // 152: along the vector, out
  double m_startParameter = 0.0;          // 160
  std::uint8_t m_reserved2[112] = {};
  double m_maxDeviation = 0.0;            // 280
  double m_minDeviation = 0.0;            // 288
  double m_form = 0.0;                    // 296
  std::uint8_t m_reserved3[32] = {};
  double m_outlierFactor = 3.0;           // 336, in
  std::uint8_t* m_rejected = nullptr;     // 344: one byte per point, set to 1 when rejected
  double m_referenceVector[3] = {1.0, 0.0, 0.0};  // 352
  std::int32_t m_sides = 6;               // 376: polygon sides
  std::int32_t* m_sideArray = nullptr;    // the caller's int array (aligned for a 64-bit pointer)
};
static_assert(offsetof(CDSFitVals, m_point) == 56 && offsetof(CDSFitVals, m_vector) == 80 &&
              offsetof(CDSFitVals, m_radius1) == 104 && offsetof(CDSFitVals, m_angle) == 120 &&
              offsetof(CDSFitVals, m_endParameter) == 152 && offsetof(CDSFitVals, m_maxDeviation) == 280 &&
              offsetof(CDSFitVals, m_form) == 296 && offsetof(CDSFitVals, m_outlierFactor) == 336 &&
              offsetof(CDSFitVals, m_rejected) == 344 && offsetof(CDSFitVals, m_referenceVector) == 352 &&
              offsetof(CDSFitVals, m_sides) == 376);

// Fits `n` points (rows of `dimension` doubles) by the approximation. `vectors` and
// `radii` (negative for an inner feature) may be null; constraints: 0 free, -1 start
// value, 1 fixed, indexed 0 vector, 1 point, 2 radius, 4 angle. Returns 0 on success
// and leaves `vals` untouched on failure.
//
// What comes back, by kind (deviations are signed distances from the surface,
// positive outside the material; form is the standard deviation of the residuals
// for least squares and the zone width for the other approximations):
//  lines: a point, the unit direction (first hit towards last), start and end
//    parameters of the hits along it from that point, and in the reference vector
//    the line's normal on the side of the reference vector passed in;
//  plane: a point and the unit normal on the side of the vector passed in;
//  circle: centre, the plane's normal, radius; sphere: centre, radius;
//  cylinder: the axis point at the first end of the hits, the axis, radius, start
//    parameter 0 and end parameter the length;
//  cone: apex, axis (towards the opening), half angle, start and end parameters
//    of the hits along the axis from the apex;
//  ellipse: centre, half axes (major first), angle of the major axis;
//  round slot: centre, angle along the length, half distance of the end centres,
//    end radius; square slot: centre, angle of the longer side, half width, half
//    length; notch: walls at +-second half size along the angle and the bottom at
//    the first half size across it (four hits: two walls at +-first half size);
//  polygon: centre, angle of the first side's normal, half size across flats.
int DSFit(int approximation, int& kind, CDSFitOptions options, int n, int dimension, double** points,
          double** vectors, CDSFitVals& vals, double* radii, int* constraints, void* reserved);
// 1 when the hit vectors point into the material on average (an inner feature).
int IN_OUT(int n, int dimension, double** points, double** vectors, void* reserved);
// Circle through planar points (rows x, y); -1 on failure.
int Circle2D(int n, double** points, double** second, double* centre, double* radius, int approximation);
void Mzero(int rows, int cols, double** m);
void Mcopy(int rows, int cols, double** source, double** destination);
