#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "geometry/core/Point3.h"
#include "geometry/core/Transform.h"
#include "platform/ole/Variant.h"

namespace {

// A VARIANT owning an array of `elem` with the given bounds (dimension 1 first), filled
// with 1, 2, 3, ... as far as the element type holds numbers; `vt` is what the VARIANT
// claims to hold, which need not match the array.
struct ArrayVariant {
  VARIANT v;
  ArrayVariant(VARTYPE elem, std::vector<SAFEARRAYBOUND> bounds, VARTYPE vt) {
    VariantInit(&v);
    SAFEARRAY* psa = SafeArrayCreate(elem, static_cast<UINT>(bounds.size()), bounds.data());
    EXPECT_NE(psa, nullptr);
    size_t cells = 1;
    for (const SAFEARRAYBOUND& b : bounds) cells *= b.cElements;
    void* data = nullptr;
    SafeArrayAccessData(psa, &data);
    for (size_t i = 0; i < cells; ++i) {
      if (elem == VT_R8) static_cast<double*>(data)[i] = static_cast<double>(i + 1);
      if (elem == VT_I4) static_cast<LONG*>(data)[i] = static_cast<LONG>(i + 1);
      if (elem == VT_R4) static_cast<float*>(data)[i] = static_cast<float>(i + 1);
    }
    SafeArrayUnaccessData(psa);
    v.vt = vt;
    v.parray = psa;
  }
  ~ArrayVariant() {
    v.vt = VT_ARRAY | VT_R8;  // whatever was claimed, the array is freed by its own type
    VariantClear(&v);
  }
};

constexpr VARTYPE kR8Array = VT_ARRAY | VT_R8;

void ExpectVector(const VARIANT& v, const std::vector<double>& want) {
  ASSERT_EQ(v.vt, kR8Array);
  ASSERT_NE(v.parray, nullptr);
  EXPECT_EQ(SafeArrayGetDim(v.parray), 1u);
  VARTYPE elem = VT_EMPTY;
  SafeArrayGetVartype(v.parray, &elem);
  EXPECT_EQ(elem, VT_R8);
  LONG lower = -1, upper = -1;
  SafeArrayGetLBound(v.parray, 1, &lower);
  SafeArrayGetUBound(v.parray, 1, &upper);
  EXPECT_EQ(lower, 0);
  ASSERT_EQ(upper, static_cast<LONG>(want.size()) - 1);
  for (LONG i = 0; i <= upper; ++i) {
    double d = 0;
    ASSERT_EQ(SafeArrayGetElement(v.parray, &i, &d), S_OK);
    EXPECT_EQ(std::memcmp(&d, &want[i], sizeof d), 0) << "element " << i;
  }
}

TEST(AutomationArrays, PointRoundTripKeepsEveryBit) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const CPoint3 p(-0.0, 1e-300, nan);
  VARIANT v;
  v.vt = VT_BSTR;  // an out value: whatever it held is not read
  ASSERT_TRUE(p.ToVariant(&v));
  ExpectVector(v, {-0.0, 1e-300, nan});
  CPoint3 q(7, 8, 9);
  ASSERT_TRUE(q.FromVariant(v));
  EXPECT_EQ(std::memcmp(q.GetXYZ(), p.GetXYZ(), 3 * sizeof(double)), 0);
  EXPECT_EQ(v.vt, kR8Array);  // reading does not take the array
  VariantClear(&v);
  EXPECT_FALSE(p.ToVariant(nullptr));
}

TEST(AutomationArrays, TransformRoundTripInRecordOrder) {
  const double rec[12] = {10, -2, 3.5, 0, 1, 0, -1, 0, 0, 0, 0, 1};
  const CTransform t(rec);
  VARIANT v;
  ASSERT_TRUE(t.ToVariant(&v));
  ExpectVector(v, std::vector<double>(rec, rec + 12));
  CTransform u;
  ASSERT_TRUE(u.FromVariant(v));
  double back[12];
  u.GetRecord(back);
  EXPECT_EQ(std::memcmp(back, rec, sizeof rec), 0);
  VariantClear(&v);
}

struct RefusedCase {
  const char* what;
  VARTYPE elem;
  std::vector<SAFEARRAYBOUND> bounds;  // dimension 1 first
  VARTYPE vt;
};

// What a point (3 values) and a transform (12 values) refuse; `n` is the count each accepts.
std::vector<RefusedCase> RefusedFor(ULONG n) {
  return {
      {"one more", VT_R8, {{n + 1, 0}}, kR8Array},
      {"one fewer", VT_R8, {{n - 1, 0}}, kR8Array},
      {"empty", VT_R8, {{0, 0}}, kR8Array},
      {"integers", VT_I4, {{n, 0}}, VT_ARRAY | VT_I4},
      {"integers labelled as doubles", VT_I4, {{n, 0}}, kR8Array},
      {"64-bit integers labelled as doubles", VT_I8, {{n, 0}}, kR8Array},
      {"floats labelled as doubles", VT_R4, {{n, 0}}, kR8Array},
      {"two dimensions", VT_R8, {{n, 0}, {2, 0}}, kR8Array},
      {"by reference", VT_R8, {{n, 0}}, VT_BYREF | kR8Array},
      {"variants", VT_VARIANT, {{n, 0}}, VT_ARRAY | VT_VARIANT},
  };
}

TEST(AutomationArrays, PointRefusesOtherArraysAndKeepsItsValue) {
  for (const RefusedCase& c : RefusedFor(3)) {
    ArrayVariant a(c.elem, c.bounds, c.vt);
    CPoint3 p(7, 8, 9);
    EXPECT_FALSE(p.FromVariant(a.v)) << c.what;
    EXPECT_EQ(p, CPoint3(7, 8, 9)) << c.what;
  }
}

TEST(AutomationArrays, TransformRefusesOtherArraysAndKeepsItsValue) {
  const double rec[12] = {1, 2, 3, 0, 1, 0, -1, 0, 0, 0, 0, 1};
  for (const RefusedCase& c : RefusedFor(12)) {
    ArrayVariant a(c.elem, c.bounds, c.vt);
    CTransform t(rec);
    EXPECT_FALSE(t.FromVariant(a.v)) << c.what;
    double back[12];
    t.GetRecord(back);
    EXPECT_EQ(std::memcmp(back, rec, sizeof rec), 0) << c.what;
  }
  ArrayVariant nine(VT_R8, {{9, 0}}, kR8Array);
  CTransform t(rec);
  EXPECT_FALSE(t.FromVariant(nine.v));
}

TEST(AutomationArrays, ValuesThatAreNotArraysAreRefused) {
  VARIANT v;
  VariantInit(&v);
  CPoint3 p(7, 8, 9);
  CTransform t;
  EXPECT_FALSE(p.FromVariant(v));  // VT_EMPTY
  v.vt = VT_R8;
  v.dblVal = 1.0;
  EXPECT_FALSE(p.FromVariant(v));
  v.vt = kR8Array;
  v.parray = nullptr;
  EXPECT_FALSE(p.FromVariant(v));
  EXPECT_FALSE(t.FromVariant(v));
  EXPECT_EQ(p, CPoint3(7, 8, 9));
  EXPECT_TRUE(t.IsIdentity());
}

// A client whose arrays start at 1 passes the same three values; they are read in order.
TEST(AutomationArrays, LowerBoundOtherThanZeroReadsInOrder) {
  ArrayVariant a(VT_R8, {{3, 1}}, kR8Array);
  CPoint3 p;
  ASSERT_TRUE(p.FromVariant(a.v));
  EXPECT_EQ(p, CPoint3(1, 2, 3));
}

}  // namespace
