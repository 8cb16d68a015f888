#include <gtest/gtest.h>

#include <memory>

#include "core/command/CommandFlags.h"
#include "core/program/part_program.h"
#include "dimensions/BasicDimension.h"
#include "dimensions/QentMath.h"
#include "geometry/datum/QentOrientation.h"

namespace {

// A datum feature of size: its measured diameter, and whether it is a hole.
class SizedFeature : public CVTXcommand {
 public:
  SizedFeature(CVTXpart_program* p, double diameter, bool hole) : CVTXcommand(p), m_diameter(diameter) {
    sbit(INOUT, hole ? 1 : 0);
  }
  int type() override { return 202; }
  int feature() override { return 2; }
  void gp(int item, int kind, int, CVTXcommand*, CPoint3& out, int) override {
    out = item == 6 && kind == 3 ? CPoint3(m_diameter, m_diameter, m_diameter) : CPoint3();
  }

 private:
  double m_diameter;
};

class OrientationBonusTest : public ::testing::Test {
 protected:
  // A perpendicularity whose datum k has nominal size 10, plus 0.1 and minus 0.1.
  std::unique_ptr<CVTXbasic_dimension> Dimension(int type, int k = 0) {
    auto d = std::make_unique<CVTXbasic_dimension>(&program, type, nullptr);
    d->set_size_nominal(k + 2, 10.0);
    d->set_size_plus_tol(k + 2, 0.1);
    d->set_size_minus_tol(k + 2, 0.1);
    return d;
  }
  CVTXpart_program program;
  CQentMath math;
};

TEST_F(OrientationBonusTest, MaterialConditionBonusOfHolesAndStuds) {
  struct Case { double actual; bool hole; int condition; double bonus; };
  const Case cases[] = {
      {10.05, true, MMC_CONDITION, 0.15},   // departure from the smallest hole 9.9
      {10.3, true, MMC_CONDITION, 0.2},     // beyond the band: the whole band
      {9.85, true, MMC_CONDITION, 0.0},     // smaller than its MMC size
      {9.95, false, MMC_CONDITION, 0.15},   // departure from the largest stud 10.1
      {10.2, false, MMC_CONDITION, 0.0},
      {10.05, true, LMC_CONDITION, 0.05},   // departure from the largest hole
      {10.05, false, LMC_CONDITION, 0.15},  // departure from the smallest stud
      {9.0, false, LMC_CONDITION, 0.0},
  };
  for (int type : {DIMENSION_PERPENDICULARITY, DIMENSION_PARALLELISM, DIMENSION_ANGULARITY})
    for (const Case& c : cases) {
      auto dim = Dimension(type);
      SizedFeature datum(&program, c.actual, c.hole);
      CQentOrientation o(dim.get(), 0.5);
      o.set_datums(&datum, c.condition, nullptr, RFS_CONDITION, nullptr, RFS_CONDITION);
      EXPECT_EQ(o.apply_datum_bonus(&math, 0, &datum, c.condition), 0);
      EXPECT_NEAR(dim->get_size_bonus(2), c.bonus, 1e-12) << type << " " << c.actual;
      EXPECT_NEAR(math.datum_bonus[0], c.bonus, 1e-12);
      EXPECT_DOUBLE_EQ(dim->get_size_measured(2), c.actual);
    }
}

TEST_F(OrientationBonusTest, EachDatumWritesItsOwnGroupAndEntry) {
  for (int k = 0; k < 3; ++k) {
    auto dim = Dimension(DIMENSION_PARALLELISM, k);
    SizedFeature datum(&program, 10.05, true);
    CQentOrientation o(dim.get(), 0.0);
    CQentMath m;
    EXPECT_EQ(o.apply_datum_bonus(&m, k, &datum, MMC_CONDITION), 0);
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(m.datum_bonus[j], j == k ? 0.15 : 0.0, 1e-12);
      EXPECT_NEAR(dim->get_size_bonus(j + 2), j == k ? 0.15 : 0.0, 1e-12);
      EXPECT_DOUBLE_EQ(dim->get_size_measured(j + 2), j == k ? 10.05 : 0.0);
    }
    EXPECT_DOUBLE_EQ(dim->get_size_bonus(1), 0.0);  // the toleranced feature's record
  }
}

TEST_F(OrientationBonusTest, NothingIsStoredAtRfsOrWithoutDimensionOrFeature) {
  auto dim = Dimension(DIMENSION_PERPENDICULARITY);
  SizedFeature datum(&program, 10.05, true);
  math.datum_bonus[0] = 7.0;
  CQentOrientation o(dim.get(), 0.0);
  EXPECT_NE(o.apply_datum_bonus(&math, 0, &datum, RFS_CONDITION), 0);
  EXPECT_NE(o.apply_datum_bonus(&math, 0, nullptr, MMC_CONDITION), 0);
  EXPECT_NE(o.apply_datum_bonus(&math, 3, &datum, MMC_CONDITION), 0);
  EXPECT_NE(o.apply_datum_bonus(&math, -1, &datum, MMC_CONDITION), 0);
  CQentOrientation none(nullptr, 0.0);
  EXPECT_NE(none.apply_datum_bonus(&math, 0, &datum, MMC_CONDITION), 0);
  EXPECT_DOUBLE_EQ(math.datum_bonus[0], 7.0);
  EXPECT_DOUBLE_EQ(dim->get_size_bonus(2), 0.0);
  EXPECT_DOUBLE_EQ(dim->get_size_measured(2), 0.0);
}

// Another kind has no datum groups to read: the band is empty, the math object gets
// the extra amount alone and the dimension keeps its records.
TEST_F(OrientationBonusTest, AnotherKindStoresOnlyTheExtraAmount) {
  auto dim = Dimension(1100);
  SizedFeature datum(&program, 10.05, true);
  math.datum_bonus[0] = 7.0;
  CQentOrientation o(dim.get(), 0.0);
  EXPECT_EQ(o.apply_datum_bonus(&math, 0, &datum, MMC_CONDITION), 1100 - 1112);
  EXPECT_DOUBLE_EQ(math.datum_bonus[0], 0.0);
  EXPECT_DOUBLE_EQ(dim->get_size_bonus(2), 0.0);
  EXPECT_DOUBLE_EQ(dim->get_size_measured(2), 0.0);
}

TEST_F(OrientationBonusTest, DatumsAreKeptWithTheirCodes) {
  auto dim = Dimension(DIMENSION_ANGULARITY);
  SizedFeature a(&program, 1, true), b(&program, 2, false);
  CQentOrientation o(dim.get(), 0.25);
  o.set_datums(&a, MMC_CONDITION, &b, LMC_CONDITION, nullptr, RFS_CONDITION);
  EXPECT_EQ(o.program, &program);
  EXPECT_DOUBLE_EQ(o.value, 0.25);
  EXPECT_EQ(o.datum[0], &a);
  EXPECT_EQ(o.datum[1], &b);
  EXPECT_EQ(o.datum[2], nullptr);
  EXPECT_EQ(o.datum_code[1], LMC_CONDITION);
  EXPECT_EQ(o.datum_code[2], RFS_CONDITION);
}

}  // namespace
