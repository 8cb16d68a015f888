#include "dimensions/GAScanProfile.h"

#include <algorithm>

CGAScanProfile::CGAScanProfile() : CGAOptimization(3) { ResetFitState(); }

CGAScanProfile::CGAScanProfile(CVTXpart_program* program, int populationSize, int generations,
                               const CPoint3& reference, double limit1, double limit2)
    : CGAOptimization(3, populationSize, generations) {
  ResetFitState();
  Program = program;
  LowerTolerance = std::min(limit1, limit2);
  UpperTolerance = std::max(limit1, limit2);
  Reference = reference;
}

CGAScanProfile::~CGAScanProfile() {
  delete[] MeasuredPoints;
  delete[] NominalPoints;
  delete[] NominalVectors;
  delete[] MeasuredVectors;
  delete[] SegmentDirections;
  delete[] SegmentLengths;
}

void CGAScanProfile::ResetFitState() {
  UpperTolerance = 0.0;
  LowerTolerance = 0.0;
  MeasuredPoints = nullptr;
  MeasuredCount = 0;
  NominalPoints = nullptr;
  NominalCount = 0;
  NominalVectors = nullptr;
  MeasuredVectors = nullptr;
  SegmentDirections = nullptr;
  SegmentLengths = nullptr;
  CandidateX = 0.0;
  CandidateY = 0.0;
  CandidateRotation = 0.0;
  CandidateIndex = -1;
  BestX = 1.0;
  BestY = 1.0;
  BestRotation = 1.0;
  BestFitness = 1e100;
}

void CGAScanProfile::EvaluateCandidate(int index, double xShift, double yShift, double rotation, double fitness) {
  CandidateIndex = index;
  CandidateX = xShift;
  CandidateY = yShift;
  CandidateRotation = rotation;
  if (fitness < BestFitness) {
    BestX = xShift;
    BestY = yShift;
    BestRotation = rotation;
    BestFitness = fitness;
  }
}

double CGAScanProfile::GetResult(int index) const {
  switch (index) {
    case 0: return BestX;
    case 1: return BestY;
    case 2: return BestRotation;
    default: return 0.0;
  }
}
