#pragma once
// The final request of an inner execution: the machine moves to the clearance plane.
#include "INTERFAC/VTXinterface.h"

class GoClearancePlane : public CVTXinterface {
 public:
  GoClearancePlane(CVTXpart_program* program, CVTXcommand* owner, double a, double b, int arm = -1);
};
