#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/afx/CString.h"
#include "suite/GEOMIXU/GEOMIXU.h"
#include "suite/GEOMIXU/GEOMIXUShape.h"
#include "suite/GEOMIXU/tests/TestShapes.h"

namespace {

struct Shapes : ::testing::Test {
  void SetUp() override {
    box = CADObjFromShape(MakeTestBox(10.0));        // 0..10 on each axis
    sphere = CADObjFromShape(MakeTestSphere(5.0));   // radius 5 at the origin
  }
  void TearDown() override {
    CADObjDelete(box);
    CADObjDelete(sphere);
    CADSetRounding(0, -1);
  }
  CADOBJ box = 0;
  CADOBJ sphere = 0;
};

void ExpectNear3(const double* got, double x, double y, double z) {
  EXPECT_NEAR(got[0], x, 1e-6);
  EXPECT_NEAR(got[1], y, 1e-6);
  EXPECT_NEAR(got[2], z, 1e-6);
}

using Query = int (*)(CADOBJ, const double*, const double*, double*, double*, DWORD);

struct Case {
  const char* name;
  Query query;
  bool onSphere;
  double p[3], v[3];
  double q[3], n[3];  // expected point and unit vector (up to sign when flagged)
  bool vectorUpToSign;
};

int DropBoundary(CADOBJ h, const double* p, const double* v, double* q, double* n, DWORD o) {
  return CADObjDropBoundary(h, p, v, q, n, o);
}

TEST_F(Shapes, QueriesFindThePointAndItsVector) {
  const Case cases[] = {
      {"drop onto box top", CADObjDrop, false, {3, 4, 25}, {0, 0, 0}, {3, 4, 10}, {0, 0, 1}, false},
      {"drop from inside box to nearest face", CADObjDrop, false, {1, 5, 5}, {0, 0, 0}, {0, 5, 5}, {-1, 0, 0}, false},
      {"drop onto sphere", CADObjDrop, true, {0, 0, 9}, {0, 0, 0}, {0, 0, 5}, {0, 0, 1}, false},
      {"pierce box from above", CADObjPierce, false, {5, 5, 20}, {0, 0, -1}, {5, 5, 10}, {0, 0, 1}, false},
      {"pierce box from below", CADObjPierce, false, {5, 5, -20}, {0, 0, 1}, {5, 5, 0}, {0, 0, -1}, false},
      {"pierce sphere along x", CADObjPierce, true, {-20, 0, 0}, {2, 0, 0}, {-5, 0, 0}, {-1, 0, 0}, false},
      {"cut box with plane x=3", CADObjCut, false, {3, 5, 12}, {1, 0, 0}, {3, 5, 10}, {0, 1, 0}, true},
      {"drop onto box boundary", DropBoundary, false, {5, 1, 10}, {0, 0, -1}, {5, 0, 10}, {1, 0, 0}, true},
      {"pierce box boundary", CADObjPierceBoundary, false, {10.5, 4, 20}, {0, 0, -1}, {10, 4, 10}, {0, 1, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double q[3] = {}, n[3] = {};
    ASSERT_EQ(c.query(c.onSphere ? sphere : box, c.p, c.v, q, n, 0x43ff), CAD_FOUND);
    ExpectNear3(q, c.q[0], c.q[1], c.q[2]);
    const double sign = (c.vectorUpToSign && n[0] * c.n[0] + n[1] * c.n[1] + n[2] * c.n[2] < 0) ? -1 : 1;
    ExpectNear3(n, sign * c.n[0], sign * c.n[1], sign * c.n[2]);
  }
}

TEST_F(Shapes, MissesAndBadInputLeaveTheOutputsAlone) {
  const double far[3] = {50, 50, 50}, down[3] = {0, 0, -1}, zero[3] = {0, 0, 0};
  const double nan[3] = {NAN, 0, 0};
  double q[3] = {7, 7, 7}, n[3] = {8, 8, 8};
  EXPECT_EQ(CADObjPierce(box, far, down, q, n, 0), CAD_NOT_FOUND);   // the line passes beside the box
  EXPECT_EQ(CADObjCut(box, far, down, q, n, 0), CAD_NOT_FOUND);      // plane z=50 misses the box
  EXPECT_EQ(CADObjPierce(box, far, zero, q, n, 0), CAD_FAILED);
  EXPECT_EQ(CADObjCut(box, far, zero, q, n, 0), CAD_FAILED);
  EXPECT_EQ(CADObjDrop(box, nan, down, q, n, 0), CAD_FAILED);
  EXPECT_EQ(CADObjDrop(0, far, down, q, n, 0), CAD_FAILED);
  EXPECT_EQ(CADObjDrop(9999999, far, down, q, n, 0), CAD_FAILED);
  ExpectNear3(q, 7, 7, 7);
  ExpectNear3(n, 8, 8, 8);
}

TEST_F(Shapes, BoundaryCallbackCanRefuseTheObject) {
  const double p[3] = {5, 1, 10}, v[3] = {0, 0, -1};
  double q[3] = {}, n[3] = {};
  EXPECT_EQ(CADObjDropBoundary(box, p, v, q, n, [](CADOBJ) { return 0; }), CAD_NOT_FOUND);
  EXPECT_EQ(CADObjDropBoundary(box, p, v, q, n, [](CADOBJ) { return 1; }), CAD_FOUND);
  ExpectNear3(q, 5, 0, 10);
}

TEST_F(Shapes, RoundingAppliesToResultsUntilSwitchedOff) {
  const double p[3] = {0, 0, 20}, v[3] = {1, 1, -1};
  double q[3] = {}, n[3] = {};
  CADSetRounding(1, 3);
  int mode = 0, digits = 0;
  CADGetRounding(&mode, &digits);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(digits, 3);
  ASSERT_EQ(CADObjDrop(sphere, p, v, q, n, 0), CAD_FOUND);
  EXPECT_DOUBLE_EQ(q[2], 5.0);
  const double slanted[3] = {3, 0, 9};
  ASSERT_EQ(CADObjDrop(sphere, slanted, v, q, n, 0), CAD_FOUND);
  EXPECT_DOUBLE_EQ(q[0], std::round(q[0] * 1000) / 1000);
  CADSetRounding(0, -1);
  ASSERT_EQ(CADObjDrop(sphere, slanted, v, q, n, 0), CAD_FOUND);
  EXPECT_NEAR(q[0], 5 * 3 / std::sqrt(90.0), 1e-9);
}

TEST(Collections, TestPointIsKeptPerCollection) {
  const CADCOLL model = CADCollCreate();
  ASSERT_NE(model, 0);
  const double p[3] = {1, 2, 3}, v[3] = {0, 0, 1};
  double q[3] = {}, n[3] = {};
  EXPECT_FALSE(CADCollGetTestPnt(model, q, n));
  EXPECT_TRUE(CADCollShowTestPnt(model, p, v));
  EXPECT_TRUE(CADCollGetTestPnt(model, q, n));
  ExpectNear3(q, 1, 2, 3);
  CADCollDestroy(model);
  EXPECT_FALSE(CADCollShowTestPnt(model, p, v));
}

}  // namespace

namespace {
std::string TempCadFile(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()))).string();
}
}  // namespace

