#pragma once

// The starting surface of the surface fit: a curve through every row of points, the
// rows sampled at matching fractions of their arc length, a curve through every
// cross section, averaged knot vectors, and a tensor-product net interpolating the
// resampled grid. Points are in the fit's normalised frame.

// points: pointCount rows of 3 doubles, row after row (thinned rows are compacted in
// place when FitOptions.thinPoints is set; rowSizes then receives the new sizes).
// params (pointCount x 2) receives (u, v) of every kept point. On success the nets
// ((uLast + 1) x (vLast + 1), rows in one block: release with dm_free) and the knot
// vectors (uLast + 5 and vLast + 5 doubles, malloc'ed) belong to the caller.
// Returns the number of points kept, or a negative code of a section fit (-2 also
// for fewer than two rows or a row of fewer than two points).
int surfinit(int pointCount, double** points, int rowCount, int mode, double rowParam, double columnParam,
             int* rowSizes, int* uLast, int* vLast, double** uKnots, double** vKnots, double** params,
             double*** xNet, double*** yNet, double*** zNet, int* maxRow, int closed);
