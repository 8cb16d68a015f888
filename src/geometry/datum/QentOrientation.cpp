#include "geometry/datum/QentOrientation.h"

#include <algorithm>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "dimensions/BasicDimension.h"
#include "dimensions/DatumExtraBonus.h"
#include "dimensions/QentMath.h"

namespace {

bool IsOrientationKind(int type) {
  return type == DIMENSION_PERPENDICULARITY || type == DIMENSION_PARALLELISM || type == DIMENSION_ANGULARITY;
}

CVTXcommand* CurrentAlignment(CVTXpart_program* program) {
  if (!program) return nullptr;
  if (auto fn = CommandServices().CurrentAlignment) return fn(program);
  return program->ActiveSettings ? program->ActiveSettings->CurrentAlignment : nullptr;
}

}  // namespace

CQentOrientation::CQentOrientation(CVTXcommand* dim, double v)
    : dimension(dim), program(dim ? dim->GetOwner() : nullptr), value(v) {}

void CQentOrientation::set_datums(CVTXcommand* primary, int primaryCode, CVTXcommand* secondary, int secondaryCode,
                                  CVTXcommand* tertiary, int tertiaryCode) {
  datum[0] = primary;
  datum[1] = secondary;
  datum[2] = tertiary;
  datum_code[0] = primaryCode;
  datum_code[1] = secondaryCode;
  datum_code[2] = tertiaryCode;
}

int CQentOrientation::apply_datum_bonus(CQentMath* math, int k, CVTXcommand* feature, int condition) {
  if (!dimension || !feature || condition == RFS_CONDITION) return 1;
  // The datum groups and the math object's entries are numbered 0 to 2.
  if (k < 0 || k > 2) return 1;
  CPoint3 d;
  feature->gp(6, 3, 13, CurrentAlignment(program), d, 0);
  const double s = d.x;  // measured diameter, part coordinates of the alignment
  const int type = dimension->type();
  auto* dim = IsOrientationKind(type) ? dynamic_cast<CVTXbasic_dimension*>(dimension) : nullptr;
  double nominal = 0.0, plus = 0.0, minus = 0.0;
  if (dim) {
    dim->set_datum_measured(k, s);
    nominal = dim->get_datum_nominal(k);
    plus = dim->get_datum_plus_tol(k);
    minus = dim->get_datum_minus_tol(k, 0);
  }
  // Departure from the maximum material size (the smallest hole, the largest stud),
  // or from the least material size.
  const bool internal = feature->bit(INOUT) != 0;
  const bool fromSmallest = (condition == LMC_CONDITION) ? !internal : internal;
  double b = fromSmallest ? s - nominal + minus : plus + nominal - s;
  b = std::clamp(b, 0.0, std::max(0.0, plus + minus));
  const double e =
      datum_extra_bonus(math, feature, dim ? dim->datum_evaluation : nullptr, dimension, datum[0], datum[1], datum[2]);
  const double total = e + b;
  if (math) math->datum_bonus[k] = total;
  if (dim) {
    dim->set_datum_bonus(k, total);
    return 0;
  }
  return type == DIMENSION_ANGULARITY ? 1 : type - DIMENSION_ANGULARITY;
}
