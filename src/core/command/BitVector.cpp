#include "core/command/BitVector.h"

#include <bit>

namespace {
constexpr int kLastNamedFlag = 118;
}

CBitVector::CBitVector(int n) {
  if (n <= 0 || n > 128) return;
  m_words[(n - 1) / 32] = 1u << ((n - 1) % 32);
}

CBitVector CBitVector::operator&(const CBitVector& o) const { CBitVector r(*this); return r &= o; }
CBitVector CBitVector::operator|(const CBitVector& o) const { CBitVector r(*this); return r |= o; }
CBitVector CBitVector::operator^(const CBitVector& o) const { CBitVector r(*this); return r ^= o; }

CBitVector CBitVector::operator~() const {
  CBitVector r;
  for (int i = 0; i < 4; ++i) r.m_words[i] = ~m_words[i];
  return r;
}

CBitVector& CBitVector::operator&=(const CBitVector& o) {
  for (int i = 0; i < 4; ++i) m_words[i] &= o.m_words[i];
  return *this;
}
CBitVector& CBitVector::operator|=(const CBitVector& o) {
  for (int i = 0; i < 4; ++i) m_words[i] |= o.m_words[i];
  return *this;
}
CBitVector& CBitVector::operator^=(const CBitVector& o) {
  for (int i = 0; i < 4; ++i) m_words[i] ^= o.m_words[i];
  return *this;
}

int CBitVector::operator==(const CBitVector& o) const {
  for (int i = 0; i < 4; ++i)
    if (m_words[i] != o.m_words[i]) return 0;
  return 1;
}
int CBitVector::operator!=(const CBitVector& o) const { return *this == o ? 0 : 1; }

int CBitVector::IsEmpty() const { return (m_words[0] | m_words[1] | m_words[2] | m_words[3]) == 0 ? 1 : 0; }

int CBitVector::Intersects(const CBitVector& o) const {
  for (int i = 0; i < 4; ++i)
    if (m_words[i] & o.m_words[i]) return 1;
  return 0;
}

int CBitVector::FlagNumber() const {
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t w = m_words[i];
    if (w == 0) continue;
    if (std::popcount(w) != 1) return 0;
    return i * 32 + std::countr_zero(w) + 1;
  }
  return 0;
}

void CBitVector::Set(const CBitVector& flag, int value) {
  const int n = flag.FlagNumber();
  if (n == 0 || n > kLastNamedFlag) return;
  const std::uint32_t bit = 1u << ((n - 1) % 32);
  std::uint32_t& w = m_words[(n - 1) / 32];
  if (value) {
    w |= bit;
    if (n == 104) {  // COMMAND_TRACKS_ERRORS resets the missed and unexpected hit flags
      m_words[3] &= ~((1u << ((105 - 1) % 32)) | (1u << ((106 - 1) % 32)));
    }
  } else {
    w &= ~bit;
  }
}

void CBitVector::SetFromOldFlagWord(std::uint32_t old) {
  // Old bits shared several flags; each old bit sets every flag it stood for.
  static const int kTable[32][5] = {
      {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}, {13}, {14}, {15}, {16},
      {16, 17, 18, 19, 55}, {20, 21}, {22, 23}, {24, 25}, {26, 27}, {28, 29}, {30, 31}, {32, 33},
      {34}, {35, 36}, {37, 38, 39, 40}, {41, 42}, {43, 44}, {45, 46}, {47, 48}, {49}};
  *this = CBitVector();
  for (int b = 0; b < 32; ++b) {
    if (!(old & (1u << b))) continue;
    for (int f : kTable[b]) {
      if (f == 0) break;
      Set(CBitVector(f), 1);
    }
  }
}
