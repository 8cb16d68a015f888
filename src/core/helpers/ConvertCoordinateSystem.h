#pragma once
// Conversion of one point or vector between the coordinate kinds of feature data:
// 4 polar in a workplane, 5 CAD, 10 cartesian in a workplane, 11 machine, 13 part.
// The alignment command's aaforw/aaback do the frame changes; a null alignment
// leaves those steps out, and a pair of kinds not listed leaves the copy as it is.
class CVTXcommand;

// out receives a copy of in and is then converted in place. `command` (may be null)
// is handed to the alignment and decides the program's polar convention.
void ConvertCoordinateSystem(int fromKind, int fromWorkplane, const double* in, int toKind, int toWorkplane,
                             double* out, CVTXcommand* alignment, int isVector, CVTXcommand* command);
