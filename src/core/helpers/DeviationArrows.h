#pragma once
// Deviation arrows of a feature's points in the graphical analysis: each point's
// deviation from its nominal, its tolerance colour, and an arrow (or, for a deviation
// too small to show, a marker) at the nominal point.
#include "core/program/GraphicsDrawRequest.h"
#include "geometry/core/Point3.h"

class CVTXcommand;
class CVTXpart_program;

// The analysis drawing calls of the dimension output. Both widen the analysis grid
// box; both answer 0 when the graphics object could not be made. Without a registered
// call the arrow or marker goes straight into the program's display data.
struct CAnalysisDrawServices {
  // Empty: 0. Provided by: the graphics view.
  int (*AddAnalysisArrow)(CVTXpart_program* program, CGraphicsDrawRequest& item, const CPoint3& origin,
                          const CPoint3& direction, double length, int styleFlag, int draw) = nullptr;
  // Empty: 0. Provided by: the graphics view.
  int (*AddAnalysisMarker)(CVTXpart_program* program, CGraphicsDrawRequest& item, const CPoint3& origin,
                           const CPoint3& direction, double size, int draw) = nullptr;
};
CAnalysisDrawServices& AnalysisDrawServices();

// Fills the command's point-info records with each point's deviation, colour,
// measured point (part coordinates), measured vector and nominal point, and with
// `draw` set adds the arrows to the graphics: only while the program shows hit
// deviations and its current alignment is complete. Always 1.
int draw_deviation_arrow(CVTXcommand* command, int draw);
