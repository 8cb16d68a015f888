// Element creation of the graphics facade: points, lines and polylines, and the arcs,
// ellipses, spheres, arrows and markers built as polylines. Nothing that is not finite
// reaches the display data.
#include <cmath>
#include <numbers>
#include <vector>

#include "core/program/GraphicsServices.h"
#include "core/program/part_program.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

bool Finite(const CPoint3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Brings an angle in radians into [0, 2π).
double Wrap(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0.0 ? a + kTwoPi : a;
}

// The angles of an arc from start to end (degrees), counter-clockwise unless
// `backwards`: a full circle of 38 points when the two are (nearly) the same angle.
std::vector<double> ArcAngles(double startDeg, double endDeg, bool backwards) {
  const double a0 = Wrap(startDeg * std::numbers::pi / 180.0);
  const double a1 = Wrap(endDeg * std::numbers::pi / 180.0);
  const double diff = std::fabs(a1 - a0);
  std::vector<double> angles;
  if (diff < 0.001 || diff > 6.282) {
    const double step = kTwoPi / 37.0;
    for (int i = 0; i < 38; ++i) angles.push_back(a0 + i * step);
    return angles;
  }
  double sweep = backwards ? a0 - a1 : a1 - a0;
  if (sweep < 0.0) sweep += kTwoPi;
  int n = static_cast<int>(sweep * 38.0 / kTwoPi);
  if (n < 5) n = 5;
  const double step = (backwards ? -sweep : sweep) / (n - 1);
  for (int i = 0; i < n; ++i) angles.push_back(a0 + i * step);
  return angles;
}

// Appends 11 points that draw a head on the polyline's last point (the tip): the ring
// of the four barb points (±barb, 0, back), (0, ±barb, back) of `frame`, then the tip
// joined to each barb.
void AppendHead(std::vector<CPoint3>& pts, const CTransform& frame, double barb, double back) {
  const CPoint3 tip = pts.back();
  const CPoint3 px = frame.out_trans(CPoint3(barb, 0, back)), nx = frame.out_trans(CPoint3(-barb, 0, back));
  const CPoint3 py = frame.out_trans(CPoint3(0, barb, back)), ny = frame.out_trans(CPoint3(0, -barb, back));
  for (const CPoint3& q : {px, py, nx, ny, px, tip, nx, tip, py, tip, ny}) pts.push_back(q);
}

}  // namespace

long CVTXpart_program::AddGraphicsPoint(CGraphicsDrawRequest& request, const CPoint3& point, double size,
                                        CGDispData* target) {
  CGDispData* d = target ? target : GetDisplayData();
  if (!d || !Finite(point) || !std::isfinite(size)) return 0;
  GDrawParams p{.Kind = 1, .Style = 1};
  TranslateDrawRequest(request, p);
  return d->AddPoint(p, point, size);
}

long CVTXpart_program::AddGraphicsLine(CGraphicsDrawRequest& request, const CPoint3& start, const CPoint3& end,
                                       CGDispData* target) {
  CGDispData* d = target ? target : GetDisplayData();
  if (!d || !Finite(start) || !Finite(end)) return 0;
  GDrawParams p{.Kind = 2, .Style = 2};
  TranslateDrawRequest(request, p);
  return d->AddLine(p, start, end);
}

// Two or more points make a polyline (type 20), one point a point (type 30).
long CVTXpart_program::AddGraphicsPolyline(CGraphicsDrawRequest& request, const CPoint3* points, int count,
                                           CGDispData* target) {
  CGDispData* d = target ? target : GetDisplayData();
  if (!d || !points || count <= 0) return 0;
  for (int i = 0; i < count; ++i)
    if (!Finite(points[i])) return 0;
  GDrawParams p;
  if (count == 1) {
    request.Type = 30;
    TranslateDrawRequest(request, p);
    return d->AddPoint(p, points[0], 0.0);
  }
  request.Type = 20;
  TranslateDrawRequest(request, p);
  return d->AddPolyline(p, points, count);
}

long CVTXpart_program::AddGraphicsArc(CGraphicsDrawRequest& request, const CPoint3& centre, const CPoint3& vector,
                                      double diameter, double startAngle, double endAngle, CGDispData* target) {
  return AddGraphicsArcWithModelHead(request, centre, vector, 0, diameter, startAngle, endAngle, 0, target);
}

long CVTXpart_program::AddGraphicsArcWithModelHead(CGraphicsDrawRequest& request, const CPoint3& centre,
                                                   const CPoint3& vector, int backwards, double diameter,
                                                   double startAngle, double endAngle, int head,
                                                   CGDispData* target) {
  CGDispData* d = target ? target : GetDisplayData();
  if (!d || !Finite(centre) || !Finite(vector) || !std::isfinite(diameter) || !std::isfinite(startAngle) ||
      !std::isfinite(endAngle))
    return 0;
  GDrawParams p{.Kind = 3, .Style = 4};
  TranslateDrawRequest(request, p);
  const double r = diameter / 2.0;
  const CTransform frame(vector, centre, 0);
  std::vector<CPoint3> pts;
  for (double a : ArcAngles(startAngle, endAngle, backwards != 0))
    pts.push_back(frame.out_trans(CPoint3(r * std::cos(a), r * std::sin(a), 0.0)));
  if (head && pts.size() >= 2) {
    const double e = 0.05 * GetModelSize();
    const double f = diameter != 0.0 ? 0.15 * e / (std::numbers::pi * diameter) : 0.0;
    const double h = e / kTwoPi * (1.0 - f);
    CPoint3 back = pts[pts.size() - 2] - pts.back();
    const CTransform tipFrame(back, pts.back(), 0);
    AppendHead(pts, tipFrame, 0.15 * e, h);
    for (const CPoint3& q : pts)
      if (!Finite(q)) return 0;
  }
  return d->AddPolyline(p, pts.data(), static_cast<int>(pts.size()));
}

