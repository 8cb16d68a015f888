#pragma once
// The kernel's objects are OpenCASCADE shapes. Importers and builders of the kernel
// register their shapes here; the rest of the program sees handles only.
#include <TopoDS_Shape.hxx>

#include "suite/GEOMIXU/GEOMIXU.h"

// Registers a copy of the shape (shapes share their geometry) and returns its handle.
CADOBJ CADObjFromShape(const TopoDS_Shape& shape);
// Null shape for an unknown handle.
TopoDS_Shape CADObjShape(CADOBJ object);
void CADObjDelete(CADOBJ object);
