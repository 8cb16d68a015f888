#include "geometry/numeric/bestfit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/numeric/tests/bestfit_test_items.h"

namespace {

TEST_F(BestFitAlign, RecoversRigidMotionIn3D) {
  const Motion mo = rotationZ(30, 1, -2, 0.5);
  makeItems(mo);
  double out[12], scale = 0;
  EXPECT_EQ(align(1, 0, 0, out, nullptr, &scale), 1);
  expectMotion(out, mo, 1e-9);
  EXPECT_NEAR(scale, 1.0, 1e-12);
}

TEST_F(BestFitAlign, TransformRecordStartsWithNegatedTranslation) {
  items.resize(3);
  const double nom[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) {
      items[i].nominal[k] = nom[i][k];
      items[i].measured[k] = nom[i][k] + (k == 0 ? 5 : 0);
    }
  for (auto& it : items) pointers.push_back(&it);
  double out[12];
  EXPECT_EQ(align(1, 0, 0, out), 1);
  expectMotion(out, rotationZ(0, 5, 0, 0), 1e-12);
}

TEST_F(BestFitAlign, ScaleIsFittedOnRequest) {
  const Motion mo = rotationZ(-20, 3, 4, 5, 0.5);
  makeItems(mo);
  double out[12], scale = 0;
  EXPECT_EQ(align(1, 0, 0, out, nullptr, &scale), 1);
  EXPECT_NEAR(scale, 0.5, 1e-12);
  expectMotion(out, mo, 1e-9);
}

TEST_F(BestFitAlign, MirrorGivesProperRotation) {
  makeItems(rotationZ(0, 0, 0, 0));
  for (auto& it : items) it.measured[0] = -it.nominal[0];
  double out[12];
  ASSERT_EQ(align(1, 0, 0, out), 1);
  const double* R = out + 3;
  const double det = R[0] * (R[4] * R[8] - R[5] * R[7]) - R[1] * (R[3] * R[8] - R[5] * R[6]) +
                     R[2] * (R[3] * R[7] - R[4] * R[6]);
  EXPECT_NEAR(det, 1.0, 1e-12);
}

TEST_F(BestFitAlign, ConstraintsAndAxisCodes) {
  const Motion mo = rotationZ(10, 2, 3, 4);
  makeItems(mo);
  double viaCodes[12], direct[12];
  struct Case { int a, b, constraint; };
  const Case cases[] = {{0, 0, 0}, {0, 4, 2}, {7, 0, 1}};
  for (const auto& c : cases) {
    const int codes[2] = {c.a, c.b};
    ASSERT_EQ(align(1, 0, 99, viaCodes, codes), 1);
    ASSERT_EQ(align(1, 0, c.constraint, direct), 1);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(viaCodes[i], direct[i], 1e-12) << c.a << "," << c.b;
  }
  // Translation only: the weighted centroid difference, no rotation.
  makeItems(rotationZ(0, 1, 2, 3));
  ASSERT_EQ(align(1, 0, 2, direct), 1);
  expectMotion(direct, rotationZ(0, 1, 2, 3), 1e-12);
  // Per-axis: translation in x only.
  const int xOnly[2] = {5, 0};
  ASSERT_EQ(align(1, 0, 0, direct, xOnly), 1);
  expectMotion(direct, rotationZ(0, 1, 0, 0), 1e-12);
  // Per-axis: rotation about z through the origin, no translation.
  makeItems(rotationZ(25, 0, 0, 0));
  const int zTurn[2] = {7, 1};
  ASSERT_EQ(align(1, 0, 0, direct, zTurn), 1);
  expectMotion(direct, rotationZ(25, 0, 0, 0), 1e-9);
  // Rotation about z with translation.
  makeItems(rotationZ(-15, 1, 1, 2));
  ASSERT_EQ(align(1, 0, 3, direct), 1);
  expectMotion(direct, rotationZ(-15, 1, 1, 2), 1e-9);
}

TEST_F(BestFitAlign, RotationAboutGivenCentre) {
  const Motion mo = rotationZ(40, 0, 0, 0);
  makeItems(mo);
  const double centre[6] = {0, 0, 0, 0, 0, 0};
  double out[12];
  ASSERT_EQ(align(1, 0, 1, out, nullptr, nullptr, centre), 1);
  expectMotion(out, mo, 1e-9);
}

TEST_F(BestFitAlign, WorkplaneFitUsesXAndY) {
  const Motion mo = rotationZ(12, -1, 2, 0);
  makeItems(mo);
  for (auto& it : items) it.measured[2] += 100;   // heights take no part
  double out[12];
  ASSERT_EQ(align(0, 0, 0, out), 1);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(out[i], -mo.t[i], 1e-9);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) EXPECT_NEAR(out[3 + 3 * i + j], mo.R[i][j], 1e-9);
  EXPECT_EQ(out[11], 1.0);
}

