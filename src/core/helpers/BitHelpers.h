#pragma once
// Testing, setting, clearing and toggling bits of flag words. A set operation sets
// every bit of the mask when `on` is non-zero and clears them all otherwise; the word
// is written only when it changes.
#include <cstdint>

class CBitVector;

// 1 when the word and the mask share a set bit.
int cbit(std::uint32_t word, std::uint32_t mask);
int cbit64(std::uint64_t word, std::uint64_t mask);
int cbit(const CBitVector& flags, const CBitVector& mask);

void sbit(std::uint16_t* word, std::uint16_t mask, std::int16_t on);
void sbit(std::uint16_t& word, std::uint16_t mask, std::int16_t on);
// A byte: only the mask's low eight bits count.
void sbitb(std::uint8_t* word, std::uint16_t mask, std::int16_t on);
void sbit(std::uint32_t* word, std::uint32_t mask, std::int32_t on);
void sbit(std::uint32_t& word, std::uint32_t mask, std::int32_t on);
void sbit(unsigned long* word, unsigned long mask, std::int32_t on);
void sbit(unsigned long& word, unsigned long mask, std::int32_t on);
void sbit64(std::uint64_t& word, std::uint64_t mask, std::uint64_t on);
void sbit(CBitVector* flags, CBitVector mask, int on);

// XORs the word with the mask; returns 1 when any mask bit was set before.
int togglebit(std::uint32_t* word, std::uint32_t mask);
int togglebit(std::uint32_t& word, std::uint32_t mask);