TEST(CollectionFiles, StoredCollectionReadsBackUnchanged) {
  const std::string file = TempCadFile("geomixu_model.CAD");
  const CString name = CString::FromUtf8(file);
  const CADCOLL model = CADCollCreate();
  EXPECT_TRUE(CADCollChanged(model));  // never stored
  const double p[3] = {1.5, -2, 3}, v[3] = {0, 0, 1};
  ASSERT_TRUE(CADCollShowTestPnt(model, p, v));
  ASSERT_TRUE(CADCollToArchive(model, name, 3091));
  EXPECT_FALSE(CADCollChanged(model));
  CADCollSetChanged(model, TRUE);
  EXPECT_TRUE(CADCollChanged(model));

  const CADCOLL read = CADCollCreateFromArchive(name, 3091);
  ASSERT_NE(read, 0);
  EXPECT_NE(read, model);
  EXPECT_FALSE(CADCollChanged(read));
  double q[3], n[3];
  ASSERT_TRUE(CADCollGetTestPnt(read, q, n));
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(q[i], p[i]);
    EXPECT_DOUBLE_EQ(n[i], v[i]);
  }
  CADCollDestroy(read);
  CADCollDestroy(model);
  std::filesystem::remove(file);
}

TEST(CollectionFiles, BadFilesGiveNoCollectionAndFailedWritesKeepTheOldFile) {
  const std::string file = TempCadFile("geomixu_bad.CAD");
  const CString name = CString::FromUtf8(file);
  EXPECT_EQ(CADCollCreateFromArchive(name, 3091), 0);  // missing
  const char* contents[] = {"", "GMXUCAD", "NOTACADFILE-----", "GMXUCAD1\x1\x0\x0\x0\x1"};
  for (const char* text : contents) {
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_EQ(CADCollCreateFromArchive(name, 3091), 0) << text;
  }
  // An unknown collection writes nothing over the file there.
  EXPECT_FALSE(CADCollToArchive(0xFFFE, name, 3091));
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(CADCollChanged(0xFFFE));
  const CADCOLL model = CADCollCreate();
  EXPECT_FALSE(CADCollToArchive(model, L"/nonexistent-folder/model.CAD", 3091));
  EXPECT_TRUE(CADCollChanged(model));
  CADCollDestroy(model);
  std::filesystem::remove(file);
}
