#include "core/helpers/BitHelpers.h"

#include "core/command/BitVector.h"

namespace {

template <class W>
void SetOrClear(W& word, W mask, bool on) {
  W next = on ? static_cast<W>(word | mask) : static_cast<W>(word & ~mask);
  if (next != word) word = next;
}

}  // namespace

int cbit(std::uint32_t word, std::uint32_t mask) { return (word & mask) ? 1 : 0; }
int cbit64(std::uint64_t word, std::uint64_t mask) { return (word & mask) ? 1 : 0; }
int cbit(const CBitVector& flags, const CBitVector& mask) { return flags.Intersects(mask) ? 1 : 0; }

void sbit(std::uint16_t* word, std::uint16_t mask, std::int16_t on) {
  if (word) SetOrClear(*word, mask, on != 0);
}
void sbit(std::uint16_t& word, std::uint16_t mask, std::int16_t on) { SetOrClear(word, mask, on != 0); }

void sbitb(std::uint8_t* word, std::uint16_t mask, std::int16_t on) {
  if (word) SetOrClear(*word, static_cast<std::uint8_t>(mask & 0xFF), on != 0);
}

void sbit(std::uint32_t* word, std::uint32_t mask, std::int32_t on) {
  if (word) SetOrClear(*word, mask, on != 0);
}
void sbit(std::uint32_t& word, std::uint32_t mask, std::int32_t on) { SetOrClear(word, mask, on != 0); }
void sbit(unsigned long* word, unsigned long mask, std::int32_t on) {
  if (word) SetOrClear(*word, mask, on != 0);
}
void sbit(unsigned long& word, unsigned long mask, std::int32_t on) { SetOrClear(word, mask, on != 0); }
void sbit64(std::uint64_t& word, std::uint64_t mask, std::uint64_t on) { SetOrClear(word, mask, on != 0); }

void sbit(CBitVector* flags, CBitVector mask, int on) {
  if (flags) flags->Set(mask, on);
}

int togglebit(std::uint32_t* word, std::uint32_t mask) { return word ? togglebit(*word, mask) : 0; }
int togglebit(std::uint32_t& word, std::uint32_t mask) {
  int was = (word & mask) ? 1 : 0;
  word ^= mask;
  return was;
}
