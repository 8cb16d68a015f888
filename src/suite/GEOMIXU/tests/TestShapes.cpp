#include "suite/GEOMIXU/tests/TestShapes.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>
#include <gp_Sphere.hxx>

TopoDS_Shape MakeTestBox(double size) {
  struct Side {
    gp_Pnt corner;
    gp_Dir normal, x;  // the face spans corner + u x + v (normal x x), u and v in 0..size
  };
  const double s = size;
  const Side sides[] = {
      {{0, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 0, s}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 0}, {-1, 0, 0}, {0, 0, 1}}, {{s, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 0}, {0, -1, 0}, {1, 0, 0}}, {{0, s, 0}, {0, 1, 0}, {0, 0, 1}},
  };
  BRepBuilderAPI_Sewing sewing;
  for (const Side& side : sides) {
    const gp_Pln plane(gp_Ax3(side.corner, side.normal, side.x));
    sewing.Add(BRepBuilderAPI_MakeFace(plane, 0, s, 0, s).Face());
  }
  sewing.Perform();
  return sewing.SewedShape();
}

TopoDS_Shape MakeTestSphere(double radius) {
  return BRepBuilderAPI_MakeFace(gp_Sphere(gp_Ax3(), radius)).Face();
}
