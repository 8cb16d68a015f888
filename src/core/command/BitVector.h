#pragma once
#include <cstdint>

class CString;
class CArchive;

// The 128 flag bits of a command, and the type of every named command flag (a set
// with one bit). Flag n (1..128) is bit (n-1)%32 of word (n-1)/32. Flags 119..128
// have no name: they exist in storage but Set never changes them.
class CBitVector {
 public:
  CBitVector() = default;
  // The set holding only flag n; empty for n outside 1..128.
  CBitVector(int n);  // NOLINT: flag numbers convert implicitly, as callers expect
  CBitVector(const CBitVector&) = default;
  CBitVector& operator=(const CBitVector&) = default;

  CBitVector operator&(const CBitVector& o) const;
  CBitVector operator|(const CBitVector& o) const;
  CBitVector operator^(const CBitVector& o) const;
  CBitVector operator~() const;
  CBitVector& operator&=(const CBitVector& o);
  CBitVector& operator|=(const CBitVector& o);
  CBitVector& operator^=(const CBitVector& o);
  int operator==(const CBitVector& o) const;
  int operator!=(const CBitVector& o) const;

  int IsEmpty() const;
  int GetFirstWord() const { return static_cast<int>(m_words[0]); }
  void SetFirstWord(int w) { m_words[0] = static_cast<std::uint32_t>(w); }
  int Intersects(const CBitVector& o) const;

  // Sets (value != 0) or clears one named flag. A set that is not a single flag in
  // its first non-empty word, or a flag above 118, changes nothing. Setting flag 104
  // also clears 105 and 106.
  void Set(const CBitVector& flag, int value);

  // 128 characters '0'/'1', flag 128 first.
  CString ToString() const;
  // Count (framework count encoding) then that many 32-bit words. Loading keeps
  // the first min(count, 4) words; words beyond the count keep their values.
  void Serialize(CArchive& ar);
  // Converts the 32-bit flag word of program files below schema 305.
  void SetFromOldFlagWord(std::uint32_t old);

  std::uint32_t Word(int i) const { return m_words[i]; }
  void SetWord(int i, std::uint32_t w) { m_words[i] = w; }
  // The flag number of a single-flag set (first non-empty word, one bit), or 0.
  int FlagNumber() const;

 private:
  std::uint32_t m_words[4] = {0, 0, 0, 0};
};

// A 32-bit flag word of the execution lists.
class CFlagWord {
 public:
  CFlagWord(int v = 0) : m_value(v) {}  // NOLINT
  CFlagWord& operator|=(int v) { m_value |= v; return *this; }
  CFlagWord& operator&=(int v) { m_value &= v; return *this; }
  CFlagWord& operator^=(int v) { m_value ^= v; return *this; }
  CFlagWord& operator+=(int v) { m_value = static_cast<int>(static_cast<std::uint32_t>(m_value) + static_cast<std::uint32_t>(v)); return *this; }
  CFlagWord& operator-=(int v) { m_value = static_cast<int>(static_cast<std::uint32_t>(m_value) - static_cast<std::uint32_t>(v)); return *this; }
  operator int() const { return m_value; }

 private:
  std::int32_t m_value;
};
