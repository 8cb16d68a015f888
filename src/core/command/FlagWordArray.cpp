#include "core/command/FlagWordArray.h"

#include <algorithm>
#include <cmath>

CFlagWordArray CFlagWordArray::InitFlagArray(int n) {
  CFlagWordArray a;
  if (n <= 0 || n > 118) return a;
  a.Words.assign(static_cast<size_t>((n - 1) / 32 + 1), 0);
  a.Words.back() = 1u << ((n - 1) % 32);
  return a;
}

bool CFlagWordArray::IsEmpty() const {
  return std::all_of(Words.begin(), Words.end(), [](DWORD w) { return w == 0; });
}

bool CFlagWordArray::operator==(const CFlagWordArray& o) const {
  const size_t n = std::max(Words.size(), o.Words.size());
  for (size_t i = 0; i < n; ++i) {
    const DWORD a = i < Words.size() ? Words[i] : 0, b = i < o.Words.size() ? o.Words[i] : 0;
    if (a != b) return false;
  }
  return true;
}

CFlagWordArray& CFlagWordArray::operator|=(const CFlagWordArray& o) {
  if (Words.size() < o.Words.size()) Words.resize(o.Words.size(), 0);
  for (size_t i = 0; i < o.Words.size(); ++i) Words[i] |= o.Words[i];
  return *this;
}

CFlagWordArray& CFlagWordArray::operator&=(const CFlagWordArray& o) {
  if (Words.size() < o.Words.size()) Words.resize(o.Words.size(), 0);
  for (size_t i = 0; i < Words.size(); ++i) Words[i] &= i < o.Words.size() ? o.Words[i] : 0;
  return *this;
}

bool CFlagWordArray::Intersects(const CFlagWordArray& o) const {
  const size_t n = std::min(Words.size(), o.Words.size());
  for (size_t i = 0; i < n; ++i)
    if (Words[i] & o.Words[i]) return true;
  return false;
}

void CFlagWordArray::SetFlags(const CFlagWordArray& mask, bool on) {
  if (on) {
    *this |= mask;
    return;
  }
  for (size_t i = 0; i < Words.size() && i < mask.Words.size(); ++i) Words[i] &= ~mask.Words[i];
}

CPoint3 RectCentre(const CDoubleRect& r) { return CPoint3((r.x1 + r.x2) * 0.5, (r.y1 + r.y2) * 0.5, r.z); }
bool RectIsZero(const CDoubleRect& r) { return r.x1 == 0 && r.x2 == 0 && r.y1 == 0 && r.y2 == 0; }
void RectClear(CDoubleRect& r) { r = CDoubleRect(); }

bool AngleInArc(double s, double e, double t) {
  if (std::fabs(s - e) < 1e-8) return true;
  const double turn = 2.0 * M_PI;
  if (e < s) e += turn;
  while (t < s) t += turn;
  while (t > e) t -= turn;
  return s <= t && t <= e;
}
