#pragma once
// Genetic-algorithm best fit of a scanned profile in the plane: each candidate is a
// shift along x, a shift along y and a rotation (radians) of the measured points onto
// the nominal polyline. The three best values are the results of the fit.
#include "dimensions/GAOptimization.h"
#include "geometry/core/Point3.h"
#include "geometry/core/Transform.h"

class CVTXpart_program;

class CGAScanProfile : public CGAOptimization {
 public:
  CGAScanProfile();
  // Limits in either order: the smaller becomes the lower.
  CGAScanProfile(CVTXpart_program* program, int populationSize, int generations, const CPoint3& reference,
                 double limit1, double limit2);
  ~CGAScanProfile() override;
  CGAScanProfile(const CGAScanProfile&) = delete;
  CGAScanProfile& operator=(const CGAScanProfile&) = delete;

  // The starting values of the working and result fields (arrays none, best fitness 1e100).
  void ResetFitState();
  // Records a candidate; one below the best fitness becomes the best.
  void EvaluateCandidate(int index, double xShift, double yShift, double rotation, double fitness);
  // Result 0, 1 or 2: best x shift, best y shift, best rotation (0 for another index).
  double GetResult(int index) const;

  double UpperTolerance;
  double LowerTolerance;
  CPoint3 Reference;  // the reference point given to the constructor
  CPoint3 Centre;
  CTransform Frame;
  CVTXpart_program* Program = nullptr;  // not owned
  CPoint3* MeasuredPoints;              // owned arrays from here
  int MeasuredCount;
  CPoint3* NominalPoints;
  int NominalCount;
  CPoint3* NominalVectors;   // x and y form a unit vector
  CPoint3* MeasuredVectors;  // x and y form a unit vector
  CPoint3* SegmentDirections;  // one fewer than the nominal points
  double* SegmentLengths;
  double CandidateX;
  double CandidateY;
  double CandidateRotation;
  int CandidateIndex;  // -1 while none has been evaluated
  double BestX;
  double BestY;
  double BestRotation;
  double BestFitness;  // lower is better
};
