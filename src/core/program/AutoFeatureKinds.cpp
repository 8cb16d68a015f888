#include "core/program/AutoFeatureKinds.h"

namespace {

using Cmd = AutoFeatureCommandEntry;
const Cmd kNone{};

// Columns of Commands: contact, vision, WQ735, laser stripe, laser spot.
const AutoFeatureKindInfo kPointVector{
    "Vector Point", 887, 26004, 640, 2, 0x17, {602, 640},
    {{"CAFVectorPointContactDlg", 7}, {"CDccVectProp", 16}},
    {{"CVTXAFVectorPointContact", "CAFParameterVectorPointContact"}, kNone,
     {"CVTXAFVectorPointContact", "CAFParameterVectorPointContact"}, kNone, kNone}};
const AutoFeatureKindInfo kPointSurface{
    "Surface Point", 882, 26005, 641, 2, 0x6F, {241, 271, 603, 641},
    {{"CAFSurfacePointContactDlg", 7}, {"CAFSurfacePointVisionDlg", 8}, {"CAFSurfacePointLaserDlg", 32},
     {"CAFSurfacePointLaserDlg", 64}},
    {{"CVTXAFSurfacePointContact", "CAFParameterSurfacePointContact"},
     {"CVTXAFSurfacePointVision", "CAFParameterSurfacePointVision"}, kNone,
     {"CVTXAFSurfacePointLaser", "CAFParameterSurfacePoint"}, {"CVTXAFSurfacePointLaser", "CAFParameterSurfacePoint"}}};
const AutoFeatureKindInfo kPointEdge{
    "Edge Point", 878, 26003, 642, 0, 0x3F, {242, 276, 604, 642},
    {{"CAFEdgePointContactDlg", 7}, {"CAFEdgePointVisionDlg", 8}, {"CDccEdgeProp", 16}, {"CAFEdgePointLaserDlg", 32}},
    {{"CVTXAFEdgePointContact", "CAFParameterEdgePointContact"},
     {"CVTXAFEdgePointVision", "CAFParameterEdgePointVision"},
     {"CVTXAFEdgePointContact", "CAFParameterEdgePointContact"}, {"CVTXAFEdgePointLaser", "CAFParameterEdgePoint"},
     kNone}};
const AutoFeatureKindInfo kPointAngle{
    "Angle Point", 875, 26000, 643, 0, 7, {605, 643}, {{"CAFAnglePointContactDlg", 7}},
    {{"CVTXAFAnglePointContact", "CAFParameterAnglePointContact"}, kNone, kNone, kNone, kNone}};
const AutoFeatureKindInfo kPointCorner{
    "Corner Point", 877, 26002, 644, 0, 7, {606, 644}, {{"CAFCornerPointContactDlg", 7}},
    {{"CVTXAFCornerPointContact", "CAFParameterCornerPointContact"}, kNone, kNone, kNone, kNone}};
// The mask holds only contact kinds 2 and 4, yet a trigger probe (1) still gets the
// contact command when asked directly.
const AutoFeatureKindInfo kPointHigh{
    "High Point", 881, 26006, 645, 10, 6, {607, 645}, {{"CAFHighPointContactDlg", 7}},
    {{"CVTXAFHighPointContact", "CAFParameterHighPointContact"}, kNone, kNone, kNone, kNone}};
const AutoFeatureKindInfo kPointCharacteristic{
    "Characteristic Point", 876, 26001, 643, 0, 0x10, {605, 643}, {{"CDccAnglProp", 16}},
    {kNone, kNone, {"CVTXauto_angle", nullptr}, kNone, kNone}};
const AutoFeatureKindInfo kLine{
    "Line", 872, 26016, 646, 0, 0x0F, {243, 277, 614, 646}, {{"CAFLineContactDlg", 7}, {"CAFLineVisionDlg", 8}},
    {{"CVTXAFLineContact", "CAFParameterLineContact"}, {"CVTXAFLineVision", "CAFParameterLineVision"}, kNone, kNone,
     kNone}};
const AutoFeatureKindInfo kPlane{
    "Plane", 874, 26017, 647, 2, 0x27, {272, 617, 647}, {{"CAFPlaneContactDlg", 7}, {"CAFPlaneLaserDlg", 32}},
    {{"CVTXAFPlaneContact", "CAFParameterPlaneContact"}, kNone, kNone, {"CVTXAFPlaneLaser", "CAFParameterPlane"},
     kNone}};
const AutoFeatureKindInfo kCircle{
    "Circle", 865, 26007, 648, 0, 0x3F, {245, 270, 612, 648},
    {{"CAFCircleContactDlg", 7}, {"CAFCircleLaserDlg", 32}, {"CAFCircleVisionDlg", 8}},
    {{"CVTXAFCircleContact", "CAFParameterCircleContact"}, {"CVTXAFCircleVision", "CAFParameterCircleVision"},
     {"CVTXAFCircleContact", "CAFParameterCircleContact"}, {"CVTXAFCircleLaser", "CAFParameterCircle"}, kNone}};
const AutoFeatureKindInfo kPolygon{
    "Polygon", 866, 26022, 654, 0, 7, {627, 654}, {{"CAFPolygonContactDlg", 7}},
    {{"CVTXAFPolygonContact", "CAFParameterPolygonContact"}, kNone,
     {"CVTXAFPolygonContact", "CAFParameterPolygonContact"}, kNone, kNone}};
const AutoFeatureKindInfo kEllipse{
    "Ellipse", 869, 26011, 649, 0, 7, {621, 649}, {{"CAFEllipseContactDlg", 7}},
    {{"CVTXAFEllipseContact", "CAFParameterEllipseContact"}, kNone, kNone, kNone, kNone}};
const AutoFeatureKindInfo kFlushAndGap{
    "Flush and Gap", 3461, 26012, 625, 0, 0x30, {274, 625},
    {{"CDccSSlotProp", 16}, {"CAFFlushAndGapLaserDlg", 32}},
    {kNone, kNone, {"CVTXauto_square_slot", nullptr}, {"CVTXAFFlushAndGapLaser", "CAFParameterFlushAndGap"}, kNone}};
const AutoFeatureKindInfo kSlotNotch{
    "Notch Slot", 894, 26013, 652, 0, 7, {622, 652}, {{"CAFSlotNotchContactDlg", 7}},
    {{"CVTXAFSlotNotchContact", "CAFParameterSlotNotchContact"}, kNone, kNone, kNone, kNone}};
const AutoFeatureKindInfo kSlotRound{
    "Round Slot", 896, 26015, 650, 0, 0x3F, {246, 273, 618, 650},
    {{"CAFSlotRoundContactDlg", 7}, {"CDccRSlotProp", 16}, {"CAFSlotVisionDlg", 8}, {"CAFSlotLaserDlg", 32}},
    {{"CVTXAFSlotRoundContact", "CAFParameterSlotRoundContact"}, {"CVTXAFSlotVision", "CAFParameterSlotVision", 0},
     {"CVTXauto_round_slot", nullptr}, {"CVTXAFSlotLaser", "CAFParameterSlot", 0}, kNone}};
const AutoFeatureKindInfo kSlotSquare{
    "Square Slot", 897, 26014, 651, 0, 0x2F, {248, 278, 619, 651},
    {{"CAFSlotSquareContactDlg", 7}, {"CAFSlotVisionDlg", 8}, {"CAFSlotLaserDlg", 32}},
    {{"CVTXAFSlotSquareContact", "CAFParameterSlotSquareContact"}, {"CVTXAFSlotVision", "CAFParameterSlotVision", 1},
     kNone, {"CVTXAFSlotLaser", "CAFParameterSlot", 1}, kNone}};
const AutoFeatureKindInfo kProfile2D{
    "Profile 2D", 890, 26018, 623, 0, 8, {247, 623}, {{"CAFProfile2DVisionDlg", 8}},
    {kNone, {"CVTXAFProfile2DVision", "CAFParameterProfile2DVision"}, kNone, kNone, kNone}};
// Mask 0: never offered for the active probe, though it still makes a vision blob
// when asked directly.
const AutoFeatureKindInfo kBlob{
    "Blob", 6500, 26021, 626, 2, 0, {249, 626}, {{"CAFBlobVisionDlg", 8}},
    {kNone, {"CVTXAFBlobVision", "CAFParameterBlobVision"}, kNone, kNone, kNone}};
const AutoFeatureKindInfo kCone{
    "Cone", 867, 26008, 655, 2, 7, {615, 655}, {{"CAFConeContactDlg", 7}},
    {{"CVTXAFConeContact", "CAFParameterConeContact"}, kNone, kNone, kNone, kNone}};
const AutoFeatureKindInfo kCylinder{
    "Cylinder", 868, 26009, 656, 2, 7, {616, 656}, {{"CAFCylinderContactDlg", 7}},
    {{"CVTXAFCylinderContact", "CAFParameterCylinderContact"}, kNone, kNone, kNone, kNone}};
const AutoFeatureKindInfo kSphere{
    "Sphere", 902, 26010, 657, 2, 0x27, {275, 613, 657}, {{"CAFSphereContactDlg", 7}, {"CAFSphereLaserDlg", 32}},
    {{"CVTXAFSphereContact", "CAFParameterSphereContact"}, kNone, kNone, {"CVTXAFSphereLaser", "CAFParameterSphere"},
     kNone}};

}  // namespace

