#pragma once

// Geometric element fitting: circle in the plane (2), sphere (3), line (4), cone
// (5), cylinder (6), plane (7), slot in the plane (9), ellipse in the plane (11).
//
// The curve code registers the services it provides for the element fits (line
// and plane starts, the nonlinear driver, the slot and ellipse routines and the
// residual and Jacobian loops over packed parameters) in ElementFitServices().
// Circles and spheres need none of them.

// Signed distance of a point to the element; with flag 1 the foot point is written.
using ElementDistance = double (*)(int nparams, int d, const double* params, const double* point,
                                   const double* startFoot, double* foot, int flag);
// Derivatives of the distance with respect to all parameters into row; returns the distance.
using ElementDerivative = double (*)(int d, int nparams, const double* point, const double* foot,
                                     const double* params, double* row);
// Normalises the packed parameters (and may rewrite the point arrays) before an evaluation.
using ElementNormaliser = void (*)(int npoints, int type, double* packed, double** points, double** foot, int mode);

struct FitElement {
  unsigned type = 0;
  int nparams = 0;
  int dimension = 3;
  int minPoints = 0;
  ElementNormaliser normalise = nullptr;   // routine A
  ElementDistance distance = nullptr;      // routine B
  ElementDerivative derivative = nullptr;  // routine C
  double params[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  int freeFlags[8] = {1, 1, 1, 1, 1, 1, 1, 1};   // 1: fitted
  int openFlags[8] = {1, 1, 1, 1, 1, 1, 1, 1};   // 1: no value given
};

// What the element fits reach of the curve code, which registers them at start-up.
struct CElementFitServices {
  // Residual sum of squares of the line (plane) through the origin of the centred
  // points; the direction (normal) in/out; -1 when the free flags are inconsistent.
  // Empty: lines and planes fail with FIT_NO_PATH. Provided by: the curves and signal processing.
  double (*fit_line_direction)(int n, int d, double** points, double* direction, const int* freeFlags) = nullptr;
  double (*fit_plane_normal)(int n, double** points, double* normal, const int* freeFlags) = nullptr;
  // Turns a fitted line's direction towards its points.
  // Empty: the direction stays as fitted. Provided by: the curves and signal processing.
  void (*orient_line_direction)(int d, int n, double* params, double** points) = nullptr;
  // 0 with a start axis and axis point from points and surface normals.
  // Empty: no start from normals (the fit starts from the points). Provided by: the curves and signal processing.
  int (*start_axis_from_normals)(int n, double** points, double** normals, double* point, double* axis,
                                 double* value) = nullptr;
  // Fits types 5, 6, 9, 11 into the element's parameters; the minimiser's count or -1.
  // Empty: those types fail with FIT_NO_PATH. Provided by: the curves and signal processing.
  int (*fit_nonlinear_element)(int n, FitElement* element, double** points, double** foot, double* sse,
                               double* value, int method, int option) = nullptr;
  // Ellipse parameters (centre x, y, angle, two semi-axes) of planar points; < 0 on failure.
  // Empty: no ellipse is found and the points are not made circular. Provided by: the curves and signal processing.
  int (*fit_ellipse_element)(int n, double** points, double** foot, double* params, const int* freeFlags,
                             const int* openFlags) = nullptr;
  // Sum of squared distances over the packed parameters; foot points into footWork.
  // Empty: no distances are summed (the sum stays 0). Provided by: the curves and signal processing.
  double (*element_residuals)(ElementDistance distance, int m, int d, const double* packed, double** points,
                              double** startFoot, double** footWork) = nullptr;
  // Residuals into r, gradient -J^T r into g, one Jacobian row per point into J.
  // Empty: nothing is written. Provided by: the curves and signal processing.
  void (*element_jacobian)(ElementDerivative derivative, int m, int d, double** points, double** foot,
                           const double* packed, double* r, double* g, double* row, double** J) = nullptr;
  // The routines of the cone, cylinder, slot and ellipse elements (A normalises, B is
  // the distance, C its derivatives) and the set-up of the ellipse's foot-point
  // iteration.
  // Empty: the element has no such routine and its fit fails. Provided by: the curves and signal processing.
  void (*cone_cylinder_step_hook)(int npoints, int type, double* packed, double** points, double** foot,
                                  int mode) = nullptr;
  void (*slot_normaliser)(int npoints, int type, double* packed, double** points, double** foot, int mode) = nullptr;
  double (*slot_distance)(int nparams, int d, const double* params, const double* point, const double* startFoot,
                          double* foot, int flag) = nullptr;
  double (*slot_derivatives)(int d, int nparams, const double* point, const double* foot, const double* params,
                             double* row) = nullptr;
  double (*ellipse_foot_point)(int nparams, int d, const double* params, const double* point,
                               const double* startFoot, double* foot, int flag) = nullptr;
  double (*ellipse_derivatives)(int d, int nparams, const double* point, const double* foot, const double* params,
                                double* row) = nullptr;
  void (*ellipse_setup)() = nullptr;
};
CElementFitServices& ElementFitServices();

FitElement* new_fit_element(unsigned type);   // null for types without a definition
void free_fit_element(FitElement* element);
// The element of the fit that is running (fits do not nest).
FitElement* current_fit_element();

// Result codes of fit_element.
enum {
  FIT_OK = 0,
  FIT_FAILED = -1,
  FIT_NO_PATH = -2,
  FIT_TOO_FEW_FOR_TYPE = -3,
  FIT_BAD_DIMENSION = -4,
  FIT_HALF_AXIS_GIVEN = -5,
  FIT_BAD_METHOD = -6,
  FIT_TOO_FEW_POINTS = -11,
};

// points: n rows of d doubles; normals: optional n rows (cone and cylinder starts).
// result: 7 doubles (types 5 and 6: apex or axis point, unit axis, half-angle or
// diameter; the others their parameters). foot: optional n rows, type 11 only.
// axisPoint, axis, angleDeg, diameter: start or fixed values used with useGiven
// (fixAxis keeps the axis); for lines and planes a given axis with fixAxis replaces
// the fit. Returns FIT_OK or a negative code.
int fit_element(unsigned type, int n, double** points, double** normals, int d, double* result, double** foot,
                const double* axisPoint, const double* axis, double angleDeg, double diameter, int fixAxis,
                int useGiven, int useNormals);
int fit_element_constrained(int n, int d, double** points, double** foot, unsigned type, int method,
                            const int* freeFlags, const int* openFlags, const double* given, const double* axis,
                            int option, double* result);
int fit_element_solve(int n, int d, double** points, FitElement* element, double** foot, double* result,
                      int method, int option);
void element_result(const FitElement* element, double* result);
