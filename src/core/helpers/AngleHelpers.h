#pragma once
// Angles of vectors and points about an axis, rounding, sorting and colour helpers,
// and the ring of double triples made from floats.
#include <cstdint>

#include "platform/afx/WinTypes.h"

class CPoint3;
class CVTXcommand;
class CVTXpart_program;

// The three floats as doubles, in a ring of 10 triples (valid for the next 9 calls).
double* to_double(float x, float y, float z);
// x rounded to a 64-bit integer, halves away from zero.
std::int64_t round_half_away(double x);
// The angle of v about the normal, from the reference direction, in radians (−π, π].
double find_angle(const CPoint3& v, const CPoint3& normal, const CPoint3& reference);
// The same from the X direction; the program and the command are not used.
double find_angle(CVTXpart_program* program, const CPoint3& v, const CPoint3& normal, CVTXcommand* command);
// The angle of the point about the axis through the origin, in radians.
double calc_angle(const CPoint3& axis, const CPoint3& origin, const CPoint3& point);
// qsort comparison for descending order.
int comparedouble_descend(const void* a, const void* b);
// Each colour byte c becomes c + 120 (at most 235); the top byte becomes 0.
COLORREF lighten_color(COLORREF color);
