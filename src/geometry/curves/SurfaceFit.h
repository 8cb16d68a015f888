#pragma once

// Fits a bicubic B-spline surface to points that arrive as consecutive rows.
//
// flags: bit 0 the interior knots are variables; bit 1 smoothing residuals; bit 2
// keep corner points in the row reductions (clear: drop them); bit 3 thin the rows
// of back-turns. mode, rowParam and columnParam are those of the row and
// cross-section fits (a tolerance with mode set, else a fraction). points
// (pointCount rows of 3 doubles) and rowSizes are not changed.
//
// On success returns the number of points used (pointCount less the thinned ones)
// and hands out, malloc'ed and owned by the caller (free each row, then the row
// array): the nets of uCount rows by vCount values and the knot vectors of uCount + 4
// and vCount + 4 doubles. A negative result is the code of the row or cross-section
// fit that failed (-2 also for fewer than two rows of at least two points); nothing
// is written then.
int surffit(unsigned short flags, unsigned short pointCount, double** points, int mode, double rowParam,
            double columnParam, const double* reference, unsigned short rowCount, const int* rowSizes,
            int* uCountOut, int* vCountOut, double*** xNetOut, double*** yNetOut, double*** zNetOut,
            double** uKnotsOut, double** vKnotsOut);
void surffit_release();
