#pragma once
// Shapes for the kernel's tests, built from faces.
#include <TopoDS_Shape.hxx>

// The closed shell of the cube from (0, 0, 0) to (size, size, size), normals outward.
TopoDS_Shape MakeTestBox(double size);
// The sphere of the given radius about the origin, one face.
TopoDS_Shape MakeTestSphere(double radius);
