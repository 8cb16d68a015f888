#include "core/helpers/NumberWorkplaneHelpers.h"

#include <gtest/gtest.h>

#include "geometry/core/Point3.h"
#include "platform/afx/CString.h"

namespace {

TEST(NumberWorkplaneHelpers, NumberEndingAtAPosition) {
  struct Case { const wchar_t* text; int position; double value; int found; };
  const Case cases[] = {
      {L"TOL 12.5", 7, 12.5, 1}, {L"X -3.25", 6, -3.25, 1}, {L"ABC", 2, 0, 0},
      {L"12", 1, 12, 1}, {L"A 7", 99, 7, 1}, {L"", 0, 0, 0}, {L"5", -1, 0, 0},
  };
  for (const auto& c : cases) {
    int found = -1;
    EXPECT_DOUBLE_EQ(ReadNumberEndingAt(c.position, c.text, &found), c.value) << CString(c.text).ToUtf8();
    EXPECT_EQ(found, c.found) << CString(c.text).ToUtf8();
  }
  EXPECT_EQ(ReadNumberEndingAt(0, nullptr, nullptr), 0.0);
}

TEST(NumberWorkplaneHelpers, ClosestWorkplane) {
  struct Case { CPoint3 v; int workplane; };
  const Case cases[] = {
      {{1, 1, 0}, 2}, {{1, 1, 1}, 0}, {{-2, 1, 0.5}, 4}, {{0, 0, -1}, 3}, {{0, -3, 1}, 5}, {{0, 0, 0}, 0}, {{5, 0, 0}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ClosestWorkplane(c.v), c.workplane) << c.v.x << "," << c.v.y << "," << c.v.z;
}

}  // namespace
