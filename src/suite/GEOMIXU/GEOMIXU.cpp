#include "suite/GEOMIXU/GEOMIXU.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>

#include "platform/afx/CString.h"
#include "suite/GEOMIXU/GEOMIXUShape.h"

namespace {

struct Registry {
  std::mutex lock;
  std::map<CADOBJ, TopoDS_Shape> objects;
  CADOBJ nextObject = 1;
  struct Collection {
    bool hasTestPoint = false;
    gp_Pnt testPoint;
    gp_Vec testVectorRaw;
    bool changed = true;  // not yet stored in a CAD file
  };
  std::map<CADCOLL, Collection> collections;
  CADCOLL nextCollection = 1;
  int roundingMode = 0;
  int roundingDigits = -1;
};

Registry& registry() {
  static Registry r;
  return r;
}

// A found point with the direction the query gives there (normal or tangent).
struct Hit {
  gp_Pnt point;
  gp_Vec vector;
  double distance = 0;
};

bool Finite(const double v[3]) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

gp_Pnt ToPnt(const double v[3]) { return gp_Pnt(v[0], v[1], v[2]); }

double Round(double value, int mode, int digits) {
  if (mode != 1 || digits < 0 || digits > 15) return value;
  const double scale = std::pow(10.0, digits);
  return std::round(value * scale) / scale;
}

int Answer(const std::optional<Hit>& hit, double outPoint[3], double outVector[3]) {
  if (!hit) return CAD_NOT_FOUND;
  int mode = 0, digits = -1;
  CADGetRounding(&mode, &digits);
  gp_Vec v = hit->vector;
  if (v.Magnitude() > gp::Resolution()) v.Normalize();
  const double p[3] = {hit->point.X(), hit->point.Y(), hit->point.Z()};
  const double d[3] = {v.X(), v.Y(), v.Z()};
  for (int i = 0; i < 3; ++i) {
    outPoint[i] = Round(p[i], mode, digits);
    outVector[i] = Round(d[i], mode, digits);
  }
  return CAD_FOUND;
}

// Unit normal of the face at the point of its surface nearest to p, pointing out of
// the material (the face's orientation is taken into account).
gp_Vec FaceNormalAt(const TopoDS_Face& face, const gp_Pnt& p) {
  BRepAdaptor_Surface adaptor(face, Standard_False);
  Handle(Geom_Surface) surface = adaptor.Surface().Surface();
  if (surface.IsNull()) return gp_Vec();
  surface = Handle(Geom_Surface)::DownCast(surface->Transformed(adaptor.Trsf()));
  GeomAPI_ProjectPointOnSurf projection(p, surface);
  if (projection.NbPoints() == 0) return gp_Vec();
  double u = 0, v = 0;
  projection.LowerDistanceParameters(u, v);
  GeomLProp_SLProps props(surface, u, v, 1, Precision::Confusion());
  if (!props.IsNormalDefined()) return gp_Vec();
  gp_Vec n(props.Normal());
  if (face.Orientation() == TopAbs_REVERSED) n.Reverse();
  return n;
}

// Tangent of the edge at the closest point found by a distance query on it; a point
// on one of its vertices takes the nearer end of the curve.
gp_Vec EdgeTangent(const BRepExtrema_DistShapeShape& dist, const BRepAdaptor_Curve& curve,
                   const TopoDS_Edge& edge) {
  double t = 0;
  if (dist.SupportTypeShape2(1) == BRepExtrema_IsOnEdge) {
    dist.ParOnEdgeS2(1, t);
  } else {
    const gp_Pnt q = dist.PointOnShape2(1);
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    t = q.Distance(curve.Value(first)) <= q.Distance(curve.Value(last)) ? first : last;
  }
  gp_Pnt p;
  gp_Vec d;
  curve.D1(t, p, d);
  if (edge.Orientation() == TopAbs_REVERSED) d.Reverse();
  return d;
}

// The point of the edges nearest to `probe` (a vertex or a line), with the edge's
// tangent there. Of equally near points the first along `along` wins (the boundary a
// ray meets first), without a direction the first edge found.
std::optional<Hit> NearestOnEdges(const TopoDS_Shape& probe, const TopoDS_Shape& edges,
                                  const gp_Pnt& from = gp_Pnt(), const gp_Vec& along = gp_Vec()) {
  std::optional<Hit> best;
  TopTools_IndexedMapOfShape map;
  TopExp::MapShapes(edges, TopAbs_EDGE, map);
  for (int i = 1; i <= map.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(map(i));
    BRepAdaptor_Curve curve;
    try {
      curve.Initialize(edge);  // a degenerated edge (a sphere's pole) has no curve
    } catch (const Standard_Failure&) {
      continue;
    }
    BRepExtrema_DistShapeShape dist(probe, edge);
    if (!dist.IsDone() || dist.NbSolution() < 1) continue;
    const gp_Pnt q = dist.PointOnShape2(1);
    if (best) {
      if (dist.Value() > best->distance + Precision::Confusion()) continue;
      const bool tie = dist.Value() > best->distance - Precision::Confusion();
      if (tie && gp_Vec(from, q).Dot(along) >= gp_Vec(from, best->point).Dot(along)) continue;
    }
    best = Hit{q, EdgeTangent(dist, curve, edge), dist.Value()};
  }
  return best;
}

std::optional<Hit> NearestOnFaces(const gp_Pnt& p, const TopoDS_Shape& shape) {
  std::optional<Hit> best;
  const TopoDS_Vertex vertex = BRepBuilderAPI_MakeVertex(p);
  for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face& face = TopoDS::Face(it.Current());
    BRepExtrema_DistShapeShape dist(vertex, face);
    if (!dist.IsDone() || dist.NbSolution() < 1) continue;
    if (best && dist.Value() >= best->distance - Precision::Confusion()) continue;
    const gp_Pnt q = dist.PointOnShape2(1);
    best = Hit{q, FaceNormalAt(face, q), dist.Value()};
  }
  return best;
}

