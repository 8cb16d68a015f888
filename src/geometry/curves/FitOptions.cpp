#include "geometry/curves/FitOptions.h"

FitOptions& fit_options() {
  static FitOptions options;
  return options;
}

void fit_set_options(int freezeScaling, int scaleVariables, int ownScaling, int closed, int optimiseKnots,
                     int knotsOnly, int regulariseSurface, int regularise, int dropCorners, int keepCorners) {
  FitOptions& o = fit_options();
  o.freezeScaling = freezeScaling;
  o.scaleVariables = scaleVariables;
  o.ownScaling = ownScaling;
  o.closed = closed;
  o.optimiseKnots = optimiseKnots;
  o.knotsOnly = knotsOnly;
  o.regulariseSurface = regulariseSurface;
  o.regularise = regularise;
  o.dropCorners = dropCorners;
  o.keepCorners = keepCorners;
}

void fit_set_last_index(int lastIndex) { fit_options().lastIndex = lastIndex; }
void fit_set_u_last_index(int lastIndex) { fit_options().uLastIndex = lastIndex; }
void fit_set_v_last_index(int lastIndex) { fit_options().vLastIndex = lastIndex; }
void fit_set_param_count(int count) { fit_options().paramCount = count; }
void fit_set_point_params(double* params) { fit_options().pointParams = params; }
void fit_set_knot_vector(double* knots) { fit_options().knotVector = knots; }
void fit_set_v_knots(double* knots) { fit_options().vKnots = knots; }
void fit_set_u_knots(double* knots) { fit_options().uKnots = knots; }
void fit_set_surface_params(double** params) { fit_options().surfaceParams = params; }
void fit_set_reference(const double* direction) {
  for (int i = 0; i < 3; ++i) fit_options().reference[i] = direction[i];
}
