// Whether a hit that arrives during out-of-order execution belongs to a feature: its
// distance to the feature's nominal geometry, against the program's tolerance.
#include <cmath>

#include "core/command/CommandFlags.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"

namespace {
// A nominal item of the feature in the alignment's frame.
CPoint3 Item(CVTXcommand* c, CVTXcommand* alignment, int item) {
  CPoint3 p;
  c->gp(item, 2, 11, alignment, p, 0);
  return p;
}
double Dot(const CPoint3& a, const CPoint3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Dist(const CPoint3& a, const CPoint3& b) { return (a - b).Length(); }
CPoint3 Cross(const CPoint3& a, const CPoint3& b) {
  return CPoint3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
}  // namespace

int CVTXpart_program::IsHitInToleranceOfFeature(CVTXcommand* c, CVTXcommand* alignment, const CPoint3& hit,
                                                 int anyCommand) {
  const double option = MainProgram->ToleranceForExecutingOutOfOrderInMM;
  if (option == 0.0) return 1;
  if (!c || c->feature() == 0 || (!anyCommand && !c->generates_motion()) ||
      c->bit(SKIPPED_DURING_EXECUTION_BECAUSE_INPUT_SKIPPED))
    return 0;
  ProgramTrace(L"IsHitInToleranceOfFeature: ID=%s", c->get_id(0, 0).GetString());
  const double t = option * MainProgram->InchFactor / 25.4;
  double d = 0.0;
  int in = 0;
  const int kind = c->feature();
  auto radial = [&](const CPoint3& origin, const CPoint3& axis, bool strict) {
    const double e = Dot(hit - origin, axis);
    double r = Dist(hit, origin);
    if (e != 0.0 && (strict ? std::fabs(e) < r : std::fabs(e) <= r)) r = std::sqrt(r * r - e * e);
    return std::make_pair(r, e);
  };
  switch (kind) {
    case 1:
      d = Dist(hit, Item(c, alignment, 0));
      in = d < t;
      break;
    case 2:
    case 6:
    case 19: {
      const double r = radial(Item(c, alignment, 0), Item(c, alignment, 1), true).first;
      const double half = Item(c, alignment, 6).x / 2.0, thick = Item(c, alignment, 23).x;
      d = std::fabs(r - half);
      in = d < t || std::fabs(r - (half + thick)) < t;
      break;
    }
    case 3:
      d = Dist(hit, Item(c, alignment, 0)) - Item(c, alignment, 6).x / 2.0;
      in = d < t;
      break;
    case 4:
      d = std::fabs(Dot(hit - Item(c, alignment, 0), Item(c, alignment, 19)));
      in = d < t;
      break;
    case 5: {
      const auto [r, e] = radial(Item(c, alignment, 71), Item(c, alignment, 1), false);
      if (e < 0) break;
      d = std::fabs(r - std::fabs(e) * std::sin(Item(c, alignment, 16).x * M_PI / 360.0));
      in = d < t;
      break;
    }
    case 7:
      d = std::fabs(Dot(hit - Item(c, alignment, 0), Item(c, alignment, 1)));
      in = d < t;
      break;
    case 9:
    case 11: {
      const CPoint3 o = Item(c, alignment, 0), n = Item(c, alignment, 1), xAxis = Item(c, alignment, 19);
      const CPoint3 yAxis = Cross(n, xAxis);
      const double x = Dot(hit - o, xAxis), y = Dot(hit - o, yAxis);
      const double thick = Item(c, alignment, 23).x;
      if (kind == 9) {
        in = std::fabs(x) < t + Item(c, alignment, 14).x / 2.0 + thick &&
             std::fabs(y) < t + Item(c, alignment, 6).x / 2.0 + thick;
      } else {
        const double a = std::atan2(y, x);
        const double ex = std::cos(a) * Item(c, alignment, 93).x / 2.0, ey = std::sin(a) * Item(c, alignment, 15).x / 2.0;
        d = std::hypot(x - ex, y - ey);
        in = d < t || std::fabs(d - thick) < t;
      }
      break;
    }
    case 10: {
      int n = 0;
      CVTXGenArray* points = nullptr;
      c->get_points(0, 0, 0, alignment, &n, points, 0);
      std::unique_ptr<CVTXGenArray> owned(points);
      if (!points || n <= 0) {
        in = 1;
        break;
      }
      for (int i = 0; i < n && !in; ++i) {
        const double* a = points->get_item(i);
        if (!a) break;
        const CPoint3 pa(a[0], a[1], a[2]);
        d = Dist(hit, pa);
        if (d < t) in = 1;
        const double* b = i + 1 < n ? points->get_item(i + 1) : nullptr;
        if (!b || in) continue;
        const CPoint3 pb(b[0], b[1], b[2]);
        const double len = Dist(pa, pb);
        if (len <= 0) continue;
        const CPoint3 dir = (pb - pa) * (1.0 / len);
        const double along = Dot(hit - pa, dir);
        if (along > 0 && along < len && Dist(hit, pa + dir * along) < t) in = 1;
      }
      break;
    }
    default:
      break;
  }
  ProgramTrace(L" dist=%lf Tol=%lf Ret=%d\n", d, option, in);
  return in;
}