bool HasFaces(const TopoDS_Shape& shape) {
  return TopExp_Explorer(shape, TopAbs_FACE).More();
}

// A stretch of the line long enough to pass through the whole shape.
TopoDS_Edge LineThrough(const TopoDS_Shape& shape, const gp_Pnt& p, const gp_Dir& d) {
  Bnd_Box box;
  BRepBndLib::Add(shape, box);
  double reach = 1.0;
  if (!box.IsVoid()) {
    reach = std::sqrt(box.SquareExtent()) + p.Distance(box.CornerMin()) + 1.0;
  }
  return BRepBuilderAPI_MakeEdge(gp_Lin(p, d), -reach, reach);
}

// Runs a query on the object's shape; unknown objects, bad input and kernel failures
// answer CAD_FAILED.
template <class Query>
int Run(CADOBJ object, const double point[3], const double vector[3], double outPoint[3],
        double outVector[3], Query query) {
  if (!point || !vector || !outPoint || !outVector) return CAD_FAILED;
  if (!Finite(point) || !Finite(vector)) return CAD_FAILED;
  const TopoDS_Shape shape = CADObjShape(object);
  if (shape.IsNull()) return CAD_FAILED;
  try {
    std::optional<Hit> hit;
    if (!query(shape, ToPnt(point), gp_Vec(vector[0], vector[1], vector[2]), hit)) return CAD_FAILED;
    return Answer(hit, outPoint, outVector);
  } catch (const Standard_Failure&) {
    return CAD_FAILED;
  }
}

bool Usable(const gp_Vec& v) { return v.Magnitude() > gp::Resolution(); }

}  // namespace

CADOBJ CADObjFromShape(const TopoDS_Shape& shape) {
  if (shape.IsNull()) return 0;
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  const CADOBJ handle = r.nextObject++;
  r.objects[handle] = shape;
  return handle;
}

TopoDS_Shape CADObjShape(CADOBJ object) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  auto it = r.objects.find(object);
  return it == r.objects.end() ? TopoDS_Shape() : it->second;
}

void CADObjDelete(CADOBJ object) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  r.objects.erase(object);
}

BOOL CADObjIsSurface(CADOBJ object) {
  const TopoDS_Shape shape = CADObjShape(object);
  return !shape.IsNull() && HasFaces(shape);
}

