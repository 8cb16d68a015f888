#pragma once
// Finding the tip a command names, and the candidates of the closest-tip search.
//
// Tip names are generated ids ("T1A90B-180", "T1A0B0C45") or user-defined names. An
// A or B angle of 180 and -180 is the same wrist position, so either spelling finds
// the tip; a missing wrist position can be created on the fly for a tip selection.
#include "geometry/core/Transform.h"
#include "platform/afx/WinTypes.h"

class CVTXcommand;
class CVTXpart_program;
class CVTXtip_data;
class CProbeComponent;

// The tip `name` denotes for `command`: among the tips of the LOAD PROBE in force at
// the command (walking back, through a subroutine's call) or, with `activeProbe`, of
// the current settings' active probe. With `create`, a tip selection (type 60) of a
// wrist probe gets a missing generated position made. Null when nothing matches.
CVTXtip_data* search_tip(CVTXpart_program* program, LPCWSTR name, CVTXcommand* command, int activeProbe, int create);

// One tried wrist position of the closest-tip search.
struct CClosestTipCandidate {
  double a = 0.0, b = 0.0, c = 0.0;     // wrist angles, degrees
  double xx = 0.0, yy = 0.0, zz = 0.0;  // diagonal of the rotation between requested and candidate frame
  int tip = 0;
  CClosestTipCandidate* next = nullptr;
};

// Head and tail of the candidate list; owns the records.
struct CClosestTipCandidateList {
  CClosestTipCandidate* head = nullptr;
  CClosestTipCandidate* tail = nullptr;
  CClosestTipCandidateList() = default;
  CClosestTipCandidateList(const CClosestTipCandidateList&) = delete;
  CClosestTipCandidateList& operator=(const CClosestTipCandidateList&) = delete;
  ~CClosestTipCandidateList() { Clear(); }
  void Clear();
  int Count() const;
};

// Poses the active probe's wrist at B, A, C (for every C step of `component` when it
// is given), scores the candidate tip component's frame against the requested one
// (the Z.Z element of their relative rotation), raises the best scores and appends a
// candidate record. `moved` is set to 1 when the wrist joints were moved.
void AddClosestTipCandidate(CVTXpart_program* program, int tipNumber, double b, double a, double c, int* moved,
                            CProbeComponent* candidate, const CTransform& requested, double* best,
                            double* bestCalibrated, CClosestTipCandidate** head, CClosestTipCandidateList* list,
                            CProbeComponent* component);
