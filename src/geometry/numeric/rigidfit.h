#pragma once

// Rigid motion (rotation R, translation T) that brings source points A onto
// targets B when each pair is compared only along its direction N_i: minimises
// sum (N_i . (R A_i + T - B_i))^2. The rotation is iterated by lm_minimize; the
// best translation for a rotation is solved inside every evaluation.
//
// A run: rigid_fit_set_sizes, rigid_fit_alloc, rigid_fit_set_data, fit_rigid_levmq.
// All arrays are the client's (n rows of at least d doubles); module-wide state,
// not reentrant.

void rigid_fit_set_sizes(int n, int d, int p);
void rigid_fit_alloc();
// A source (overwritten by its pre-aligned, centred positions), Out transformed
// points, B targets (overwritten by centred positions), N directions (unit times
// sqrt(weight)), A0 and B0 copies made by the run, Nmat design matrix of the
// translation solve (overwritten by its factors), R d x d result rotation.
void rigid_fit_set_data(double** A, double** Out, double** B, double** N, double** A0, double** B0, double** Nmat,
                        double** R);
// w: weights of the start fit. q (p doubles) receives the rotation parameters, T
// (max(n, d) doubles of work) the translation in T[0..d-1], so that B ~ R A + T along N.
// Returns lm_minimize's result: 1 converged, 0 iteration limit.
int fit_rigid_levmq(const double* w, double* q, double* T, const double* unused, double* gradient, double* rms);
void rigid_fit_release();

// The objective of the rigid fit in the form lm_minimize evaluates (user value d).
double rigid_fit_eval(int d, const double* q, double* r, double** J, int code);
// first != 0: centre B and A along the directions (factorises Nmat). Otherwise
// Out_i = M A_i - t with t the least-squares translation of M A against B, left in
// v[0..d-1]. v holds max(n, d) doubles. Returns sqrt(SSE / n).
double project_translation(int first, double** A, double** B, double** N, double** M, double** Out, double* v);
// Weighted point-to-point fit B ~ R A + t by SVD; Out_i = R A_i + t (Out may be A).
// Returns the weighted RMS distance.
double weighted_rigid_svd(int n, int d, double** A, double** B, const double* w, double** Out, double* scale,
                          double* t, double** R);
int frame_handedness(int d, double** U, double** V);   // sign of det U * det V
// R(q): d = 3 a Cayley vector at half scale, d = 2 an angle. Returns s (1 for d = 2).
double cayley_rotation(int d, const double* q, double** R);
void cayley_rotation_derivatives(int d, const double* q, double** Rq, double** D0, double** D1, double** D2);
// 0 when both gradients vanish; 1 translation gradient too large, -1 rotation.
int check_rigid_optimality(double** R, double** A0, double** Out, double** B0, double** N);
