#include "core/helpers/PointInfoRecords.h"

#include "core/program/part_program.h"
#include "features/PointInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(PointInfoRecords, ArraysAreFilledAndEmptied) {
  CVTXpart_program program;
  CPointInfoArray array;
  init_pointinfoarray(&program, &array, 3);
  ASSERT_EQ(array.GetSize(), 3);
  for (INT_PTR i = 0; i < 3; ++i) {
    ASSERT_NE(array.GetAt(i), nullptr);
    EXPECT_EQ(array.GetAt(i)->m_owner, &program);
  }
  CVTXPointInfo* first = array.GetAt(0);
  init_pointinfoarray(&program, &array, 3);  // same count: the records stay
  EXPECT_EQ(array.GetAt(0), first);

  init_pointinfoarray(&program, &array, 5);  // the old records go (the sanitizer checks)
  EXPECT_EQ(array.GetSize(), 5);
  init_pointinfoarray(&program, nullptr, 2);

  delete_pointinfoarray(&array);
  EXPECT_EQ(array.GetSize(), 0);
  delete_pointinfoarray(nullptr);
}

TEST(PointInfoRecords, DimensionColoursNeedMoreThanThree) {
  std::unique_ptr<DWORD[]> colors(new DWORD[2]{7, 8});
  EXPECT_FALSE(InitializeDimColor(colors, 3));
  EXPECT_EQ(colors[0], 7u);
  ASSERT_TRUE(InitializeDimColor(colors, 4));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(colors[i], 0u);
}

}  // namespace
