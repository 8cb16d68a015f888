#pragma once

// The option set shared by every stage of the curve and surface fits. One fit runs
// at a time; the stages read and write the one process-wide instance.

struct FitOptions {
  int freezeScaling = 0;      // sparse step: keep the variable scaling as it is
  int scaleVariables = 0;     // sparse step: scale the variables by the Jacobian's columns
  int ownScaling = 0;
  int closed = 0;
  int optimiseKnots = 0;      // the interior knots are variables after the control points
  int knotsOnly = 0;
  int regulariseSurface = 0;  // the surface refinement adds control-net differences
  int regularise = 0;         // the curve fits add control-point differences
  int dropCorners = 0;        // point reduction removes kept points at turns of 90 degrees or more
  int keepCorners = 0;        // point reduction doubles them
  int thinPoints = 0;         // rows and curves are thinned of back-turns first
  int lastIndex = 0;          // last control index of the curve being fitted
  int uLastIndex = 0;
  int vLastIndex = 0;
  int paramCount = 1;         // parameters per data point: 1 curves, 2 surface refinement
  double* pointParams = nullptr;    // not owned: the curve parameter of each data point
  double* knotVector = nullptr;     // not owned: knots of the curve being fitted
  double* uKnots = nullptr;         // not owned
  double* vKnots = nullptr;         // not owned
  double** surfaceParams = nullptr; // not owned: (u, v) of each data point
  double** workPoints = nullptr;    // not owned: the surface fit's working copy of its points
  double reference[3] = {0, 0, 1};  // reference direction given to the surface fit
};

FitOptions& fit_options();

void fit_set_options(int freezeScaling, int scaleVariables, int ownScaling, int closed, int optimiseKnots,
                     int knotsOnly, int regulariseSurface, int regularise, int dropCorners, int keepCorners);
void fit_set_last_index(int lastIndex);
void fit_set_u_last_index(int lastIndex);
void fit_set_v_last_index(int lastIndex);
void fit_set_param_count(int count);
void fit_set_point_params(double* params);
void fit_set_knot_vector(double* knots);
void fit_set_v_knots(double* knots);
void fit_set_u_knots(double* knots);
void fit_set_surface_params(double** params);
void fit_set_reference(const double* direction);
