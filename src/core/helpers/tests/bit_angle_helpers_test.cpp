#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/command/BitVector.h"
#include "core/helpers/AngleHelpers.h"
#include "core/helpers/BitHelpers.h"
#include "geometry/core/Point3.h"

namespace {

constexpr double kPi = 3.141592653589793;

TEST(BitHelpers, SetAndClearWriteTheMaskBits) {
  struct Case { std::uint32_t word, mask; int on; std::uint32_t result; };
  const Case cases[] = {
      {0x1, 0x1, 0, 0x0}, {0x1, 0x1, 5, 0x1}, {0x0, 0x4, 1, 0x4},
      {0x1, 0x3, 1, 0x3},   // a partly set mask ends fully set
      {0x3, 0x3, 1, 0x3}, {0x7, 0x3, 0, 0x4}, {0x2, 0x3, 0, 0x0},
  };
  for (const auto& c : cases) {
    std::uint32_t w = c.word;
    sbit(&w, c.mask, c.on);
    EXPECT_EQ(w, c.result) << std::hex << c.word << "/" << c.mask << "/" << c.on;
    std::uint16_t h = static_cast<std::uint16_t>(c.word);
    sbit(h, static_cast<std::uint16_t>(c.mask), static_cast<std::int16_t>(c.on));
    EXPECT_EQ(h, c.result);
    std::uint64_t big = std::uint64_t(c.word) << 32;
    sbit64(big, std::uint64_t(c.mask) << 32, c.on);
    EXPECT_EQ(big, std::uint64_t(c.result) << 32);
  }
  std::uint8_t b = 0;
  sbitb(&b, 0x0101, 1);
  EXPECT_EQ(b, 0x01);
  sbitb(&b, 0x0101, 1);
  EXPECT_EQ(b, 0x01);  // the bits above the byte do not count
  sbit(static_cast<std::uint32_t*>(nullptr), 1u, 1);
}

TEST(BitHelpers, TestsAndToggles) {
  EXPECT_EQ(cbit(0x10u, 0x30u), 1);
  EXPECT_EQ(cbit(0x10u, 0x20u), 0);
  EXPECT_EQ(cbit64(1ull << 40, 1ull << 40), 1);
  std::uint32_t w = 0x5;
  EXPECT_EQ(togglebit(&w, 0x4), 1);
  EXPECT_EQ(w, 0x1u);
  EXPECT_EQ(togglebit(w, 0x4), 0);
  EXPECT_EQ(w, 0x5u);
  CBitVector flags;
  sbit(&flags, CBitVector(90), 1);
  EXPECT_EQ(cbit(flags, CBitVector(90)), 1);
  sbit(&flags, CBitVector(90), 0);
  EXPECT_EQ(cbit(flags, CBitVector(90)), 0);
}

TEST(AngleHelpers, AnglesAboutAnAxis) {
  struct Case { CPoint3 v, normal, reference; double angle; };
  const Case cases[] = {
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, kPi / 2},
      {{-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, kPi},
      {{1, 1, 0}, {0, 0, 1}, {0, 1, 0}, -kPi / 4},
      {{0, 0, 5}, {0, 0, 1}, {1, 0, 0}, 0},   // along the normal: x taken as 1
  };
  for (const auto& c : cases) EXPECT_NEAR(find_angle(c.v, c.normal, c.reference), c.angle, 1e-12);
  EXPECT_NEAR(calc_angle(CPoint3(0, 0, 1), CPoint3(10, 0, 0), CPoint3(10, -2, 3)), -kPi / 2, 1e-12);
  EXPECT_NEAR(find_angle(nullptr, CPoint3(0, -1, 0), CPoint3(0, 0, 1), nullptr), -kPi / 2, 1e-12);
}

TEST(AngleHelpers, SmallRoutines) {
  double v[] = {1, 3, 2};
  std::qsort(v, 3, sizeof(double), comparedouble_descend);
  EXPECT_EQ(v[0], 3);
  EXPECT_EQ(v[2], 1);
  EXPECT_EQ(round_half_away(2.5), 3);
  EXPECT_EQ(round_half_away(-2.5), -3);
  EXPECT_EQ(round_half_away(2.49), 2);
  EXPECT_EQ(lighten_color(0xFF0A7280u), 0x0082EAEBu);  // 0x0A+120, 0x72 (114)+120, 0x80 -> 235
  double* a = to_double(1.5f, 2.5f, 3.5f);
  for (int i = 0; i < 9; ++i) to_double(0, 0, 0);
  EXPECT_EQ(a[1], 2.5);
}

}  // namespace
