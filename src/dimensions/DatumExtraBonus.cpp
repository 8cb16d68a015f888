#include "dimensions/DatumExtraBonus.h"

// A datum shift comes only from a datum-reference frame that computes one; no frame
// here does, so a datum contributes its size bonus alone.
double datum_extra_bonus(CQentMath*, CVTXcommand*, CQentDatumReferenceFrame*, CVTXcommand*, CVTXcommand*,
                         CVTXcommand*, CVTXcommand*) {
  return 0.0;
}
