#pragma once
// One device position (station) of a portable arm or tracker. Its current transform
// maps its measurements into the common frame; the reference transform is the one the
// program was last recomputed for.
#include "geometry/core/Transform.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

class BundledStation {
 public:
  BundledStation(CVTXpart_program* program, int number) : Program(program), Number(number) {}
  CVTXpart_program* Program;  // not owned
  int Number;
  CTransform Current;
  CTransform Reference;
  int StartMarker = 0;
  BYTE FlagByte = 0;
  // The station's orientation is known; it was oriented by a bundle alignment that
  // stands at another station (a locked station is never a bundle's own station).
  BYTE Oriented = 0;
  BYTE Locked = 0;
};
