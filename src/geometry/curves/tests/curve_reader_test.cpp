#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "geometry/curves/CurveReader.h"
#include "geometry/curves/SplineCurve.h"

namespace {

std::string writeFile(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / ("curve_reader_" + name + ".txt");
  std::ofstream(path) << text;
  return path.string();
}

}  // namespace

TEST(CurveReader, ReadsOpenAndClosedCurves) {
  struct Case {
    const char* name;
    const char* text;
    int dim, last, closed;
  };
  const Case cases[] = {
      // One Bezier segment in the plane after a single header line.
      {"bezier2", "1 2 0.0 0\nheader\n3\n0.0\n1.0\n0\n0 0\n1 1\n2 1\n3 0\n", 2, 3, 0},
      // Selector 3 skips four header lines; two lines are skipped after the count.
      {"space", "3 3 0.5 0\nh1\nh2\nh3\nh4\n4\n0\n0.5\n1\n2\nskip\nskip\n0 0 0\n1 0 1\n2 1 1\n3 1 0\n4 0 0\n", 3, 4, 0},
      {"closed", "1 2 0 1\nh\n7\n0\n1\n2\n3\n4\n5\n0\n0 0\n1 0\n2 1\n1 2\n0 1\n0 0\n1 0\n2 1\n", 2, 7, 1},
  };
  for (const auto& c : cases) {
    CurveList* list = curve_list_new();
    SplineCurve* curve = curve_read(writeFile(c.name, c.text).c_str(), list);
    ASSERT_NE(curve, nullptr) << c.name;
    EXPECT_EQ(list->count, 1);
    EXPECT_EQ(curve->dim, c.dim);
    EXPECT_EQ(curve->lastIndex, c.last);
    EXPECT_EQ(curve->closed, c.closed);
    EXPECT_EQ(curve->z == nullptr, c.dim == 2);
    if (!c.closed) {
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(curve->knots[i], curve->knots[3]) << c.name;
        EXPECT_EQ(curve->knots[c.last + 2 + i], curve->knots[c.last + 1]) << c.name;
      }
    } else {
      EXPECT_EQ(curve->knots[2], curve->knots[c.last] - 5);   // periodic with period 5
      EXPECT_EQ(curve->knots[c.last + 2], curve->knots[4] + 5);
    }
    curve_list_free(list);
  }
}

TEST(CurveReader, DamagedFilesGiveNoCurve) {
  const char* damaged[] = {
      "",                                    // empty
      "1 4 0 0\nh\n3\n0\n1\n0\n",            // dimension 4
      "1 2 0 0\nh\n3\n0\n1\n0\n0 0\n1 1\n",  // control points missing
      "1 2 0 0\nh\nx\n",                     // index not a number
      "1 2 0 0\nh\n-5\n",                    // index out of range
      "1 2 0 0\nh\n2\n0\n0\n0 0\n1 1\n2 0\n",  // an open cubic curve needs four points
      "1 2 0 0\nh\n1\n0\n0 0\n1 1\n",
  };
  int k = 0;
  for (const char* text : damaged) {
    CurveList* list = curve_list_new();
    EXPECT_EQ(curve_read(writeFile("bad" + std::to_string(k++), text).c_str(), list), nullptr) << text;
    EXPECT_EQ(list->count, 0);
    curve_list_free(list);
  }
  EXPECT_EQ(curve_read("/nonexistent/curve.txt", nullptr), nullptr);
}
