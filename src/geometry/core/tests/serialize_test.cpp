#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "geometry/core/Transform.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CMemFile.h"

namespace {

template <class T>
std::vector<BYTE> Store(T& value) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    value.Serialize(ar);
    ar.Close();
  }
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// Loads `value` from the bytes; false when the archive ran out.
template <class T>
bool Load(const std::vector<BYTE>& bytes, T& value) {
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  try {
    value.Serialize(ar);
  } catch (CArchiveException* e) {
    e->Delete();
    return false;
  }
  return true;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Serialize, PointIsTwentyFourLittleEndianBytesBitExact) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  CPoint3 p(-0.0, nan, 1.5);
  const std::vector<BYTE> bytes = Store(p);
  ASSERT_EQ(bytes.size(), 24u);
  // 1.5 is 0x3FF8000000000000, stored low byte first.
  EXPECT_EQ(bytes[16 + 7], 0x3F);
  EXPECT_EQ(bytes[16 + 6], 0xF8);
  EXPECT_EQ(bytes[16], 0x00);
  CPoint3 back(9, 9, 9);
  ASSERT_TRUE(Load(bytes, back));
  EXPECT_TRUE(SameBits(back.x, -0.0));
  EXPECT_TRUE(SameBits(back.y, nan));
  EXPECT_EQ(back.z, 1.5);
}

TEST(Serialize, TransformIsNinetySixBytesAndRoundTrips) {
  CTransform t;
  double dir[3] = {0.2, 0.1, 0.9};
  const double origin[3] = {1.25, -7, 3};
  t.LevelToVector(dir, origin, 0);
  const std::vector<BYTE> bytes = Store(t);
  ASSERT_EQ(bytes.size(), 96u);
  CTransform back;
  ASSERT_TRUE(Load(bytes, back));
  double a[12], b[12];
  t.GetRecord(a);
  back.GetRecord(b);
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(SameBits(a[i], b[i])) << i;
}

TEST(Serialize, PointStreamOperators) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << CPoint3(1, 2, 3);
    ar.Close();
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CPoint3 p;
  ar >> p;
  EXPECT_TRUE(p == CPoint3(1, 2, 3));
}

TEST(Serialize, TruncatedDataLeavesTheValueAsItWas) {
  CPoint3 p(1, 2, 3);
  std::vector<BYTE> bytes = Store(p);
  bytes.resize(20);
  CPoint3 kept(7, 8, 9);
  EXPECT_FALSE(Load(bytes, kept));
  EXPECT_TRUE(kept == CPoint3(7, 8, 9));

  CTransform t;
  std::vector<BYTE> tb = Store(t);
  tb.resize(50);
  CTransform moved;
  moved.SetOrigin(CPoint3(4, 5, 6));
  EXPECT_FALSE(Load(tb, moved));
  EXPECT_EQ(moved.m_origin[0], 4);
}

}  // namespace
