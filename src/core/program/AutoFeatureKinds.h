#pragma once
// The 21 kinds of auto feature. Each class only fixes the facts of its kind; the
// behaviour is CAutoFeature's.
#include "core/program/AutoFeature.h"

#define VTX_AUTO_FEATURE_KIND(Name)                  \
  class Name : public CAutoFeature {                 \
   public:                                           \
    explicit Name(CVTXpart_program* program);        \
  };

VTX_AUTO_FEATURE_KIND(CAFPointVector)
VTX_AUTO_FEATURE_KIND(CAFPointSurface)
VTX_AUTO_FEATURE_KIND(CAFPointEdge)
VTX_AUTO_FEATURE_KIND(CAFPointAngle)
VTX_AUTO_FEATURE_KIND(CAFPointCorner)
VTX_AUTO_FEATURE_KIND(CAFPointHigh)
VTX_AUTO_FEATURE_KIND(CAFPointCharacteristic)
VTX_AUTO_FEATURE_KIND(CAFLine)
VTX_AUTO_FEATURE_KIND(CAFPlane)
VTX_AUTO_FEATURE_KIND(CAFCircle)
VTX_AUTO_FEATURE_KIND(CAFPolygon)
VTX_AUTO_FEATURE_KIND(CAFEllipse)
VTX_AUTO_FEATURE_KIND(CAFFlushAndGap)
VTX_AUTO_FEATURE_KIND(CAFSlotNotch)
VTX_AUTO_FEATURE_KIND(CAFSlotRound)
VTX_AUTO_FEATURE_KIND(CAFSlotSquare)
VTX_AUTO_FEATURE_KIND(CAFProfile2D)
VTX_AUTO_FEATURE_KIND(CAFBlob)
VTX_AUTO_FEATURE_KIND(CAFCone)
VTX_AUTO_FEATURE_KIND(CAFCylinder)
VTX_AUTO_FEATURE_KIND(CAFSphere)

#undef VTX_AUTO_FEATURE_KIND
