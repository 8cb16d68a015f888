#pragma once

// Trimming of clamped cubic curves and surfaces to a parameter inside their end
// span: the cut becomes a fourfold end knot and the shape is unchanged.

// Acts only when knots[3] < x < knots[4]; z is used for dim 3 only.
void trim_start(int dim, double* knots, double x, double* cx, double* cy, double* cz);
// Acts only when knots[b] < x < knots[b+1].
void trim_end(int dim, int b, double* knots, double x, double* cx, double* cy, double* cz);
// Surfaces are trimmed by the numeric library's trim_surface (numeric/curve_ops.h).
