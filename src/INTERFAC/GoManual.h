#pragma once
// The final request of an execution: the machine goes back to manual mode.
#include "INTERFAC/VTXinterface.h"

class GoManual : public CVTXinterface {
 public:
  GoManual(CVTXpart_program* program, CVTXcommand* owner, int arm = -1);
};
