#pragma once

// Reads one cubic B-spline curve from its text file and registers it in a list.
//
// Line 1: "%d %d %lf %d" (header selector, dimension 2 or 3, an unused number, closed
// flag); four header lines when the selector is 3, else one; "%d" the last control
// index n; n - 1 interior knots; "%d" a count k and k lines to skip; n + 1 control
// points "%lf %lf %lf" (dimension 3) or "%lf %lf".

struct SplineCurve;
struct CurveList;

// The new curve (in the list when given), or null when the file cannot be opened or
// is malformed (short, non-numeric, a dimension other than 2 or 3, an index out of
// range); the list is then unchanged.
SplineCurve* curve_read(const char* path, CurveList* list);
