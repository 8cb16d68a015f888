#pragma once
// The requests through which a command (or an outside program driving the machine)
// moves the probe, turns the head or the table, measures a point, reads the position
// or waits for a hit taken by hand. Each links itself into the active execute list's
// queue when made; the driver reads its values when the queue starts it and completes
// it through StorePoint (offline it completes at once).
#include "INTERFAC/VTXinterface.h"
#include "geometry/core/Point3.h"
#include "platform/afx/CString.h"

class CVTXtip_data;

// References a request carries when its caller passes none.
constexpr int kNoReferenceA = -99999;
constexpr int kNoReferenceB = -99998;

// A straight move to a point (machine coordinates) with a tip, at the list's move speed.
class MoveAbsolute : public CVTXinterface {
 public:
  MoveAbsolute(CVTXpart_program* program, CVTXcommand* owner, int step, CVTXtip_data* tip, const double* target,
               DWORD flags, int refA = kNoReferenceA, int refB = kNoReferenceB, int arm = -1);
  CVTXtip_data* tip;
  CPoint3 target;
  double speed;
};

// Measures one point: the probe approaches the target along the vector, with the
// list's prehit, retract and check distances as they are when the request is made.
class MeasurePoint : public CVTXinterface {
 public:
  MeasurePoint(CVTXpart_program* program, CVTXcommand* hit, CVTXcommand* owner, int step, CVTXtip_data* tip,
               const double* target, const double* vector, DWORD flags, int arm = -1);
  CVTXtip_data* tip;
  CPoint3 target;
  double prehit = 0, retract = 0, check = 0;
};

// Turns the probe head to the wrist angles of a tip.
class MovePh9 : public CVTXinterface {
 public:
  MovePh9(CVTXpart_program* program, CVTXcommand* owner, int step, CVTXtip_data* tip, DWORD flags, int arm = -1,
          int toolChangeRelated = 0);
  CVTXtip_data* tip;
  int ToolChangeRelated;
};

// Turns the rotary table to an angle (degrees; -9876.54 the current angle) in a
// direction.
class MoveRotab : public CVTXinterface {
 public:
  static constexpr double kCurrentAngle = -9876.54;
  MoveRotab(CVTXpart_program* program, CVTXcommand* owner, int step, CVTXtip_data* tip, double angle, int direction,
            DWORD flags, int arm = -1);
  CVTXtip_data* tip;
  double angle;
  int direction;
};

// Asks the driver where the probe is.
class ReadPosition : public CVTXinterface {
 public:
  ReadPosition(CVTXpart_program* program, CVTXcommand* owner, int step, CVTXtip_data* tip, DWORD flags, int arm = -1);
  CVTXtip_data* tip;
};

// Waits for the operator to take a hit by hand near a target, showing a prompt.
class ManualHit : public CVTXinterface {
 public:
  ManualHit(CVTXpart_program* program, CVTXcommand* owner, int step, CVTXtip_data* tip, const double* target,
            const double* vector, const CString& prompt, DWORD flags, int arm = -1);
  CVTXtip_data* tip;
  CPoint3 target;
  CString prompt;
};
