// Curve files: one cubic B-spline curve as text, read into a list and evaluated, with
// its tangent, across its domain.
#include "fuzz/FuzzSupport.h"
#include "geometry/curves/CurveReader.h"
#include "geometry/curves/SplineCurve.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteFile("FUZZ.CRV", data, size);
  CurveList* list = curve_list_new();
  if (SplineCurve* c = curve_read(path.c_str(), list)) {
    const double from = c->knots[3], to = c->knots[c->lastIndex + 1];
    for (int i = 0; i <= 4; ++i) {
      const double t = from + (to - from) * i / 4;
      double point[3] = {}, tangent[3] = {};
      curve_eval(c, t, point);
      curve_tangent(c, t, tangent);
    }
  }
  curve_list_free(list);
  return 0;
}
