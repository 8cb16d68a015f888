#include "geometry/numeric/alloc.h"

#include <gtest/gtest.h>

namespace {

void deleteMatrix(double** m) {
  delete[] m[0];
  delete[] m;
}

TEST(NewFamily, NonPositiveSizesGiveNull) {
  EXPECT_EQ(new_Dvector(0, 1), nullptr);
  EXPECT_EQ(new_Dmatrix(0, 5, 1), nullptr);
  EXPECT_EQ(new_Dmatrix(5, 0, 1), nullptr);
  EXPECT_EQ(new_Dtrimatrix(0, 1), nullptr);
}

TEST(NewFamily, LayoutsAndZeroFill) {
  double** m = new_Dmatrix(3, 4, 1);
  ASSERT_NE(m, nullptr);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(m[0][i], 0.0);
  EXPECT_EQ(m[2] - m[0], 8);
  deleteMatrix(m);
  double** t = new_Dtrimatrix(4, 1);
  EXPECT_EQ(t[3] - t[0], 6);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(t[0][i], 0.0);
  deleteMatrix(t);
  double* v = new_Dvector(5, 1);
  EXPECT_EQ(v[4], 0.0);
  delete[] v;
}

TEST(HeapFamily, MatrixLayout) {
  double** m = calloc_Dmatrix(3, 4);
  EXPECT_EQ(m[1] - m[0], 4);
  EXPECT_EQ(m[2] - m[1], 4);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(m[0][i], 0.0);
  free_Dmatrix(&m);
  EXPECT_EQ(m, nullptr);
  free_Dmatrix(&m);   // null is no error

  double** t = calloc_Dtrimatrix(4);
  EXPECT_EQ(t[3] - t[0], 6);
  EXPECT_EQ(t[2] - t[1], 2);
  free_Dmatrix(&t);

  int32_t** im = calloc_Imatrix(2, 2);
  EXPECT_EQ(im[1] - im[0], 2);
  free_Imatrix(&im);
  EXPECT_EQ(im, nullptr);
}

TEST(HeapFamily, VectorsResizeAndRelease) {
  double* v = nullptr;
  free_Dvector(&v);
  realloc_Dvector(&v, 3);
  v[0] = 1;
  v[1] = 2;
  realloc_Dvector(&v, 3);   // same size still clears
  EXPECT_EQ(v[0], 0.0);
  v[0] = 7;
  resize_Dvector(&v, 10);
  EXPECT_EQ(v[0], 7.0);
  free_Dvector(&v);
  EXPECT_EQ(v, nullptr);

  int32_t* iv = calloc_Ivector(2);
  iv[1] = 4;
  EXPECT_EQ(realloc_Ivector(&iv, 5), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(iv[i], 0);
  free_Ivector(&iv);
  EXPECT_EQ(iv, nullptr);
}

TEST(HeapFamily, ReallocMatrixGrowsAndReleases) {
  double** m = calloc_Dmatrix(3, 4);
  m[2][3] = 5;
  realloc_Dmatrix(&m, 3, 4, 5, 4);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(m[i] - m[i - 1], 4);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(m[0][i], 0.0);
  m[4][3] = 1;   // the new rows are usable
  realloc_Dmatrix(&m, 5, 4, 0, 4);
  EXPECT_EQ(m, nullptr);
  realloc_Dmatrix(&m, 0, 0, 2, 2);   // from nothing
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m[1] - m[0], 2);
  free_Dmatrix(&m);
}

TEST(HeapFamily, ResizeMatrixKeepsBlockOrder) {
  double** m = calloc_Dmatrix(2, 3);
  for (int i = 0; i < 6; ++i) m[0][i] = i + 1;
  resize_Dmatrix(&m, 2, 3, 3, 2);
  EXPECT_EQ(m[1][0], 3.0);   // old (0,2)
  EXPECT_EQ(m[2][1], 6.0);
  EXPECT_EQ(m[2] - m[0], 4);
  free_Dmatrix(&m);
}

TEST(HeapFamily, TriangleAndRowMatrices) {
  double** t = calloc_Dtrimatrix(2);
  t[1][1] = 3;
  realloc_Dtrimatrix(&t, 2, 4);
  EXPECT_EQ(t[3] - t[0], 6);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(t[0][i], 0.0);
  realloc_Dtrimatrix(&t, 4, 0);
  EXPECT_EQ(t, nullptr);

  double** r = calloc_Dtrirows(3);
  r[2][2] = 1;
  realloc_Dtrirows(&r, 3, 5);
  r[4][4] = 2;
  EXPECT_EQ(r[2][2], 0.0);
  realloc_Dtrirows(&r, 5, 2);
  EXPECT_EQ(r[1][1], 0.0);
  free_Drowmatrix(r, 2);

  int32_t** ir = calloc_Irowmatrix(2, 3);
  ir[1][2] = 1;
  free_Irowmatrix(ir, 2);
}

}  // namespace