TEST_F(BestFitAlign, SkippedItemsAndWeights) {
  const Motion mo = rotationZ(5, 1, 1, 1);
  makeItems(mo);
  // Noise on the last item so that weights matter.
  items[5].measured[0] += 0.3;
  double base[12], other[12];
  ASSERT_EQ(align(1, 0, 0, base), 1);
  for (auto& it : items) it.weight = 2;
  ASSERT_EQ(align(1, 0, 0, other), 1);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(base[i], other[i], 1e-12);
  items[2].weight = -2;   // acts as 2
  ASSERT_EQ(align(1, 0, 0, other), 1);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(base[i], other[i], 1e-12);

  CBFItem scanItem;
  scanItem.scan = true;
  scanItem.measured[0] = 1000;
  pointers.push_back(&scanItem);
  pointers.push_back(nullptr);
  ASSERT_EQ(align(1, 0, 0, other), 1);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(base[i], other[i], 1e-12);
}

TEST_F(BestFitAlign, DegenerateInput) {
  double out[12] = {7};
  EXPECT_EQ(bestfit_align(0, nullptr, 1, 0, 0, nullptr, out, nullptr, nullptr), 0);
  makeItems(rotationZ(0, 1, 0, 0), 3);
  for (auto& it : items) it.weight = 0;
  out[0] = 7;
  EXPECT_EQ(align(1, 0, 0, out), 1);   // no weight: nothing fitted, nothing written
  EXPECT_EQ(out[0], 7.0);
  // A single point: the translation maps it, the rotation stays proper.
  makeItems(rotationZ(0, 1, 2, 3), 1);
  ASSERT_EQ(align(1, 0, 0, out), 1);
  for (double v : out) EXPECT_FALSE(std::isnan(v));
  EXPECT_NEAR(out[0], -1, 1e-12);
  // Non-finite input is a failed fit, not a result.
  makeItems(rotationZ(0, 0, 0, 0));
  items[1].measured[0] = NAN;
  EXPECT_EQ(align(1, 0, 0, out), 0);
}

TEST(BestFitWeights, FromFactorsAndTolerances) {
  registerReader();
  std::vector<CBFItem> items(3);
  items[2].factor = 2;
  CBFItem* base = items.data();
  std::vector<CBFItem*> list = {&items[0], &items[1], &items[2]};
  double buffer[3];
  double* out = buffer;
  EXPECT_EQ(bestfit_weights(3, list.data(), 1, 0, &out, 0), 3);
  EXPECT_NEAR(out[0], std::sqrt(1.0 / 6), 1e-12);
  EXPECT_NEAR(out[2], std::sqrt(4.0 / 6), 1e-12);
  EXPECT_EQ(bestfit_weights(3, list.data(), 1, 2, &out, 0), 3);
  EXPECT_NEAR(out[0], 0.5, 1e-12);
  EXPECT_NEAR(out[2], 1.0, 1e-12);

  for (auto& it : items) it.factor = 0;
  EXPECT_EQ(bestfit_weights(3, list.data(), 1, 0, &out, 0), 3);
  for (double v : buffer) EXPECT_EQ(v, 0.0);

  // 3D with tolerances: f = F / (P - N); two items of 0.2 and 0.1 zones.
  items[0].factor = items[1].factor = 1;
  items[0].plusTol = 0.1;
  items[0].minusTol = -0.1;
  items[1].plusTol = 0.05;
  items[1].minusTol = -0.05;
  items[2].scan = true;
  EXPECT_EQ(bestfit_weights(3, list.data(), 1, 2, &out, 1), 2);
  EXPECT_NEAR(out[0], 0.5, 1e-12);   // 25 / 100, root
  EXPECT_NEAR(out[1], 1.0, 1e-12);
  (void)base;
}

}  // namespace
