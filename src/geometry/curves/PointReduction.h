#pragma once

// Reduction of a polyline to the points where it bends enough to matter, and
// thinning of back-turns. Kept points are compacted to the front of the same
// coordinate arrays; index receives the input index of each kept point. The
// keepCorners / dropCorners options (FitOptions) make reducetol double or drop kept
// points where the polyline turns by 90 degrees or more.

int reducetol(int count, int dim, double* x, double* y, double* z, double tol, int* index);
// Searches the tolerance that keeps about fraction * count points (at least 2);
// -1 for a fraction outside (0, 1]. *tolOut receives the tolerance used.
int reducefrac(int count, int dim, double* fraction, double* x, double* y, double* z, double* tolOut, int* index);
// Drops points where the polyline turns back by 45 degrees or more (rows of dim
// doubles; coordinates move, row pointers stay). Returns the new count.
int thinturns(int count, int dim, double** points);
// Normal of the triangle of points i, j, k of (x, y, z) and its length.
double tri_normal(const double* x, const double* y, const double* z, int i, int j, int k, double* normal);
// Twice the signed area of the planar triangle i, j, k.
double tri_area2(const double* x, const double* y, int i, int j, int k);