int CADObjDrop(CADOBJ object, const double point[3], const double vector[3], double outPoint[3],
               double outVector[3], DWORD) {
  return Run(object, point, vector, outPoint, outVector,
             [](const TopoDS_Shape& shape, const gp_Pnt& p, const gp_Vec&, std::optional<Hit>& hit) {
               hit = HasFaces(shape) ? NearestOnFaces(p, shape)
                                     : NearestOnEdges(BRepBuilderAPI_MakeVertex(p), shape);
               return true;
             });
}

int CADObjPierce(CADOBJ object, const double point[3], const double vector[3], double outPoint[3],
                 double outVector[3], DWORD) {
  return Run(object, point, vector, outPoint, outVector,
             [](const TopoDS_Shape& shape, const gp_Pnt& p, const gp_Vec& v, std::optional<Hit>& hit) {
               if (!Usable(v)) return false;
               IntCurvesFace_ShapeIntersector intersector;
               intersector.Load(shape, Precision::Confusion());
               intersector.Perform(gp_Lin(p, gp_Dir(v)), -Precision::Infinite(), Precision::Infinite());
               if (!intersector.IsDone()) return false;
               if (intersector.NbPnt() < 1) return true;
               intersector.SortResult();
               const gp_Pnt q = intersector.Pnt(1);
               hit = Hit{q, FaceNormalAt(intersector.Face(1), q), p.Distance(q)};
               return true;
             });
}

int CADObjCut(CADOBJ object, const double point[3], const double vector[3], double outPoint[3],
              double outVector[3], DWORD) {
  return Run(object, point, vector, outPoint, outVector,
             [](const TopoDS_Shape& shape, const gp_Pnt& p, const gp_Vec& v, std::optional<Hit>& hit) {
               if (!Usable(v)) return false;
               BRepAlgoAPI_Section section(shape, gp_Pln(p, gp_Dir(v)));
               if (!section.IsDone()) return false;
               hit = NearestOnEdges(BRepBuilderAPI_MakeVertex(p), section.Shape());
               return true;
             });
}

int CADObjDropBoundary(CADOBJ object, const double point[3], const double vector[3],
                       double outPoint[3], double outVector[3], CADBoundaryCallback callback) {
  if (callback && !callback(object)) return CAD_NOT_FOUND;
  return CADObjDropBoundary(object, point, vector, outPoint, outVector, DWORD{0});
}

int CADObjDropBoundary(CADOBJ object, const double point[3], const double vector[3],
                       double outPoint[3], double outVector[3], DWORD) {
  return Run(object, point, vector, outPoint, outVector,
             [](const TopoDS_Shape& shape, const gp_Pnt& p, const gp_Vec&, std::optional<Hit>& hit) {
               hit = NearestOnEdges(BRepBuilderAPI_MakeVertex(p), shape);
               return true;
             });
}

int CADObjPierceBoundary(CADOBJ object, const double point[3], const double vector[3],
                         double outPoint[3], double outVector[3], DWORD) {
  return Run(object, point, vector, outPoint, outVector,
             [](const TopoDS_Shape& shape, const gp_Pnt& p, const gp_Vec& v, std::optional<Hit>& hit) {
               if (!Usable(v)) return false;
               hit = NearestOnEdges(LineThrough(shape, p, gp_Dir(v)), shape, p, v);
               return true;
             });
}

void CADSetRounding(int mode, int digits) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  r.roundingMode = mode;
  r.roundingDigits = digits;
}

void CADGetRounding(int* mode, int* digits) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  if (mode) *mode = r.roundingMode;
  if (digits) *digits = r.roundingDigits;
}

CADCOLL CADCollCreate() {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  if (r.collections.size() >= 0xFFFF) return 0;
  while (r.nextCollection == 0 || r.collections.count(r.nextCollection)) ++r.nextCollection;
  const CADCOLL handle = r.nextCollection++;
  r.collections[handle];
  return handle;
}

void CADCollDestroy(CADCOLL collection) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  r.collections.erase(collection);
}

