#pragma once
// A planar polyline in 3-D space whose segments are straight lines or circular arcs.
// An arc is given by the bulge on its start vertex, as CAD polylines give it: the
// tangent of a quarter of the arc's sweep, negative for a clockwise arc about the
// normal. Segment i runs from vertex i to vertex (i + 1) mod n; a closed polyline has
// n segments, an open one n - 1. Arc queries need the normal to be set.
#include "geometry/core/Point3.h"
#include "platform/afx/CArray.h"
#include "platform/afx/CObject.h"
#include "platform/afx/CValueArrays.h"

class CPolyLine : public CObject {
  DECLARE_SERIAL(CPolyLine)

 public:
  CPolyLine() = default;
  ~CPolyLine() override = default;

  // Vertex count, vertices, bulges and flags; indices outside the vertex list raise the
  // invalid-argument exception and change nothing.
  int GetPointCount() const { return static_cast<int>(m_points.GetSize()); }
  void AddPoint(const CPoint3& point, double bulge, DWORD flags);
  void InsertPoint(int index, const CPoint3& point, double bulge);  // index n appends
  void RemovePoint(int index);
  CPoint3 GetPoint(int index) const;
  void SetPoint(int index, const CPoint3& point);
  double GetBulge(int index) const;
  void SetBulge(int index, double bulge);
  bool IsArc(int index) const;
  // Flag word := (word AND NOT mask) OR (mask AND value). Bit 1 marks a corner vertex.
  void SetFlags(int index, DWORD mask, DWORD value);
  DWORD GetFlags(int index, DWORD mask) const;

  bool m_closed = true;
  // The largest double in each coordinate while not set.
  CPoint3 m_normal{1.7976931348623157e308, 1.7976931348623157e308, 1.7976931348623157e308};
  CPoint3 GetNormal() const { return m_normal; }

  int GetSegmentCount() const;
  // False, outputs untouched, for an index that is not a segment.
  bool GetSegment(int index, CPoint3* start, CPoint3* end) const;
  // The arc of segment index (which must have a bulge); returns the sign of the bulge.
  int GetSegmentArc(int index, CPoint3* centre, double* radius, CPoint3* startRadial, CPoint3* endRadial) const;
  double GetSegmentLength(int index) const;
  // Segment parameter (0 at the start vertex, 1 at the end) of the point nearest to P,
  // limited to the range between a and b; the distance when asked.
  double ClosestPointOnSegment(int index, const CPoint3& p, double* distance, double a, double b) const;
  // The point at parameter t and the unit in-plane direction to the right of travel.
  bool InterpolateSegment(int index, double t, CPoint3* point, CPoint3* direction) const;
  // Segment and parameter at the fraction f of the total length.
  bool FindSegmentAt(double f, int* index, double* t) const;
  bool Interpolate(double f, CPoint3* point, CPoint3* direction) const;

  // Writes the vertices with their bulges and the closed flag, and the normal for the
  // program schemas that hold it; reading leaves every flag word 0.
  void Serialize(CArchive& ar) override;
  virtual void Copy(const CPolyLine& other);
  // Exact comparison; polylines of different vertex counts are not equal.
  virtual bool IsEqual(const CPolyLine& other) const;
  virtual double GetLength() const;

 private:
  void CheckIndex(int index) const;

  CArray<CPoint3, const CPoint3&> m_points;
  CArray<double, double> m_bulges;
  CDWordArray m_flags;
};

// The arc from p0 to p1 with the bulge about the normal; every output optional. For a
// negative bulge the radials come exchanged, so that the sweep from the first to the
// second runs counter-clockwise about the normal. Returns the sign of the bulge.
int ArcFromBulge(const CPoint3& p0, const CPoint3& p1, const CPoint3& normal, double bulge, CPoint3* centre,
                 double* radius, CPoint3* startRadial, CPoint3* endRadial);
bool IsBulgeArc(double bulge);
// Angle from unit u to unit v counter-clockwise about n, in [0, 2 pi].
double CounterClockwiseAngle(const CPoint3& u, const CPoint3& v, const CPoint3& n);
