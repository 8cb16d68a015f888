#pragma once
// What the program keeps per arm to draw the measuring machine and check it for
// collisions: the machine model's component tree and which of its joints the axes
// and the rotary table move.
#include "geometry/core/Point3.h"

class CProbeComponent;

struct CMachineDrawing {
  CProbeComponent* model = nullptr;  // not owned: the machine-model loader owns and frees it; null: no model
  int axisJoint[3] = {-1, -1, -1};   // joints (from 0) moved by the machine's axes
  int axisIndex[3] = {0, 1, 2};      // coordinate (0 X, 1 Y, 2 Z) that drives each of them
  int tableJoint = -1;               // joint of the rotary table; -1 without one
  CPoint3 origin;                    // the model's origin, machine coordinates
};
