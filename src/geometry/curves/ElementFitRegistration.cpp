// The curve library's services for the fit library's element fits: line and plane
// starts, the cone, cylinder, slot and ellipse fits with their callbacks, and the
// residual and Jacobian loops over packed parameters. Registered at start-up so that
// the numeric library needs nothing of this folder.

#include "geometry/curves/CylConeFit.h"
#include "geometry/curves/ElementCallbacks.h"
#include "geometry/curves/EllipseSlotFit.h"
#include "geometry/curves/ImplicitFoot.h"
#include "geometry/numeric/element_fit.h"

namespace {

void orientLine(int d, int n, double* params, double** points) { line_orient(n, d, params, points); }

int ellipseElement(int n, double** points, double** foot, double* params, const int* freeFlags,
                   const int* openFlags) {
  double sse = 0, second = 0;
  return ellipse_fit(n, points, foot, params, freeFlags, openFlags, &sse, &second, 1, 0);
}

void slotNormaliser(int, int, double* packed, double**, double**, int) {
  double full[8];
  mask_unpack(packed, full);
  slot_normalise(full);
  mask_pack(full, packed);
}

double slotDistance(int, int d, const double* params, const double* point, const double* startFoot, double* foot,
                    int flag) {
  return slot_distance(d, params, point, startFoot, foot, flag);
}

double ellipseFoot(int, int d, const double* params, const double* point, const double* startFoot, double* foot,
                   int) {
  return ellipse_distance(d, params, point, startFoot, foot);
}

void ellipseSetup() { footpoint_setup(ellipse_gradient); }

bool registerServices() {
  CElementFitServices& s = ElementFitServices();
  s.fit_line_direction = line_start_residual;
  s.fit_plane_normal = plane_start_residual;
  s.orient_line_direction = orientLine;
  s.start_axis_from_normals = axis_from_normals;
  s.fit_nonlinear_element = cylcone_fit;
  s.fit_ellipse_element = ellipseElement;
  s.element_residuals = fit_objective_sum;
  s.element_jacobian = fit_jacobian;
  s.cone_cylinder_step_hook = cylcone_normaliser;
  s.slot_normaliser = slotNormaliser;
  s.slot_distance = slotDistance;
  s.slot_derivatives = slot_derivative;
  s.ellipse_foot_point = ellipseFoot;
  s.ellipse_derivatives = ellipse_derivative;
  s.ellipse_setup = ellipseSetup;
  return true;
}

const bool registered = registerServices();

}  // namespace