BOOL CADCollShowTestPnt(CADCOLL collection, const double point[3], const double vector[3]) {
  if (!point || !vector || !Finite(point) || !Finite(vector)) return FALSE;
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  auto it = r.collections.find(collection);
  if (it == r.collections.end()) return FALSE;
  it->second.hasTestPoint = true;
  it->second.changed = true;
  it->second.testPoint = ToPnt(point);
  it->second.testVectorRaw = gp_Vec(vector[0], vector[1], vector[2]);
  return TRUE;
}

BOOL CADCollGetTestPnt(CADCOLL collection, double point[3], double vector[3]) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  auto it = r.collections.find(collection);
  if (it == r.collections.end() || !it->second.hasTestPoint) return FALSE;
  const gp_Pnt& p = it->second.testPoint;
  const gp_Vec& v = it->second.testVectorRaw;
  point[0] = p.X(), point[1] = p.Y(), point[2] = p.Z();
  vector[0] = v.X(), vector[1] = v.Y(), vector[2] = v.Z();
  return TRUE;
}

// ---- the CAD file of a collection ----
// Layout: the 8 bytes "GMXUCAD1", the schema (int32), a test-point flag byte and, when
// it is 1, the point and the vector as six doubles; little-endian as the program's
// archives.

namespace {

constexpr char kCadFileMagic[8] = {'G', 'M', 'X', 'U', 'C', 'A', 'D', '1'};

template <class T>
void Put(std::ostream& out, T value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
bool Get(std::istream& in, T& value) {
  return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

}  // namespace

BOOL CADCollChanged(CADCOLL collection) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  auto it = r.collections.find(collection);
  return it != r.collections.end() && it->second.changed ? TRUE : FALSE;
}

void CADCollSetChanged(CADCOLL collection, BOOL changed) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  auto it = r.collections.find(collection);
  if (it != r.collections.end()) it->second.changed = changed != FALSE;
}

BOOL CADCollToArchive(CADCOLL collection, LPCWSTR fileName, int schema) {
  if (!fileName || !*fileName) return FALSE;
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  auto it = r.collections.find(collection);
  if (it == r.collections.end()) return FALSE;
  const Registry::Collection& c = it->second;
  const std::string target = CString(fileName).ToUtf8();
  const std::string temp = target + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return FALSE;
    out.write(kCadFileMagic, sizeof kCadFileMagic);
    Put<int32_t>(out, schema);
    Put<uint8_t>(out, c.hasTestPoint ? 1 : 0);
    if (c.hasTestPoint) {
      for (double v : {c.testPoint.X(), c.testPoint.Y(), c.testPoint.Z()}) Put(out, v);
      for (double v : {c.testVectorRaw.X(), c.testVectorRaw.Y(), c.testVectorRaw.Z()}) Put(out, v);
    }
    out.flush();
    if (!out) {
      out.close();
      std::remove(temp.c_str());
      return FALSE;
    }
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    std::remove(temp.c_str());
    return FALSE;
  }
  it->second.changed = false;
  return TRUE;
}

CADCOLL CADCollCreateFromArchive(LPCWSTR fileName, int /*schema*/) {
  if (!fileName || !*fileName) return 0;
  std::ifstream in(CString(fileName).ToUtf8(), std::ios::binary);
  if (!in) return 0;
  char magic[sizeof kCadFileMagic] = {};
  int32_t written = 0;
  uint8_t hasTestPoint = 0;
  if (!in.read(magic, sizeof magic) || std::memcmp(magic, kCadFileMagic, sizeof magic) != 0) return 0;
  if (!Get(in, written) || !Get(in, hasTestPoint) || hasTestPoint > 1) return 0;
  double values[6] = {};
  if (hasTestPoint)
    for (double& v : values)
      if (!Get(in, v) || !std::isfinite(v)) return 0;
  const CADCOLL handle = CADCollCreate();
  if (!handle) return 0;
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  Registry::Collection& c = r.collections[handle];
  c.hasTestPoint = hasTestPoint == 1;
  c.testPoint = gp_Pnt(values[0], values[1], values[2]);
  c.testVectorRaw = gp_Vec(values[3], values[4], values[5]);
  c.changed = false;
  return handle;
}
