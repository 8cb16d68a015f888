#include <gtest/gtest.h>

#include "core/command/BitVector.h"
#include "core/command/CommandFlags.h"
#include "platform/afx/CString.h"

namespace {
struct FlagBitCase { int flag; int word; std::uint32_t bits; };
const FlagBitCase kFlagBits[] = {
    {1, 0, 1u}, {32, 0, 0x80000000u}, {33, 1, 1u}, {118, 3, 1u << 21}, {128, 3, 0x80000000u},
    {0, -1, 0}, {-1, -1, 0}, {129, -1, 0},  // outside 1..128: the empty set
};
}  // namespace

TEST(BitVector, FlagNumbersMapToWordsAndBits) {
  for (const auto& c : kFlagBits) {
    CBitVector v(c.flag);
    for (int w = 0; w < 4; ++w) EXPECT_EQ(v.Word(w), w == c.word ? c.bits : 0u) << c.flag << " word " << w;
  }
}

TEST(BitVector, SetChangesOnlyOneNamedFlag) {
  CBitVector v;
  v.Set(CBitVector(1) | CBitVector(2), 1);  // two flags in one word: ignored
  EXPECT_TRUE(v.IsEmpty());
  v.Set(CBitVector(1) | CBitVector(40), 1);  // later words are never looked at
  EXPECT_EQ(v, CBitVector(1));
  v.Set(CBitVector(120), 1);  // unnamed flag
  EXPECT_EQ(v, CBitVector(1));
  EXPECT_TRUE((~CBitVector()).Intersects(CBitVector(120)));
}

TEST(BitVector, TrackingErrorsClearsMissedAndUnexpectedHits) {
  CBitVector v = COMMAND_TRACKS_ERRORS | COMMAND_MISSED_HIT | COMMAND_UNEXPECTED_HIT;
  v.Set(COMMAND_TRACKS_ERRORS, 1);
  EXPECT_EQ(v, COMMAND_TRACKS_ERRORS);
  CBitVector w = COMMAND_MISSED_HIT;
  w.Set(COMMAND_TRACKS_ERRORS, 0);
  EXPECT_EQ(w, COMMAND_MISSED_HIT);
}

TEST(BitVector, TextFormPutsFlag128First) {
  EXPECT_EQ(CString(CBitVector(1).ToString()), CString(std::wstring(127, L'0') + L"1"));
  EXPECT_EQ(CString(CBitVector(128).ToString()), CString(L"1" + std::wstring(127, L'0')));
  EXPECT_EQ(CBitVector().ToString().GetLength(), 128);
}

TEST(BitVector, OldFlagWordsSetEveryFlagTheyStoodFor) {
  struct Case { std::uint32_t old; std::vector<int> flags; };
  const Case cases[] = {
      {0, {}}, {1u << 16, {16, 17, 18, 19, 55}}, {1u << 15, {16}}, {1u << 26, {37, 38, 39, 40}}, {1u << 31, {49}},
  };
  for (const auto& c : cases) {
    CBitVector v(5);
    v.SetFromOldFlagWord(c.old);
    CBitVector expect;
    for (int f : c.flags) expect |= CBitVector(f);
    EXPECT_EQ(v, expect) << std::hex << c.old;
  }
}

TEST(BitVector, FirstWordAndFlagWord) {
  CBitVector v(40);
  v.SetFirstWord(-1);
  EXPECT_EQ(v.GetFirstWord(), -1);
  EXPECT_TRUE(v.Intersects(CBitVector(40)));
  CFlagWord w(6);
  w |= 1; w &= 5; w ^= 4; w += 2; w -= 1;
  EXPECT_EQ(static_cast<int>(w), 2);
}