// Like the arc, with the point at each angle scaled by the two half axes (the larger
// normalised to 1) and the x axis of the frame along the major direction.
long CVTXpart_program::AddGraphicsEllipseArc(CGraphicsDrawRequest& request, const CPoint3& centre,
                                             const CPoint3& vector, const CPoint3& majorDirection, double major,
                                             double minor, double startAngle, double endAngle, CGDispData* target) {
  CGDispData* d = target ? target : GetDisplayData();
  if (!d || !Finite(centre) || !Finite(vector) || !Finite(majorDirection) || !std::isfinite(major) ||
      !std::isfinite(minor) || !std::isfinite(startAngle) || !std::isfinite(endAngle))
    return 0;
  const double larger = std::max(std::fabs(major), std::fabs(minor));
  if (larger == 0.0) return 0;
  GDrawParams p{.Kind = 3, .Style = 4};
  TranslateDrawRequest(request, p);
  CPoint3 z = vector;
  z.Normalize();
  CPoint3 x = majorDirection - z * (majorDirection.x * z.x + majorDirection.y * z.y + majorDirection.z * z.z);
  if (x.Normalize() == 0.0) x = CTransform(z, centre, 0).out_trans(CPoint3(1, 0, 0)) - centre;
  const CPoint3 y = z.Cross(x);
  const double sa = major / larger, sb = minor / larger;
  const double r = larger / 2.0;
  std::vector<CPoint3> pts;
  for (double a : ArcAngles(startAngle, endAngle, false))
    pts.push_back(centre + x * (r * sa * std::cos(a)) + y * (r * sb * std::sin(a)));
  return d->AddPolyline(p, pts.data(), static_cast<int>(pts.size()));
}

// Great circles through the poles, the equator and two circles of latitude ±45°.
long CVTXpart_program::AddGraphicsSphere(CGraphicsDrawRequest& request, const CPoint3& centre, double diameter,
                                         int meridians, CGDispData* target) {
  if (!Finite(centre) || !std::isfinite(diameter)) return 0;
  request.Type = 21;
  const BYTE highlight = request.HighlightOnce;
  long first = 0;
  auto circle = [&](const CPoint3& c, const CPoint3& v, double dia) {
    CGraphicsDrawRequest r = request;
    r.HighlightOnce = highlight;
    const long id = AddGraphicsArc(r, c, v, dia, 0.0, 360.0, target);
    if (!first) first = id;
  };
  for (int k = 0; k < meridians; ++k) {
    const double a = 2.0 * k * std::numbers::pi / meridians;
    circle(centre, CPoint3(std::cos(a), std::sin(a), 0.0), diameter);
  }
  circle(centre, CPoint3(0, 0, 1), diameter);
  circle(centre - CPoint3(0, 0, diameter * 0.3535534), CPoint3(0, 0, 1), diameter * 0.7071068);
  circle(centre + CPoint3(0, 0, diameter * 0.3535534), CPoint3(0, 0, 1), diameter * 0.7071068);
  request.HighlightOnce = 0;
  return first;
}

long CVTXpart_program::AddGraphicsArrow(CGraphicsDrawRequest& request, const CPoint3& start, const CPoint3& vector,
                                        double length, int withHead, int relative, CGDispData* target) {
  CGDispData* d = target ? target : GetDisplayData();
  if (!d || !Finite(start) || !Finite(vector) || !std::isfinite(length)) return 0;
  double f = 0.15;
  if (relative) {
    if (length >= 1e-6) {
      f = 0.25 * length;
    } else {
      length = 0.05 * GetModelSize();
    }
  }
  request.Type = 20;
  GDrawParams p;
  TranslateDrawRequest(request, p);
  CPoint3 v = vector;
  v.Normalize();
  std::vector<CPoint3> pts = {start, start + v * length};
  if (withHead) AppendHead(pts, CTransform(v, start, 0), f * length, (1.0 - f) * length);
  for (const CPoint3& q : pts)
    if (!Finite(q)) return 0;
  return d->AddPolyline(p, pts.data(), static_cast<int>(pts.size()));
}

long CVTXpart_program::AddGraphicsTriangleMarker(CGraphicsDrawRequest& request, const CPoint3& centre,
                                                 const CPoint3& direction, CGDispData* target) {
  CGDispData* d = target ? target : GetDisplayData();
  if (!d || !Finite(centre) || !Finite(direction)) return 0;
  request.Type = 19;
  GDrawParams p;
  TranslateDrawRequest(request, p);
  const double f = MainProgram->InchFactor;
  const CTransform frame(direction, centre, 0);
  const CPoint3 local[4] = {{0.10825 * f, -0.0625 * f, 0}, {0, 0.10825 * f, 0}, {-0.10825 * f, -0.0625 * f, 0},
                            {0.10825 * f, -0.0625 * f, 0}};
  CPoint3 pts[4];
  for (int i = 0; i < 4; ++i) pts[i] = frame.out_trans(local[i]);
  return d->AddPolyline(p, pts, 4);
}

double CVTXpart_program::GetModelSize() {
  if (ModelSizeStale) {
    auto width = GraphicsServices().ModelWidth;
    ModelSize = width ? width(this) : 0.0;
    ModelSizeStale = 0;
  }
  return ModelSize;
}