CAFPointVector::CAFPointVector(CVTXpart_program* p) : CAutoFeature(p, kPointVector) {}
CAFPointSurface::CAFPointSurface(CVTXpart_program* p) : CAutoFeature(p, kPointSurface) {}
CAFPointEdge::CAFPointEdge(CVTXpart_program* p) : CAutoFeature(p, kPointEdge) {}
CAFPointAngle::CAFPointAngle(CVTXpart_program* p) : CAutoFeature(p, kPointAngle) {}
CAFPointCorner::CAFPointCorner(CVTXpart_program* p) : CAutoFeature(p, kPointCorner) {}
CAFPointHigh::CAFPointHigh(CVTXpart_program* p) : CAutoFeature(p, kPointHigh) {}
CAFPointCharacteristic::CAFPointCharacteristic(CVTXpart_program* p) : CAutoFeature(p, kPointCharacteristic) {}
CAFLine::CAFLine(CVTXpart_program* p) : CAutoFeature(p, kLine) {}
CAFPlane::CAFPlane(CVTXpart_program* p) : CAutoFeature(p, kPlane) {}
CAFCircle::CAFCircle(CVTXpart_program* p) : CAutoFeature(p, kCircle) {}
CAFPolygon::CAFPolygon(CVTXpart_program* p) : CAutoFeature(p, kPolygon) {}
CAFEllipse::CAFEllipse(CVTXpart_program* p) : CAutoFeature(p, kEllipse) {}
CAFFlushAndGap::CAFFlushAndGap(CVTXpart_program* p) : CAutoFeature(p, kFlushAndGap) {}
CAFSlotNotch::CAFSlotNotch(CVTXpart_program* p) : CAutoFeature(p, kSlotNotch) {}
CAFSlotRound::CAFSlotRound(CVTXpart_program* p) : CAutoFeature(p, kSlotRound) {}
CAFSlotSquare::CAFSlotSquare(CVTXpart_program* p) : CAutoFeature(p, kSlotSquare) {}
CAFProfile2D::CAFProfile2D(CVTXpart_program* p) : CAutoFeature(p, kProfile2D) {}
CAFBlob::CAFBlob(CVTXpart_program* p) : CAutoFeature(p, kBlob) {}
CAFCone::CAFCone(CVTXpart_program* p) : CAutoFeature(p, kCone) {}
CAFCylinder::CAFCylinder(CVTXpart_program* p) : CAutoFeature(p, kCylinder) {}
CAFSphere::CAFSphere(CVTXpart_program* p) : CAutoFeature(p, kSphere) {}
