#include <gtest/gtest.h>

#include "dimensions/GAScanProfile.h"

namespace {

void ExpectFreshFit(const CGAScanProfile& p) {
  EXPECT_EQ(p.MeasuredPoints, nullptr);
  EXPECT_EQ(p.NominalPoints, nullptr);
  EXPECT_EQ(p.NominalVectors, nullptr);
  EXPECT_EQ(p.MeasuredVectors, nullptr);
  EXPECT_EQ(p.SegmentDirections, nullptr);
  EXPECT_EQ(p.SegmentLengths, nullptr);
  EXPECT_EQ(p.MeasuredCount, 0);
  EXPECT_EQ(p.NominalCount, 0);
  EXPECT_EQ(p.CandidateIndex, -1);
  EXPECT_EQ(p.GetResult(0), 1.0);
  EXPECT_EQ(p.GetResult(1), 1.0);
  EXPECT_EQ(p.GetResult(2), 1.0);
  EXPECT_EQ(p.BestFitness, 1e100);
}

TEST(ScanProfile, BothConstructorsStartFromTheResetState) {
  CGAScanProfile plain;
  ExpectFreshFit(plain);
  EXPECT_EQ(plain.PopulationSize, 70);
  EXPECT_EQ(plain.Generations, 10000);
  EXPECT_EQ(plain.ParameterCount, 3);

  struct Case {
    double a, b, lower, upper;
  };
  for (Case c : {Case{0.2, -0.1, -0.1, 0.2}, Case{-0.1, 0.2, -0.1, 0.2}, Case{0.05, 0.05, 0.05, 0.05}}) {
    CGAScanProfile fit(nullptr, 100, 1000, CPoint3(1, 2, 3), c.a, c.b);
    ExpectFreshFit(fit);
    EXPECT_EQ(fit.LowerTolerance, c.lower);
    EXPECT_EQ(fit.UpperTolerance, c.upper);
    EXPECT_EQ(fit.Reference.y, 2.0);
    EXPECT_EQ(fit.PopulationSize, 100);
  }
}

TEST(ScanProfile, TheFirstCandidateBelowTheStartingFitnessBecomesTheBest) {
  CGAScanProfile fit(nullptr, 100, 1000, CPoint3(), 0.1, -0.1);
  fit.EvaluateCandidate(0, 0.5, -0.25, 0.01, 1e99);
  EXPECT_EQ(fit.GetResult(0), 0.5);
  fit.EvaluateCandidate(1, 9.0, 9.0, 9.0, 2e99);  // worse: recorded, not kept
  EXPECT_EQ(fit.CandidateIndex, 1);
  EXPECT_EQ(fit.CandidateX, 9.0);
  EXPECT_EQ(fit.GetResult(1), -0.25);
  EXPECT_EQ(fit.GetResult(2), 0.01);
  // Owned arrays are freed with the profile (the sanitizer build checks).
  fit.SegmentLengths = new double[3]{1, 2, 3};
  fit.NominalPoints = new CPoint3[2];
}

}  // namespace
