#pragma once
// The suite's CAD kernel: CAD objects and the queries the program runs on them.
//
// A CAD object is reached by a handle (0 is no object); a collection (the CAD model
// of a program) by a 16-bit handle. Points and vectors are three doubles in the
// model's coordinates. The option words that callers pass (which element kinds a
// query may answer with) are accepted and not interpreted: every query answers on
// the object it is given.
//
// Query results: 2 found on the object itself, 0 nothing found, -1 failure (no such
// object, a degenerate direction, the kernel gave up). On a result below 1 the
// output point and vector are left as they were.
#include "platform/afx/WinTypes.h"

using CADOBJ = DWORD_PTR;
using CADCOLL = WORD;

// Called by the boundary drop for each boundary curve it considers; a zero answer
// skips the curve. The argument is the object handle.
using CADBoundaryCallback = int (*)(CADOBJ object);

inline constexpr int CAD_FOUND = 2;
inline constexpr int CAD_NOT_FOUND = 0;
inline constexpr int CAD_FAILED = -1;

// True when the object is a surface or a solid (something that has faces).
BOOL CADObjIsSurface(CADOBJ object);

// Closest point of the object to `point`, with the surface normal there (a curve
// gives its tangent). The vector is a hint only.
int CADObjDrop(CADOBJ object, const double point[3], const double vector[3], double outPoint[3],
               double outVector[3], DWORD options);

// First point, along `vector`, where the line through `point` meets the object's
// surfaces, with the surface normal there.
int CADObjPierce(CADOBJ object, const double point[3], const double vector[3], double outPoint[3],
                 double outVector[3], DWORD options);

// Section of the object with the plane through `point` normal to `vector`: the point
// of the section curves closest to `point`, with the section's tangent there.
int CADObjCut(CADOBJ object, const double point[3], const double vector[3], double outPoint[3],
              double outVector[3], DWORD options);

// Closest point of the object's boundary curves to `point`, with the boundary's
// tangent there.
int CADObjDropBoundary(CADOBJ object, const double point[3], const double vector[3],
                       double outPoint[3], double outVector[3], CADBoundaryCallback callback);
int CADObjDropBoundary(CADOBJ object, const double point[3], const double vector[3],
                       double outPoint[3], double outVector[3], DWORD options);

// Point of the object's boundary curves nearest to the line through `point` along
// `vector`, with the boundary's tangent there.
int CADObjPierceBoundary(CADOBJ object, const double point[3], const double vector[3],
                         double outPoint[3], double outVector[3], DWORD options);

// Rounding of the query results: with mode 1 every output coordinate is rounded to
// `digits` decimals; mode 0 switches rounding off.
void CADSetRounding(int mode, int digits);
void CADGetRounding(int* mode, int* digits);

// ---- collections ----
CADCOLL CADCollCreate();
void CADCollDestroy(CADCOLL collection);
// Marks a test point (with its vector) in the collection's display; FALSE for an
// unknown collection.
BOOL CADCollShowTestPnt(CADCOLL collection, const double point[3], const double vector[3]);
// The last test point marked, FALSE when there is none.
BOOL CADCollGetTestPnt(CADCOLL collection, double point[3], double vector[3]);

// ---- the CAD file of a collection ----
// Whether the collection changed since it was last stored or read; FALSE for an
// unknown collection. A new collection counts as changed.
BOOL CADCollChanged(CADCOLL collection);
void CADCollSetChanged(CADCOLL collection, BOOL changed);
// Writes the collection into its CAD file (written beside the old file and renamed
// over it) and clears its changed mark; FALSE when the collection is unknown or the
// file cannot be written, the old file then left as it was.
BOOL CADCollToArchive(CADCOLL collection, LPCWSTR fileName, int schema);
// A new collection read from a CAD file; 0 when the file is missing or not a CAD file
// of this kernel. The collection read counts as unchanged.
CADCOLL CADCollCreateFromArchive(LPCWSTR fileName, int schema);
