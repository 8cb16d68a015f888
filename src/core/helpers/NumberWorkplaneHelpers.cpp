#include "core/helpers/NumberWorkplaneHelpers.h"

#include <cmath>
#include <cwchar>

#include "geometry/core/Point3.h"

double ReadNumberEndingAt(int position, LPCWSTR text, int* found) {
  int dummy = 0;
  if (!found) found = &dummy;
  *found = 0;
  if (!text) return 0.0;
  const int length = static_cast<int>(std::wcslen(text));
  if (length == 0) return 0.0;
  // A position past the text reads from its last character.
  if (position >= length) position = length - 1;
  if (position < 0) return 0.0;
  int start = position;
  while (start >= 0 && std::wcschr(L"0123456789.", text[start]) && text[start]) {
    *found = 1;
    --start;
  }
  if (start < 0) start = 0;
  if (*found && start > 0 && text[start - 1] == L'-') --start;
  if (!*found && position > 0 && text[position - 1] == L'-' && position + 1 < length &&
      std::wcschr(L"0123456789", text[position + 1]) && text[position + 1])
    *found = 1;
  return std::wcstod(text + start, nullptr);
}

int ClosestWorkplane(CPoint3 v) {
  double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (!(len > 0)) v = CPoint3(0, 0, 1);
  else v /= len;
  const double ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
  if (ay < ax) {
    if (az < ax) return v.x > 0 ? 1 : 4;
    return v.z > 0 ? 0 : 3;
  }
  if (az < ay) return v.y > 0 ? 2 : 5;
  return v.z > 0 ? 0 : 3;
}
