#pragma once
// A number ending at a known position of an edited text, and the workplane closest to
// a vector.
#include "platform/afx/WinTypes.h"

class CPoint3;

// The number whose last character stands at `position` (a sign or blank in front
// takes part); *found tells whether any digit or point was there. 0 when none.
double ReadNumberEndingAt(int position, LPCWSTR text, int* found);
// 0 Z plus, 1 X plus, 2 Y plus, 3 Z minus, 4 X minus, 5 Y minus; ties go from X to Y
// and from either to Z.
int ClosestWorkplane(CPoint3 vector);
