#include "exec/RiruVar.h"

void CRiruVar::Clear() {
  ref = nullptr;
  type = INTEGER;
  i = 0;
}

CRiruVar& CRiruVar::operator=(const CRiruVar& other) {
  if (this == &other) return *this;
  Clear();
  i = other.i;
  switch (other.type) {
    case REAL: d = other.d; break;
    case POINT: pt = other.pt; break;
    case STRING: str = other.str; break;
    case FEATURE:
      str = other.str;
      cmd = other.cmd;
      break;
    case REFERENCE: ref = other.ref; break;
    default: break;
  }
  type = other.type;
  keepText = other.keepText;
  return *this;
}
