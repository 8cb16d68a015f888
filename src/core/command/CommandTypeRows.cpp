// The command-type table: one row per registered command type, in registration
// order. The rows are data; their order and every value are part of the program's
// behaviour (insert lists, colours, report rules, automation names).
#include "core/command/CommandTypeTable.h"
#include "core/vocabulary/Vocabulary.h"

namespace {
// A text of the resource library; empty when the library has none.
CString Res(unsigned id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}
}  // namespace

void RegisterCommandTypes1() {
  {  // row 1
    CConfiguration c(CString(L"CVTXstart_location"), 1000, S_TV_START_LOCATION, S_ES_LOCATION, CString(), 1000, CString(L"DIMENSION_START_LOCATION"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 2
    CConfiguration c(CString(L"CVTXa_location"), 1007, S_TV_A_LOCATION, S_ES_A, 14283u, 1007, CString(L"DIMENSION_A_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 3
    CConfiguration c(CString(L"CVTXadjust_filter"), 595, S_TV_ADJUST_FILTER_SET, S_ES_CONST, CString(), 505, CString(L"ADJUST_FILTER"), 10008, 20007, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 4
    CConfiguration c(CString(L"CVTXAFAnglePointContact"), 605, S_TV_DCC_ANGLE, S_ES_AUTO, CString(), 605, CString(L"AUTO_ANGLE_POINT_FEATURE"), 10015, 20010, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 5
    CConfiguration c(CString(L"CVTXauto_angle"), 643, S_TV_DCC_ANGLE, S_ES_AUTO, CString(), 605, CString(L"AUTO_ANGLE_FEATURE"), 10015, 20010, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 6
    CConfiguration c(CString(L"CVTXauto_angle"), 643, S_TV_DCC_CHARACTERISTICPOINT, S_ES_AUTO, CString(), 643, CString(L"AUTO_ANGLE_FEATURE"), 10015, 20010, false);
    c.SetWQ735(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoAnglePoint");
    RegisterCommandType(c);
  }
  {  // row 7
    CConfiguration c(CString(L"CVTXAFCircleContact"), 612, S_TV_DCC_CIRCLE, S_ES_AUTO, CString(), 612, CString(L"CONTACT_CIRCLE_FEATURE"), 10015, 20004, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoCircle");
    RegisterCommandType(c);
  }
  {  // row 8
    CConfiguration c(CString(L"CVTXAFCircleWQ735"), 648, S_TV_DCC_CIRCLE, S_ES_AUTO, CString(), 648, CString(L"AUTO_CIRCLE"), 10015, 20004, false);
    c.SetWQ735(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoCircle");
    RegisterCommandType(c);
  }
  {  // row 9
    CConfiguration c(CString(L"CVTXauto_circle"), 648, S_TV_DCC_CIRCLE, S_ES_AUTO, CString(), 648, CString(L"AUTO_CIRCLE"), 10015, 20004, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.Hidden = true;
    c.SetRiruFunction(L"GetRIRUAutoCircle");
    RegisterCommandType(c);
  }
  {  // row 10
    CConfiguration c(CString(L"CVTXAFCircleLaser"), 270, S_TV_DCC_CIRCLE, S_PROBE_NONCONTACT_LASER, CString(), 270, CString(L"LASER_CIRCLE_FEATURE"), 10007, 20004, false);
    c.SetLaser(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 11
    CConfiguration c(CString(L"CVTXAFCircleVision"), 245, S_TV_DCC_CIRCLE, S_ES_VISION, CString(), 245, CString(L"VISION_CIRCLE_FEATURE"), 10006, 20004, false);
    c.SetVision(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 12
    CConfiguration c(CString(L"CVTXAFConeContact"), 615, S_TV_DCC_CONE, S_ES_AUTO, CString(), 615, CString(L"AUTO_CONE"), 10015, 20005, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoCone");
    RegisterCommandType(c);
  }
  {  // row 13
    CConfiguration c(CString(L"CVTXauto_cone"), 655, S_TV_DCC_CONE, S_ES_AUTO, CString(), 655, CString(L"AUTO_CONE"), 10015, 20005, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoCone");
    RegisterCommandType(c);
  }
  {  // row 14
    CConfiguration c(CString(L"CVTXAFCornerPointContact"), 606, S_TV_DCC_CORNER, S_ES_AUTO, CString(), 606, CString(L"AUTO_CORNER"), 10015, 20010, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 15
    CConfiguration c(CString(L"CVTXauto_corner"), 644, S_TV_DCC_CORNER, S_ES_AUTO, CString(), 644, CString(L"AUTO_CORNER_FEATURE"), 10015, 20010, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 16
    CConfiguration c(CString(L"CVTXAFCornerPointWQ735"), 644, S_TV_DCC_CORNER, S_ES_AUTO, CString(), 644, CString(L"AUTO_CORNER_FEATURE"), 10015, 20010, false);
    c.SetWQ735(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 17
    CConfiguration c(CString(L"CVTXAFCylinderContact"), 616, S_TV_DCC_CYLINDER, S_ES_AUTO, CString(), 616, CString(L"CONTACT_CYLINDER_FEATURE"), 10015, 20006, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoCylinder");
    RegisterCommandType(c);
  }
  {  // row 18
    CConfiguration c(CString(L"CVTXauto_cylinder"), 656, S_TV_DCC_CYLINDER, S_ES_AUTO, CString(), 656, CString(L"AUTO_CYLINDER"), 10015, 20006, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoCylinder");
    RegisterCommandType(c);
  }
  {  // row 19
    CConfiguration c(CString(L"CVTXAFEdgePointContact"), 604, S_TV_DCC_EDGE, S_ES_VISION, CString(), 604, CString(L"AUTO_EDGE_POINT_FEATURE"), 10015, 20010, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoEdgePoint");
    RegisterCommandType(c);
  }
  {  // row 20
    CConfiguration c(CString(L"CVTXauto_edge"), 642, S_TV_DCC_EDGE, S_ES_VISION, CString(), 642, CString(L"AUTO_EDGE_FEATURE"), 10015, 20010, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoEdgePoint");
    RegisterCommandType(c);
  }
  {  // row 21
    CConfiguration c(CString(L"CVTXAFEdgePointWQ735"), 642, S_TV_DCC_EDGE, S_ES_AUTO, CString(), 642, CString(L"AUTO_EDGE_FEATURE"), 10015, 20010, false);
    c.SetWQ735(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoEdgePoint");
    RegisterCommandType(c);
  }
  {  // row 22
    CConfiguration c(CString(L"CVTXAFEdgePointLaser"), 276, S_TV_DCC_EDGE, S_PROBE_NONCONTACT_LASER, CString(), 276, CString(L"LASER_EDGE_POINT_FEATURE"), 10007, 20010, false);
    c.SetLaser(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 23
    CConfiguration c(CString(L"CVTXAFEdgePointVision"), 242, S_TV_DCC_EDGE, S_ES_AUTO, CString(), 242, CString(L"VISION_EDGE_POINT_FEATURE"), 10006, 20010, false);
    c.SetVision(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 24
    CConfiguration c(CString(L"CVTXAFEllipseContact"), 621, S_TV_DCC_ELLIPSE, S_ES_AUTO, CString(), 621, CString(L"CONTACT_ELLIPSE_FEATURE"), 10015, 20013, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoEllipse");
    RegisterCommandType(c);
  }
  {  // row 25
    CConfiguration c(CString(L"CVTXauto_ellipse"), 649, S_TV_DCC_ELLIPSE, S_ES_AUTO, CString(), 649, CString(L"AUTO_ELLIPSE"), 10015, 20013, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoEllipse");
    RegisterCommandType(c);
  }
  {  // row 26
    CConfiguration c(CString(L"CVTXAFFlushAndGapLaser"), 274, S_TV_DCC_FLUSHANDGAP, S_PROBE_NONCONTACT_LASER, CString(), 274, CString(L"LASER_FLUSH_AND_GAP_FEATURE"), 10007, 20001, false);
    c.SetLaser(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 27
    CConfiguration c(CString(L"CVTXAFHighPointContact"), 607, S_TV_DCC_HIPOINT, S_ES_AUTO, CString(), 607, CString(L"CONTACT_HIGH_POINT_FEATURE"), 10015, 20010, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoHighPoint");
    RegisterCommandType(c);
  }
  {  // row 28
    CConfiguration c(CString(L"CVTXauto_hipnt"), 645, S_TV_DCC_HIPOINT, S_ES_AUTO, CString(), 645, CString(L"AUTO_HIGH_FEATURE"), 10015, 20010, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoHighPoint");
    RegisterCommandType(c);
  }
  {  // row 29
    CConfiguration c(CString(L"CVTXAFLineContact"), 614, S_TV_DCC_LINE, S_ES_AUTO, CString(), 614, CString(L"CONTACT_LINE_FEATURE"), 10015, 20008, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoLine");
    RegisterCommandType(c);
  }
  {  // row 30
    CConfiguration c(CString(L"CVTXauto_line"), 646, S_TV_DCC_LINE, S_ES_AUTO, CString(), 646, CString(L"AUTO_LINE"), 10015, 20008, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoLine");
    RegisterCommandType(c);
  }
  {  // row 31
    CConfiguration c(CString(L"CVTXAFLineLaser"), 277, S_TV_DCC_LINE, S_PROBE_NONCONTACT_LASER, CString(), 277, CString(L"LASER_LINE_FEATURE"), 10007, 20008, false);
    c.SetLaser(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 32
    CConfiguration c(CString(L"CVTXAFLineVision"), 243, S_TV_DCC_LINE, S_ES_VISION, CString(), 243, CString(L"VISION_LINE_FEATURE"), 10006, 20008, false);
    c.SetVision(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 33
    CConfiguration c(CString(L"CVTXAFPlaneContact"), 617, S_TV_DCC_PLANE, S_ES_AUTO, CString(), 617, CString(L"CONTACT_PLANE_FEATURE"), 10007, 20009, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoPlane");
    RegisterCommandType(c);
  }
  {  // row 34
    CConfiguration c(CString(L"CVTXauto_plane"), 647, S_TV_DCC_PLANE, S_ES_AUTO, CString(), 647, CString(L"AUTO_PLANE"), 10007, 20009, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoPlane");
    RegisterCommandType(c);
  }
  {  // row 35
    CConfiguration c(CString(L"CVTXAFPlaneLaser"), 272, S_TV_DCC_PLANE, S_PROBE_NONCONTACT_LASER, CString(), 272, CString(L"LASER_PLANE_FEATURE"), 10007, 20009, false);
    c.SetLaser(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 36
    CConfiguration c(CString(L"CVTXAFPolygonContact"), 627, S_TV_DCC_POLYGON, S_ES_AUTO, CString(), 627, CString(L"CONTACT_POLYGON_FEATURE"), 10015, 20020, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 37
    CConfiguration c(CString(L"CVTXauto_polygon"), 654, S_TV_DCC_POLYGON, S_ES_AUTO, CString(), 654, CString(L"AUTO_POLYGON"), 10015, 20020, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 38
    CConfiguration c(CString(L"CVTXAFProfile2DVision"), 247, S_TV_DCC_PROFILE2D, S_ES_VISION, CString(), 247, CString(L"VISION_PROFILE_2D_FEATURE"), 10006, 20017, false);
    c.SetVision(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 39
    CConfiguration c(CString(L"CVTXAFSlotNotchContact"), 622, S_TV_DCC_NOTCH, S_ES_AUTO, CString(), 622, CString(L"CONTACT_SLOT_NOTCH_FEATURE"), 10015, 20011, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoNotch");
    RegisterCommandType(c);
  }
  {  // row 40
    CConfiguration c(CString(L"CVTXauto_notch"), 652, S_TV_DCC_NOTCH, S_ES_AUTO, CString(), 652, CString(L"AUTO_NOTCH"), 10015, 20011, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoNotch");
    RegisterCommandType(c);
  }
  {  // row 41
    CConfiguration c(CString(L"CVTXAFSlotRoundContact"), 618, S_TV_DCC_ROUND_SLOT, S_ES_AUTO, CString(), 618, CString(L"CONTACT_SLOT_ROUND_FEATURE"), 10015, 20011, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoRoundSlot");
    RegisterCommandType(c);
  }
  {  // row 42
    CConfiguration c(CString(L"CVTXauto_round_slot"), 650, S_TV_DCC_ROUND_SLOT, S_ES_AUTO, CString(), 650, CString(L"AUTO_ROUND_SLOT"), 10015, 20011, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoRoundSlot");
    RegisterCommandType(c);
  }
  {  // row 43
    CConfiguration c(CString(L"CVTXAFSlotRoundWQ735"), 650, S_TV_DCC_ROUND_SLOT, S_ES_AUTO, CString(), 650, CString(L"AUTO_ROUND_SLOT"), 10015, 20011, false);
    c.SetWQ735(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoRoundSlot");
    RegisterCommandType(c);
  }
  {  // row 44
    CConfiguration c(CString(L"CVTXAFSlotSquareContact"), 619, S_TV_DCC_SQUARE_SLOT, S_ES_AUTO, CString(), 619, CString(L"CONTACT_SLOT_SQUARE_FEATURE"), 10015, 20011, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoSquareSlot");
    RegisterCommandType(c);
  }
  {  // row 45
    CConfiguration c(CString(L"CVTXauto_square_slot"), 651, S_TV_DCC_SQUARE_SLOT, S_ES_AUTO, CString(), 651, CString(L"AUTO_SQUARE_SLOT"), 10015, 20011, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoSquareSlot");
    RegisterCommandType(c);
  }
  {  // row 46
    CConfiguration c(CString(L"CVTXAFSlotSquareWQ735"), 651, S_TV_DCC_SQUARE_SLOT, S_ES_AUTO, CString(), 651, CString(L"AUTO_SQUARE_SLOT"), 10015, 20011, false);
    c.SetWQ735(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoSquareSlot");
    RegisterCommandType(c);
  }
  {  // row 47
    CConfiguration c(CString(L"CVTXAFSlotSquareLaser"), 278, S_TV_DCC_SQUARE_SLOT, S_PROBE_NONCONTACT_LASER, CString(), 278, CString(L"LASER_SLOT_SQUARE_FEATURE"), 10007, 20011, false);
    c.SetLaser(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 48
    CConfiguration c(CString(L"CVTXAFSlotRoundLaser"), 273, S_TV_DCC_ROUND_SLOT, S_PROBE_NONCONTACT_LASER, CString(), 273, CString(L"LASER_SLOT_SQUARE_FEATURE"), 10007, 20011, false);
    c.SetLaser(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 49
    CConfiguration c(CString(L"CVTXAFSlotSquareVision"), 248, S_TV_DCC_SQUARE_SLOT, S_ES_VISION, CString(), 248, CString(L"VISION_SLOT_SQUARE_FEATURE"), 10006, 20011, false);
    c.SetVision(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 50
    CConfiguration c(CString(L"CVTXAFSlotRoundVision"), 246, S_TV_DCC_ROUND_SLOT, S_ES_VISION, CString(), 246, CString(L"VISION_SLOT_ROUND_FEATURE"), 10006, 20011, false);
    c.SetVision(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 51
    CConfiguration c(CString(L"CVTXAFSphereContact"), 613, S_TV_DCC_SPHERE, S_ES_AUTO, CString(), 613, CString(L"CONTACT_SPHERE_FEATURE"), 10015, 20012, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoSphere");
    RegisterCommandType(c);
  }
  {  // row 52
    CConfiguration c(CString(L"CVTXauto_sphere"), 657, S_TV_DCC_SPHERE, S_ES_AUTO, CString(), 657, CString(L"AUTO_SPHERE"), 10015, 20012, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.Hidden = true;
    c.SetRiruFunction(L"GetRIRUAutoSphere");
    RegisterCommandType(c);
  }
  {  // row 53
    CConfiguration c(CString(L"CVTXAFSphereLaser"), 275, S_TV_DCC_SPHERE, S_PROBE_NONCONTACT_LASER, CString(), 275, CString(L"LASER_SPHERE_FEATURE"), 10007, 20012, false);
    c.SetLaser(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 54
    CConfiguration c(CString(L"CVTXAFSurfacePointContact"), 603, S_TV_DCC_SURFACE, S_ES_AUTO, CString(), 603, CString(L"CONTACT_SURFACE_POINT_FEATURE"), 10006, 20010, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoSurfacePoint");
    RegisterCommandType(c);
  }
  {  // row 55
    CConfiguration c(CString(L"CVTXauto_surface"), 641, S_TV_DCC_SURFACE, S_ES_AUTO, CString(), 641, CString(L"AUTO_SURFACE_FEATURE"), 10006, 20010, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoSurfacePoint");
    RegisterCommandType(c);
  }
  {  // row 56
    CConfiguration c(CString(L"CVTXAFSurfacePointLaser"), 271, S_TV_DCC_SURFACE, S_PROBE_NONCONTACT_LASER, CString(), 271, CString(L"LASER_SURFACE_POINT_FEATURE"), 10006, 20010, false);
    c.SetLaser(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 57
    CConfiguration c(CString(L"CVTXAFSurfacePointVision"), 241, S_TV_DCC_SURFACE, S_ES_VISION, CString(), 241, CString(L"VISION_SURFACE_POINT_FEATURE"), 10006, 20010, false);
    c.SetVision(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 58
    CConfiguration c(CString(L"CVTXAFVectorPointContact"), 602, S_TV_DCC_VECTOR, S_ES_AUTO, CString(), 602, CString(L"CONTACT_VECTOR_POINT_FEATURE"), 10015, 20010, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoVectorPoint");
    RegisterCommandType(c);
  }
  {  // row 59
    CConfiguration c(CString(L"CVTXAFVectorPointWQ735"), 640, S_TV_DCC_VECTOR, S_ES_AUTO, CString(), 640, CString(L"AUTO_VECTOR_FEATURE"), 10015, 20010, false);
    c.SetWQ735(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUAutoVectorPoint");
    RegisterCommandType(c);
  }
  {  // row 60
    CConfiguration c(CString(L"CVTXauto_vector"), 640, S_TV_DCC_VECTOR, S_ES_AUTO, CString(), 640, CString(L"AUTO_VECTOR_FEATURE"), 10015, 20010, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.Hidden = true;
    c.SetRiruFunction(L"GetRIRUAutoVectorPoint");
    RegisterCommandType(c);
  }
  {  // row 61
    CConfiguration c(CString(L"CVTXaln_line"), 548, S_TV_ALIGN_LINE, S_ES_CONST, CString(), 505, CString(L"CONST_ALN_LINE"), 10008, 20008, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstAlnLine");
    RegisterCommandType(c);
  }
  {  // row 62
    CConfiguration c(CString(L"CVTXaln_plane"), 576, S_TV_ALIGN_PLANE, S_ES_CONST, CString(), 505, CString(L"CONST_ALN_PLANE"), 10008, 20009, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstAlnPlane");
    RegisterCommandType(c);
  }
  {  // row 63
    CConfiguration c(CString(L"CVTXAnalysisView"), 176, S_TV_ANL_VIEW, S_ES_ANALYSIS_VIEW, CString(), 176, CString(L"ANALYSIS_VIEW"), 10014, 20025, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 64
    CConfiguration c(CString(L"CVTXangle_hit"), 107, S_TV_ANGLE_HIT, S_ES_HIT, CString(), 107, CString(L"ANGLE_HIT"), 10004, 20001, false);
    c.SetContact(Need);
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 65
    CConfiguration c(CString(L"CVTXarray_index"), 95, S_TV_ARRAY_INDEX, S_ES_ARRAY_INDICES, CString(), 95, CString(L"ARRAY_INDEX"), 10012, 20023, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 66
    CConfiguration c(CString(L"CVTXArticulatedArmConfig"), 121, CString(), CString(), CString(), 0, CString(L"ARTICULATEDARMCONFIGCOMMAND"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 67
    CConfiguration c(CString(L"CVTXattach"), 22, S_TV_ATTACH, S_ES_ATTACH, CString(), 22, CString(L"ATTACH_PROGRAM"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 68
    CConfiguration c(CString(L"CVTXautocal_multiple_arm"), 144, S_TV_AUTOCALIB_MULTIARM, S_ES_AUTOCALIB, CString(), 143, CString(L"AUTOCALIB_MULTIPLEARM_COMMAND"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 69
    CConfiguration c(CString(L"CVTXautotrigger"), 116, S_TV_AUTOTRIGGER, S_ES_AUTOTRIGGER, CString(), 116, CString(L"AUTOTRIGGERCOMMAND"), 10013, 20024, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 70
    CConfiguration c(CString(L"CVTXbasic_hit"), 104, S_TV_BASIC_HIT, S_ES_HIT, 14255u, 104, CString(L"BASIC_HIT"), 10004, 20001, false);
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 71
    CConfiguration c(CString(L"CVTXbasic_script"), 12346, S_TV_BASIC_SCRIPT, S_ES_SCRIPT, CString(), 12346, CString(L"BASIC_SCRIPT"), 10012, 20023, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 72
    CConfiguration c(CString(L"CVTXBasicScan"), 214, S_TV_BASIC_SCAN, S_ES_SCANBASIC_TXT, CString(), 214, CString(L"BASIC_SCAN_OBJECT"), 10005, 20026, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 73
    CConfiguration c(CString(L"CVTXbf_circle"), 521, S_TV_BF_CIRCLE, S_ES_CONST, CString(), 505, CString(L"CONST_BF_CIRCLE"), 10008, 20004, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 74
    CConfiguration c(CString(L"CVTXbf_cone"), 552, S_TV_BF_CONE, S_ES_CONST, CString(), 505, CString(L"CONST_BF_CONE"), 10008, 20005, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 75
    CConfiguration c(CString(L"CVTXbf_cylinder"), 561, S_TV_BF_CYLINDER, S_ES_CONST, CString(), 505, CString(L"CONST_BF_CYLINDER"), 10008, 20006, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 76
    CConfiguration c(CString(L"CVTXbf_ellipse"), 581, S_TV_BF_ELLIPSE, S_ES_CONST, CString(), 505, CString(L"CONST_BF_ELLIPSE"), 10008, 20013, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 77
    CConfiguration c(CString(L"CVTXbf_line"), 541, S_TV_BF_LINE, S_ES_CONST, CString(), 505, CString(L"CONST_BF_LINE"), 10008, 20008, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 78
    CConfiguration c(CString(L"CVTXbf_plane"), 571, S_TV_BF_PLANE, S_ES_CONST, CString(), 505, CString(L"CONST_BF_PLANE"), 10008, 20009, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 79
    CConfiguration c(CString(L"CVTXbf_sphere"), 531, S_TV_BF_SPHERE, S_ES_CONST, CString(), 505, CString(L"CONST_BF_SPHERE"), 10008, 20012, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 80
    CConfiguration c(CString(L"CVTXbf_slot"), 506, S_TV_BF_SLOT, S_ES_CONST, CString(), 505, CString(L"CONST_BF_SLOT"), 10008, 20011, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 81
    CConfiguration c(CString(L"CVTXbf2d_align"), 13, S_TV_BF2D_ALIGN, S_ES_ALIGNMENT, 14121u, 1, CString(L"BF2D_ALIGN"), 10002, 20002, false);
    c.InAlignment = true;
    c.SetRiruFunction(L"GetRIRUBf2dAlign");
    RegisterCommandType(c);
  }
  {  // row 82
    CConfiguration c(CString(L"CVTXbf3d_align"), 15, S_TV_BF3D_ALIGN, S_ES_ALIGNMENT, 14121u, 1, CString(L"BF3D_ALIGN"), 10002, 20002, false);
    c.InAlignment = true;
    c.SetRiruFunction(L"GetRIRUBf3dAlign");
    RegisterCommandType(c);
  }
  {  // row 83
    CConfiguration c(CString(L"CVTXbfuser_align"), 17, S_TV_BFUSER_ALIGN, S_ES_ALIGNMENT, 14121u, 1, CString(L"BFUSER_ALIGN"), 10002, 20002, false);
    c.InAlignment = true;
    c.SetRiruFunction(L"GetRIRUBfUserAlign");
    RegisterCommandType(c);
  }
  {  // row 84
    CConfiguration c(CString(L"CVTXbfre_circle"), 520, S_TV_BFRE_CIRCLE, S_ES_CONST, CString(), 505, CString(L"CONST_BFRE_CIRCLE"), 10008, 20004, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstBfreCircle");
    RegisterCommandType(c);
  }
  {  // row 85
    CConfiguration c(CString(L"CVTXbfre_cone"), 551, S_TV_BFRE_CONE, S_ES_CONST, CString(), 505, CString(L"CONST_BFRE_CONE"), 10008, 20005, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstBfreCone");
    RegisterCommandType(c);
  }
  {  // row 86
    CConfiguration c(CString(L"CVTXbfre_cylinder"), 560, S_TV_BFRE_CYLINDER, S_ES_CONST, CString(), 505, CString(L"CONST_BFRE_CYLINDER"), 10008, 20006, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstBfreCylinder");
    RegisterCommandType(c);
  }
  {  // row 87
    CConfiguration c(CString(L"CVTXbfre_ellipse"), 580, S_TV_BFRE_ELLIPSE, S_ES_CONST, CString(), 505, CString(L"CONST_BFRE_ELLIPSE"), 10008, 20013, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstBfreEllipse");
    RegisterCommandType(c);
  }
  {  // row 88
    CConfiguration c(CString(L"CVTXbfre_line"), 540, S_TV_BFRE_LINE, S_ES_CONST, CString(), 505, CString(L"CONST_BFRE_LINE"), 10008, 20008, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstBfreLine");
    RegisterCommandType(c);
  }
  {  // row 89
    CConfiguration c(CString(L"CVTXbfre_plane"), 570, S_TV_BFRE_PLANE, S_ES_CONST, CString(), 505, CString(L"CONST_BFRE_PLANE"), 10008, 20009, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstBfrePlane");
    RegisterCommandType(c);
  }
  {  // row 90
    CConfiguration c(CString(L"CVTXbfre_sphere"), 530, S_TV_BFRE_SPHERE, S_ES_CONST, CString(), 505, CString(L"CONST_BFRE_SPHERE"), 10008, 20012, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstBfreSphere");
    RegisterCommandType(c);
  }
  {  // row 91
    CConfiguration c(CString(L"CVTXbfre_slot"), 507, S_TV_BFRE_SLOT, S_ES_CONST, CString(), 505, CString(L"CONST_BFRE_SLOT"), 10008, 20011, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstBfreSlot");
    RegisterCommandType(c);
  }
  {  // row 92
    CConfiguration c(CString(L"CVTXcalc_feature"), 195, S_TV_ASSIGMENT, S_ES_CALCULATION, 14102u, 195, CString(L"ASSIGNMENT"), 10012, 20023, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 93
    CConfiguration c(CString(L"CVTXcalib_assembly"), 142, S_TV_CALIB_ASSEMBLY, S_ES_CALIBRATE_ASSEMBLY, CString(), 142, CString(L"CALIB_ASSEMBLY"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 94
    CConfiguration c(CString(L"CVTXcalib_probe"), 143, S_TV_AUTOCALIB_PROBE, S_ES_AUTOCALIB, CString(), 143, CString(L"AUTOCALIB_PROBE_COMMAND"), 10013, 20024, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 95
    CConfiguration c(CString(L"CVTXcalib_sphere"), 141, S_TV_CALIB_SPHERE, CString(), 14105u, 0, CString(L"CALIB_SPHERE"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 96
    CConfiguration c(CString(L"CVTXCalibrateZJQ"), 230, CString(), CString(), CString(), 0, CString(L"CALIBRATE_ZJQ_OBJECT"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 97
    CConfiguration c(CString(L"CVTXcall_subroutine"), 76, S_TV_CALL_SUB, S_ES_CALLSUB, CString(), 76, CString(L"CALL_SUBROUTINE"), 10012, 20023, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 98
    CConfiguration c(CString(L"CVTXcast_circle"), 525, S_TV_CAST_CIRCLE, S_ES_CONST, CString(), 505, CString(L"CONST_CAST_CIRCLE"), 10008, 20004, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstCastCircle");
    RegisterCommandType(c);
  }
  {  // row 99
    CConfiguration c(CString(L"CVTXcast_cone"), 555, S_TV_CAST_CONE, S_ES_CONST, CString(), 505, CString(L"CONST_CAST_CONE"), 10008, 20005, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstCastCone");
    RegisterCommandType(c);
  }
  {  // row 100
    CConfiguration c(CString(L"CVTXcast_cylinder"), 564, S_TV_CAST_CYLINDER, S_ES_CONST, CString(), 505, CString(L"CONST_CAST_CYLINDER"), 10008, 20006, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstCastCylinder");
    RegisterCommandType(c);
  }
  {  // row 101
    CConfiguration c(CString(L"CVTXcast_ellipse"), 584, S_TV_CAST_ELLIPSE, S_ES_CONST, CString(), 505, CString(L"CONST_CAST_ELLIPSE"), 10008, 20013, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstCastEllipse");
    RegisterCommandType(c);
  }
  {  // row 102
    CConfiguration c(CString(L"CVTXcast_line"), 545, S_TV_CAST_LINE, S_ES_CONST, CString(), 505, CString(L"CONST_CAST_LINE"), 10008, 20008, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstCastLine");
    RegisterCommandType(c);
  }
  {  // row 103
    CConfiguration c(CString(L"CVTXcast_plane"), 574, S_TV_CAST_PLANE, S_ES_CONST, CString(), 505, CString(L"CONST_CAST_PLANE"), 10008, 20009, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstCastPlane");
    RegisterCommandType(c);
  }
  {  // row 104
    CConfiguration c(CString(L"CVTXcast_point"), 517, S_TV_CAST_POINT, S_ES_CONST, CString(), 505, CString(L"CONST_CAST_POINT"), 10008, 20010, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstCastPoint");
    RegisterCommandType(c);
  }
  {  // row 105
    CConfiguration c(CString(L"CVTXcast_sphere"), 534, S_TV_CAST_SPHERE, S_ES_CONST, CString(), 505, CString(L"CONST_CAST_SPHERE"), 10008, 20012, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstCastSphere");
    RegisterCommandType(c);
  }
  {  // row 106
    CConfiguration c(CString(L"CVTXcheck"), 102, S_TV_CHECK, S_ES_CHECK, 14278u, 102, CString(L"CHECK_DISTANCE"), 10013, 20024, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 107
    CConfiguration c(CString(L"CVTXclamp"), 99, S_TV_CLAMP, S_ES_CLAMP, CString(), 99, CString(L"CLAMP"), 10013, 20024, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 108
    CConfiguration c(CString(L"CVTXclearance_plane"), 130, S_TV_CLEAR_PLANE, S_ES_CLEARP, CString(), 130, CString(L"CLEARANCE_PLANE"), 10013, 20024, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    c.SetRiruFunction(L"GetRIRUClearancePlanes");
    RegisterCommandType(c);
  }
  {  // row 109
    CConfiguration c(CString(L"CVTXCncSetProtection"), 803, S_TV_CNC_SET_PROTECTION, S_ES_CNC, CString(), 803, CString(L"CNC_SET_PROTECTION_COMMAND"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 110
    CConfiguration c(CString(L"CVTXCncUpdateWorkoffset"), 800, S_TV_CNC_UPDATE_WORKOFFSET, S_ES_CNC, CString(), 800, CString(L"CNC_UPDATE_WORKOFSET"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 111
    CConfiguration c(CString(L"CVTXCncPassThru"), 807, S_TV_CNC_PASS_THRU, S_ES_CNC, CString(), 807, CString(L"CNC_PASS_THRU"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 112
    CConfiguration c(CString(L"CVTXCncUpdateTooloffset"), 804, S_TV_CNC_UPDATE_TOOLOFFSET, S_ES_CNC, CString(), 804, CString(L"CNC_UPDATE_TOOLOFSET"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 113
    CConfiguration c(CString(L"CVTXCncUseWorkoffset"), 801, S_TV_CNC_USE_WORKOFFSET, S_ES_CNC, CString(), 801, CString(L"CNC_USE_WORKOFSET"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 114
    CConfiguration c(CString(L"CVTXCncWriteVariable"), 805, S_TV_CNC_WRITE_VARIABLE, S_ES_CNC, CString(), 805, CString(L"CNC_WRITE_VARIABLE"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 115
    CConfiguration c(CString(L"CVTXCncReadVariable"), 806, S_TV_CNC_READ_VARIABLE, S_ES_CNC, CString(), 806, CString(L"CNC_READ_VARIABLE"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 116
    CConfiguration c(CString(L"CVTXcol132"), 181, S_TV_COL132, S_ES_132COLUMN, CString(), 181, CString(L"COLUMN132_DISPLAY"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 117
    CConfiguration c(CString(L"CVTXcolumn_load"), 173, S_TV_LOAD_COLUMN, S_ES_COLUMN, CString(), 173, CString(L"LOAD_COLUMN"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 118
    CConfiguration c(CString(L"CVTXcomment"), 170, S_TV_COMMENT, S_ES_COMMENT, 14281u, 170, CString(L"SET_COMMENT"), 10001, 20025, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 119
    CConfiguration c(CString(L"CVTXcone_circle"), 524, S_TV_CONE_CIRCLE, S_ES_CONST, CString(), 505, CString(L"CONST_CONE_CIRCLE"), 10008, 20004, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 120
    CConfiguration c(CString(L"CVTXcons_set"), 596, S_TV_CONS_SET, S_ES_CONST, CString(), 505, CString(L"CONST_SET"), 10008, 20007, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 121
    CConfiguration c(CString(L"CVTXcorner_hit"), 106, S_TV_CORNER_HIT, S_ES_HIT, CString(), 104, CString(L"CORNER_HIT"), 10004, 20001, false);
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 122
    CConfiguration c(CString(L"CVTXcorner_point"), 518, S_TV_CORNER_POINT, S_ES_CONST, CString(), 505, CString(L"CONST_CORNER_POINT"), 10008, 20010, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstCornerPoint");
    RegisterCommandType(c);
  }
  {  // row 123
    CConfiguration c(CString(L"CVTXcurve"), 38, S_TV_CURVE, CString(), CString(), 0, CString(L"CURVE_FEATURE"), 10009, 20014, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 124
    CConfiguration c(CString(L"CVTXd_location"), 1005, S_TV_D_LOCATION, S_ES_D, 14297u, 1005, CString(L"DIMENSION_D_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 125
    CConfiguration c(CString(L"CVTXDBQuery"), 780, S_TV_SPC_QUERY, S_ES_SPC_QUERY, CString(), 780, CString(L"SPC_QUERY"), 10014, 20025, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 126
    CConfiguration c(CString(L"CVTXdim_2d_angle"), 1109, S_TV_2D_ANGLE, S_ES_2DANGLE, 14283u, 1109, CString(L"DIMENSION_2D_ANGLE"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 127
    CConfiguration c(CString(L"CVTXdim_2d_distance"), 1107, S_TV_DIM_2D_DIST, S_ES_2DDISTANCE, 14298u, 1107, CString(L"DIMENSION_2D_DISTANCE"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 128
    CConfiguration c(CString(L"CVTXdim_3d_angle"), 1108, S_TV_DIM_3D_ANGLE, S_ES_3DANGLE, 14319u, 1108, CString(L"DIMENSION_3D_ANGLE"), 10010, 20021, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUDim3DAngle");
    RegisterCommandType(c);
  }
  {  // row 129
    CConfiguration c(CString(L"CVTXdim_3d_distance"), 1106, S_TV_DIM_3D_DIST, S_ES_3DDISTANCE, 14319u, 1106, CString(L"DIMENSION_3D_DISTANCE"), 10010, 20021, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUDim3DDistance");
    RegisterCommandType(c);
  }
  {  // row 130
    CConfiguration c(CString(L"CVTXdim_angularity"), 1112, S_TV_DIM_ANGULARITY, S_ES_ANGULARITY, 14285u, 1112, CString(L"DIMENSION_ANGULARITY"), 10010, 20021, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUDimAngularity");
    RegisterCommandType(c);
  }
  {  // row 131
    CConfiguration c(CString(L"CVTXdim_circularity"), 1101, S_TV_DIM_CIRCULARITY, S_ES_CIRCULARITY, 14286u, 1101, CString(L"DIMENSION_CIRCULARITY"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 132
    CConfiguration c(CString(L"CVTXdim_coaxiality"), 1114, S_TV_DIM_COAX, S_ES_COAXIALITY, CString(), 1114, CString(L"DIMENSION_COAXIALITY"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 133
    CConfiguration c(CString(L"CVTXdim_concentricity"), 1111, S_TV_DIM_CONCENTRICITY, S_ES_CONCENTRICITY, CString(), 1111, CString(L"DIMENSION_CONCENTRICITY"), 10010, 20021, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUDimConcentricity");
    RegisterCommandType(c);
  }
  {  // row 134
    CConfiguration c(CString(L"CVTXdim_cylindricity"), 1116, S_TV_DIM_CYLINDRICITY, S_ES_CYLINDRICITY, 14296u, 1116, CString(L"DIMENSION_CYLINDRICITY"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 135
    CConfiguration c(CString(L"CVTXdim_flatness"), 1102, S_TV_DIM_FLATNESS, S_ES_FL, 14299u, 1102, CString(L"DIMENSION_FLATNESS"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 136
    CConfiguration c(CString(L"CVTXdim_format"), 180, S_TV_DIM_FORMAT, S_ES_FORMAT, 14316u, 180, CString(L"DIMENSION_FORMAT"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 137
    CConfiguration c(CString(L"CVTXtable_format"), 179, S_TV_TABLE_FORMAT, S_TABLE, CString(), 179, CString(L"TABLE_FORMAT"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 138
    CConfiguration c(CString(L"CVTXdim_keyin"), 1113, S_TV_DIM_KEYIN, S_ES_KEYIN, CString(), 1113, CString(L"DIMENSION_KEYIN"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 139
    CConfiguration c(CString(L"CVTXdim_parallel"), 1104, S_TV_DIM_PARLEL, S_ES_PARALLELISM, 14300u, 1104, CString(L"DIMENSION_PARALLELISM"), 10010, 20021, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUDimParallelism");
    RegisterCommandType(c);
  }
  {  // row 140
    CConfiguration c(CString(L"CVTXdim_perpendicularity"), 1103, S_TV_DIM_PERP, S_ES_PERPENDICULARITY, 14301u, 1103, CString(L"DIMENSION_PERPENDICULARITY"), 10010, 20021, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUDimPerpendicularity");
    RegisterCommandType(c);
  }
  {  // row 141
    CConfiguration c(CString(L"CVTXdim_profile"), 1105, S_TV_DIM_PROFILE_SURFACE, S_ES_PROFILE, CString(), 1105, CString(L"DIMENSION_PROFILE_SURFACE"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 142
    CConfiguration c(CString(L"CVTXdim_profile"), 1118, S_TV_DIM_PROFILE_LINE, S_ES_PROFILE, CString(), 1118, CString(L"DIMENSION_PROFILE_LINE"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 143
    CConfiguration c(CString(L"CVTXdim_runout"), 1110, S_TV_DIM_TOTAL_RUNOUT, S_ES_TOTAL_RUNOUT, 14313u, 1110, CString(L"DIMENSION_TOTAL_RUNOUT"), 10010, 20021, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUDimTotalRunout");
    RegisterCommandType(c);
  }
  {  // row 144
    CConfiguration c(CString(L"CVTXdim_runout"), 1117, S_TV_DIM_CIRCULAR_RUNOUT, S_ES_CIRCULAR_RUNOUT, 14295u, 1117, CString(L"DIMENSION_CIRCULAR_RUNOUT"), 10010, 20021, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUDimCircularRunout");
    RegisterCommandType(c);
  }
  {  // row 145
    CConfiguration c(CString(L"CVTXdim_straightness"), 1100, S_TV_DIM_STRAIGHT, S_ES_STRAIGHTNESS, 14312u, 1100, CString(L"DIMENSION_STRAIGHTNESS"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 146
    CConfiguration c(CString(L"CVTXdim_symmetry"), 1115, S_TV_DIM_SYMMETRY, S_ES_SYMMETRY, CString(), 1115, CString(L"DIMENSION_SYMMETRY"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 147
    CConfiguration c(CString(L"CVTXFeatCtrlFrm"), 184, S_TV_FEAT_CTRL_FRM, S_ES_FEATCTRLFRAME, CString(), 184, CString(L"FEATURE_CONTROL_FRAME"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 148
    CConfiguration c(CString(L"CVTXSimultaneousEvaluation"), 1300, S_TV_SIMUL_EVAL, S_ES_SIMULTANEOUS_FS, CString(), 1300, CString(L"SIMULTANEOUS_EVALUATION"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 149
    CConfiguration c(CString(L"CVTXdatdef"), 1299, S_TV_DATDEF, S_ES_DATDEF, CString(), 1299, CString(L"DATDEF_COMMAND"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 150
    CConfiguration c(CString(L"CVTXDimensionInfo"), 182, S_TV_DIM_INFO, S_ES_DIMINFO, CString(), 182, CString(L"DIMENSION_INFORMATION"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 151
    CConfiguration c(CString(L"CVTXdisplay_metafile"), 702, S_TV_DISPLAY_METAFILE, S_ES_DISPLAY, CString(), 702, CString(L"DISPLAY_METAFILE"), 10014, 20025, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 152
    CConfiguration c(CString(L"CVTXDisplayPrecision"), 114, S_TV_DISP_PRECISION, S_ES_DISPLAYPRECISION, 14123u, 114, CString(L"DISPLAYPRECISION"), 10013, 20024, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 153
    CConfiguration c(CString(L"CVTXRIRUFileIO"), 97, S_TV_RIRU_FILE_IO, CString(), CString(), 0, CString(L"RIRU_IO_OBJECT"), 10012, 20023, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 154
    CConfiguration c(CString(L"CVTXdrop_point"), 514, S_TV_DROP_POINT, S_ES_CONST, CString(), 505, CString(L"CONST_DROP_POINT"), 10008, 20010, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 155
    CConfiguration c(CString(L"CVTXedge_hit"), 109, S_TV_EDGE_HIT, S_ES_HIT, CString(), 104, CString(L"EDGE_HIT"), 10004, 20001, false);
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 156
    CConfiguration c(CString(L"CVTXend_align"), 19, S_TV_END_ALIGN, S_ES_ALIGNMENT_END, CString(), 19, CString(L"END_ALIGN"), 10002, 20001, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 157
    CConfiguration c(CString(L"CVTXend_feature"), 213, S_TV_END_FEAT, S_ES_ENDMEAS, CString(), 213, CString(L"END_MEASURED_FEATURE"), 10005, 20001, false);
    c.SetContact(Need);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 158
    CConfiguration c(CString(L"CVTXend_location"), 1001, S_TV_END_DIMENSION, CString(), CString(), 0, CString(L"DIMENSION_END_LOCATION"), 1000, 1000, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 159
    CConfiguration c(CString(L"CVTXend_program"), 169, S_TV_END_PROGRAM, S_ES_PROGRAM, CString(), 169, CString(L"END_PROGRAM"), 10013, 20025, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 160
    CConfiguration c(CString(L"CVTXend_script"), 12347, S_TV_END_SCRIPT, CString(), CString(), 0, CString(L"END_SCRIPT"), 10012, 20001, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 161
    CConfiguration c(CString(L"CVTXend_subroutine"), 77, S_TV_END_SUBROUTINE, S_ES_ENDSUB, CString(), 77, CString(L"END_SUBROUTINE"), 10012, 20001, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 162
    CConfiguration c(CString(L"CVTXend_sweep"), 159, S_TV_END_SWEEP, CString(), CString(), 0, CString(L"END_MOVE_SWEEP"), 10011, 20022, false);
    c.SetContact(Need);
    c.NotMajorWord = true;
    c.SetRiruFunction(L"GetRIRUSweepEnd");
    RegisterCommandType(c);
  }
  {  // row 163
    CConfiguration c(CString(L"CVTXequate_align"), 11, S_TV_EQUATE_ALIGN, S_ES_EQUATE, 14187u, 11, CString(L"EQUATE_ALIGN"), 10002, 20002, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 164
    CConfiguration c(CString(L"CVTXexternal_command"), 175, S_TV_EXT_COMMAND, S_ES_EXTERNAL_COMMAND, CString(), 175, CString(L"EXTERNAL_COMMAND"), 10012, 20023, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 165
    CConfiguration c(CString(L"CVTXFile_Header"), 12345, S_TV_FILE_HEADER, CString(), CString(), 0, CString(L"PRG_FILE_HEADER"), 10001, 20000, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
}

void RegisterCommandTypes2() {
  {  // row 166
    CConfiguration c(CString(L"CVTXdoc_hf"), 52, Res(6332), CString(), CString(), 0, CString(L"DOC_HEADER_FOOTER"), 12345, 20001, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 167
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_CLOSE, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 168
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_COPY, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 169
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_DIALOG, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 170
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_EXISTS, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 171
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_MOVE, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 172
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_OPEN, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 173
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_READBLOCK, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 174
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_READCHARACTER, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 175
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_READLINE, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 176
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_READUPTO, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 177
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_RECALLPOSITION, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 178
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_REWIND, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 179
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_SAVEPOSITION, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 180
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_WRITEBLOCK, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 181
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_WRITECHARACTER, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 182
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_WRITELINE, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 183
    CConfiguration c(CString(L"CVTXfile_io_object"), 96, S_TV_FILEIO_DELETE, S_ES_FILE, CString(), 96, CString(L"FILE_IO_OBJECT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 184
    CConfiguration c(CString(L"CVTXfilter_set"), 598, S_TV_FILTER_SET, S_ES_CONST, CString(), 505, CString(L"FILTER_SET"), 10008, 20007, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 185
    CConfiguration c(CString(L"CVTXflatness_location"), 1018, S_TV_FLAT_LOC, S_ES_FLATNESS, CString(), 1018, CString(L"DIMENSION_FLATNESS_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 186
    CConfiguration c(CString(L"CVTXfly_mode"), 168, S_TV_FLY_MODE, S_ES_FLY, 14218u, 168, CString(L"FLY_MODE"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 187
    CConfiguration c(CString(L"CVTXform_feed"), 750, S_TV_FORM_FEED, S_ES_FORM_FEED, CString(), 750, CString(L"PRINT_FORM_FEED"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.NamesVariant = true;
    RegisterCommandType(c);
  }
  {  // row 188
    CConfiguration c(CString(L"CVTXgap_only"), 193, S_TV_GAP_ONLY, S_ES_GAPONLY, CString(), 193, CString(L"GAP_ONLY"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 189
    CConfiguration c(CString(L"CVTXgeneric_construction"), 597, S_TV_GENERIC_FEATURE, Res(1388), CString(), 597, CString(L"GENERIC_CONSTRUCTION"), 10008, 20003, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 190
    CConfiguration c(CString(L"CVTXgoto"), 85, S_TV_END_CASE, S_ES_ENDCASE, 14230u, 85, CString(L"END_CASE_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 191
    CConfiguration c(CString(L"CVTXgoto"), 87, S_TV_END_DEFAULT_CASE, S_ES_END_DEFAULTCASE, 14177u, 87, CString(L"END_DEFAULT_CASE_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 192
    CConfiguration c(CString(L"CVTXgoto"), 84, S_TV_END_ELSE, S_ES_ENDELSE, CString(), 84, CString(L"END_ELSE_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 193
    CConfiguration c(CString(L"CVTXgoto"), 82, S_TV_END_IF, S_ES_ENDIF, 14182u, 82, CString(L"END_IF_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 194
    CConfiguration c(CString(L"CVTXgoto"), 83, S_TV_END_ELSE_IF, S_ES_ENDELSEIF, 14185u, 83, CString(L"END_ELSE_IF_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 195
    CConfiguration c(CString(L"CVTXgoto"), 86, S_TV_END_SELECT, S_ES_ENDSELECT, CString(), 86, CString(L"END_SELECT_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 196
    CConfiguration c(CString(L"CVTXgoto"), 80, S_TV_END_WHILE, S_ES_ENDWHILE, CString(), 80, CString(L"ENDWHILE_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 197
    CConfiguration c(CString(L"CVTXgoto"), 73, S_TV_GOTO, S_ES_GOTO, CString(), 73, CString(L"GOTO_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 198
    CConfiguration c(CString(L"CVTXgoto"), 88, S_TV_UNTIL, S_ES_UNTIL, CString(), 88, CString(L"UNTIL_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 199
    CConfiguration c(CString(L"CVTXh_location"), 1017, S_TV_H_LOCATION, S_ES_H, CString(), 1017, CString(L"DIMENSION_H_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 200
    CConfiguration c(CString(L"CVTXhigh_point_plane"), 579, S_TV_HIPNT_PLANE, S_ES_CONST, CString(), 505, CString(L"CONST_HIPNT_PLANE"), 10008, 20009, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstHighPointPlane");
    RegisterCommandType(c);
  }
  {  // row 201
    CConfiguration c(CString(L"CVTXZelosCustom"), 12352, S_TV_ZELOS_CUSTOM, S_ES_ZELOS, CString(), 12352, CString(L"ZELOS_CUSTOM"), 10014, 20025, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 202
    CConfiguration c(CString(L"CVTXZelosLegacy"), 12348, S_TV_ZELOS_LEGACY, S_ES_ZELOS, CString(), 12348, CString(L"ZELOS_LEGACY"), 10014, 20025, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 203
    CConfiguration c(CString(L"CVTXzelosTemplate"), 12353, S_TV_ZELOS_TEMPLATE, S_ES_ZELOS, CString(), 12353, CString(L"ZELOS_REPORT"), 10014, 20025, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 204
    CConfiguration c(CString(L"CVTXzelos_form"), 12350, S_TV_ZELOS_FORM, S_ES_ZELOS_FORM, CString(), 12350, CString(L"ZELOS_FORM"), 10014, 20025, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 205
    CConfiguration c(CString(L"CVTXif"), 92, S_TV_CASE, S_ES_CASE, 14107u, 92, CString(L"CASE_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 206
    CConfiguration c(CString(L"CVTXif"), 94, S_TV_DEFAULT_CASE, S_ES_DEFAULT_CASE, 14126u, 94, CString(L"DEFAULT_CASE_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 207
    CConfiguration c(CString(L"CVTXif"), 81, S_TV_DO, S_ES_DO, 14176u, 81, CString(L"DO_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 208
    CConfiguration c(CString(L"CVTXif"), 91, S_TV_ELSE, S_ES_ELSE, 14227u, 91, CString(L"ELSE_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 209
    CConfiguration c(CString(L"CVTXif"), 89, S_TV_IF, S_ES_IF, CString(), 89, CString(L"IF_BLOCK_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 210
    CConfiguration c(CString(L"CVTXif"), 74, S_TV_IF_GOTO, S_ES_IF_GOTO, CString(), 74, CString(L"IF_GOTO_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 211
    CConfiguration c(CString(L"CVTXif"), 90, S_TV_ELSE_IF, S_ES_ELSE_IF, CString(), 90, CString(L"ELSE_IF_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 212
    CConfiguration c(CString(L"CVTXif"), 93, S_TV_SELECT, S_ES_SELECT, CString(), 93, CString(L"SELECT_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 213
    CConfiguration c(CString(L"CVTXif"), 79, S_TV_WHILE, S_ES_WHILE, CString(), 79, CString(L"WHILE_COMMAND"), 10012, 20023, true);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 214
    CConfiguration c(CString(L"CVTXIgnoreMotionErrors"), 119, S_TV_IGNOREMOTIONERRORS, S_ES_IGNOREMOTIONERRORS, CString(), 119, CString(L"IGNOREMOTIONERRORSCOMMAND"), 10012, 20023, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 215
    CConfiguration c(CString(L"CVTXint_circle"), 526, S_TV_INT_CIRCLE, S_ES_CONST, CString(), 505, CString(L"CONST_INT_CIRCLE"), 10008, 20004, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 216
    CConfiguration c(CString(L"CVTXint_ellipse"), 585, S_TV_INT_ELLIPSE, S_ES_CONST, CString(), 505, CString(L"CONST_INT_ELLIPSE"), 10008, 20013, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 217
    CConfiguration c(CString(L"CVTXint_line"), 546, S_TV_INT_LINE, S_ES_CONST, CString(), 505, CString(L"CONST_INT_LINE"), 10008, 20008, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 218
    CConfiguration c(CString(L"CVTXint_point"), 516, S_TV_INT_POINT, S_ES_CONST, CString(), 505, CString(L"CONST_INT_POINT"), 10008, 20010, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 219
    CConfiguration c(CString(L"CVTXIOChannel"), 120, S_TV_IOCHANNEL, S_ES_IOCHANNEL, CString(), 120, CString(L"IOCHANNELCOMMAND"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 220
    CConfiguration c(CString(L"CVTXiplusplus_command"), 23, CString(), CString(), CString(), 0, CString(L"IPLUSPLUS_COMMAND"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 221
    CConfiguration c(CString(L"CVTXiter_align"), 12, S_TV_ITER_ALIGN, S_ES_ALIGNMENT, 14121u, 1, CString(L"ITER_ALIGN"), 10002, 20002, false);
    c.InAlignment = true;
    c.SetRiruFunction(L"GetRIRUIterAlign");
    RegisterCommandType(c);
  }
  {  // row 222
    CConfiguration c(CString(L"CVTXl_location"), 1012, S_TV_L_LOCATION, S_ES_L, 14314u, 1012, CString(L"DIMENSION_L_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 223
    CConfiguration c(CString(L"CVTXlabel"), 72, S_TV_LABEL, S_ES_LABEL, CString(), 72, CString(L"LABEL_CMD"), 10012, 20023, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 224
    CConfiguration c(CString(L"CVTXLeapfrog"), 115, S_TV_LEAPFROG, S_ES_LEAPFROG, CString(), 115, CString(L"LEAPFROG"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 225
    CConfiguration c(CString(L"CVTXlevel_align"), 2, S_TV_LEVEL_ALIGN, S_ES_ALIGNMENT, 14121u, 1, CString(L"LEVEL_ALIGN"), 10002, 20002, false);
    c.InAlignment = true;
    RegisterCommandType(c);
  }
  {  // row 226
    CConfiguration c(CString(L"CVTXload_fixture"), 172, S_TV_LOAD_FIXTURE, S_ES_LOADFIXTURE, CString(), 172, CString(L"LOAD_FIXTURE"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 227
    CConfiguration c(CString(L"CVTXload_machines"), 171, S_TV_LOAD_MACHINE, S_ES_LOADMACHINE, CString(), 171, CString(L"LOAD_MACHINE"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 228
    CConfiguration c(CString(L"CVTXload_probe_changer"), 262, S_TV_LOAD_PROBE, S_ES_LOADPROBECHANGER_FS, CString(), 262, CString(L"GET_PROBECHANGER_DATA"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 229
    CConfiguration c(CString(L"CVTXload_probes"), 61, S_TV_LOAD_PROBE, S_ES_LOADPROBE, 14240u, 61, CString(L"GET_PROBE_DATA"), 10013, 20024, false);
    RegisterCommandType(c);
  }
  {  // row 230
    CConfiguration c(CString(L"CVTXloop_end"), 71, S_TV_LOOP_END, S_ES_LOOP, CString(), 70, CString(L"LOOP_END"), 10012, 20023, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 231
    CConfiguration c(CString(L"CVTXloop_start"), 70, S_TV_LOOP_START, S_ES_LOOP, CString(), 70, CString(L"LOOP_START"), 10012, 20023, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 232
    CConfiguration c(CString(L"CVTXm_circle"), 202, S_TV_MEAS_CIRCLE, S_ES_MEAS, 14192u, 201, CString(L"MEASURED_CIRCLE"), 10005, 20004, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUMeasuredCircle");
    RegisterCommandType(c);
  }
  {  // row 233
    CConfiguration c(CString(L"CVTXm_cone"), 205, S_TV_MEAS_CONE, S_ES_MEAS, 14192u, 201, CString(L"MEASURED_CONE"), 10005, 20005, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUMeasuredCone");
    RegisterCommandType(c);
  }
  {  // row 234
    CConfiguration c(CString(L"CVTXm_cylinder"), 206, S_TV_MEAS_CYLINDER, S_ES_MEAS, 14192u, 201, CString(L"MEASURED_CYLINDER"), 10005, 20006, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUMeasuredCylinder");
    RegisterCommandType(c);
  }
  {  // row 235
    CConfiguration c(CString(L"CVTXm_line"), 204, S_TV_MEAS_LINE, S_ES_MEAS, 14192u, 201, CString(L"MEASURED_LINE"), 10005, 20008, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUMeasuredLine");
    RegisterCommandType(c);
  }
  {  // row 236
    CConfiguration c(CString(L"CVTXm_plane"), 207, S_TV_MEAS_PLANE, S_ES_MEAS, 14192u, 201, CString(L"MEASURED_PLANE"), 10005, 20009, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUMeasuredPlane");
    RegisterCommandType(c);
  }
  {  // row 237
    CConfiguration c(CString(L"CVTXm_point"), 201, S_TV_MEAS_POINT, S_ES_MEAS, 14192u, 201, CString(L"MEASURED_POINT"), 10005, 20010, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUMeasuredPoint");
    RegisterCommandType(c);
  }
  {  // row 238
    CConfiguration c(CString(L"CVTXm_readpoint"), 192, S_TV_READ_POINT, S_ES_READPOINT, CString(), 192, CString(L"READ_POINT"), 10014, 20025, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 239
    CConfiguration c(CString(L"CVTXm_rslot"), 208, S_TV_MEAS_ROUND_SLOT, S_ES_MEAS, 14192u, 201, CString(L"MEASURED_ROUND_SLOT"), 10005, 20004, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUMeasuredRoundSlot");
    RegisterCommandType(c);
  }
  {  // row 240
    CConfiguration c(CString(L"CVTXm_set"), 210, S_TV_MEAS_SET, S_ES_MEAS, 14192u, 201, CString(L"MEASURED_SET"), 10005, 20007, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 241
    CConfiguration c(CString(L"CVTXm_sphere"), 203, S_TV_MEAS_SPHERE, S_ES_MEAS, 14192u, 201, CString(L"MEASURED_SPHERE"), 10005, 20012, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUMeasuredSphere");
    RegisterCommandType(c);
  }
  {  // row 242
    CConfiguration c(CString(L"CVTXm_sslot"), 209, S_TV_MEAS_SQUARE_SLOT, S_ES_MEAS, 14192u, 201, CString(L"MEASURED_SQUARE_SLOT"), 10005, 20004, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUMeasuredRoundSlot");
    RegisterCommandType(c);
  }
  {  // row 243
    CConfiguration c(CString(L"CVTXManRetract"), 117, S_TV_MANUAL_RETRACT, S_ES_MANRETRACT, 14277u, 117, CString(L"MANRETRACT"), 10013, 20024, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 244
    CConfiguration c(CString(L"CVTXmid_line"), 544, S_TV_MID_LINE, S_ES_CONST, CString(), 505, CString(L"CONST_MID_LINE"), 10008, 20008, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 245
    CConfiguration c(CString(L"CVTXmid_plane"), 573, S_TV_MID_PLANE, S_ES_CONST, CString(), 505, CString(L"CONST_MID_PLANE"), 10008, 20009, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 246
    CConfiguration c(CString(L"CVTXmid_point"), 513, S_TV_MID_POINT, S_ES_CONST, CString(), 505, CString(L"CONST_MID_POINT"), 10008, 20010, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 247
    CConfiguration c(CString(L"CVTXMinCircleScan"), 528, S_TV_CIR_MIN_ALONG_SCAN, S_ES_CONST, CString(), 505, CString(L"CONST_MIN_CIRCLE_SCAN"), 10008, 20004, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 248
    CConfiguration c(CString(L"CVTXmode"), 103, S_TV_MANDCC_MODE, S_ES_MODE, 14238u, 103, CString(L"MAN_DCC_MODE"), 10013, 20024, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 249
    CConfiguration c(CString(L"CVTXmove_all"), 162, S_TV_MOVE_ALL, S_ES_MOVEALL, CString(), 162, CString(L"MOVE_ALL"), 10011, 20022, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    c.SetRiruFunction(L"GetRIRUMoveAll");
    RegisterCommandType(c);
  }
  {  // row 250
    CConfiguration c(CString(L"CVTXmove_circular"), 155, S_TV_MOVE_CIRCULAR, S_ES_MOVE, CString(), 150, CString(L"MOVE_CIRCULAR"), 10011, 20022, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    c.SetRiruFunction(L"GetRIRUMoveCircular");
    RegisterCommandType(c);
  }
  {  // row 251
    CConfiguration c(CString(L"CVTXmove_clearplane"), 151, S_TV_MOVE_CLEAR_PLANE, S_ES_MOVE, CString(), 150, CString(L"MOVE_CLEARP"), 10011, 20022, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    c.SetRiruFunction(L"GetRIRUMoveClearplane");
    RegisterCommandType(c);
  }
  {  // row 252
    CConfiguration c(CString(L"CVTXmove_exclusive"), 161, S_TV_MOVE_EXCLUSIVE, S_ES_MOVE, CString(), 150, CString(L"MOVE_EXCLUSIVE"), 10011, 20022, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUMoveExclusive");
    RegisterCommandType(c);
  }
  {  // row 253
    CConfiguration c(CString(L"CVTXmove_increment"), 154, S_TV_MOVE_INCREMENT, S_ES_MOVE, CString(), 150, CString(L"MOVE_INCREMENT"), 10011, 20022, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 254
    CConfiguration c(CString(L"CVTXmove_ph9_offset"), 156, S_TV_MOVE_PH9_OFFSET, S_ES_MOVE, CString(), 150, CString(L"MOVE_PH9_OFFSET"), 10011, 20022, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 255
    CConfiguration c(CString(L"CVTXmove_point"), 150, S_TV_MOVE_POINT, S_ES_MOVE, 14225u, 150, CString(L"MOVE_POINT"), 10011, 20022, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 256
    CConfiguration c(CString(L"CVTXmove_rotab"), 153, S_TV_MOVE_ROTAB, S_ES_MOVE, 14265u, 150, CString(L"MOVE_ROTAB"), 10011, 20022, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    c.SetRiruFunction(L"GetRIRUMoveRotab");
    RegisterCommandType(c);
  }
  {  // row 257
    CConfiguration c(CString(L"CVTXmove_speed"), 45, S_TV_MOVE_SPEED, S_ES_MOVESPEED, 14212u, 45, CString(L"MOVE_SPEED"), 10013, 20024, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 258
    CConfiguration c(CString(L"CVTXmove_sweep"), 160, S_TV_MOVE_SWEEP, S_ES_MOVESWEEP, CString(), 160, CString(L"MOVE_SWEEP_POINT"), 10011, 20022, false);
    c.SetContact(Need);
    c.InSweep = true;
    c.SetRiruFunction(L"GetRIRUMoveSweep");
    RegisterCommandType(c);
  }
  {  // row 259
    CConfiguration c(CString(L"CVTXmove_sync"), 157, S_TV_MOVE_SYNC, S_ES_MOVE, CString(), 150, CString(L"MOVE_SYNC"), 10011, 20022, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 260
    CConfiguration c(CString(L"CVTXNCCalibrate"), 252, CString(), CString(), CString(), 0, CString(L"NC_CALIBRATE"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 261
    CConfiguration c(CString(L"CVTXNCCalibrationPositions"), 254, CString(), CString(), CString(), 0, CString(L"NC_CALIBRATIONPOSITIONS"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 262
    CConfiguration c(CString(L"CVTXNCCommands"), 251, CString(), CString(), CString(), 0, CString(L"NC_COMMAND"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 263
    CConfiguration c(CString(L"CVTXNCHit"), 250, CString(), CString(), CString(), 0, CString(L"NC_HIT"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 264
    CConfiguration c(CString(L"CVTXNCSetQualSphereInfo"), 253, CString(), CString(), CString(), 0, CString(L"NC_SETQUALSPHEREINFO"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 265
    CConfiguration c(CString(L"CVTXNCFilter"), 255, CString(), CString(), CString(), 0, CString(L"NC_FILTER"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 266
    CConfiguration c(CString(L"CVTXNCViewRegion"), 256, CString(), CString(), CString(), 0, CString(L"NC_VIEWREGION"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 267
    CConfiguration c(CString(L"CVTXNCCGFinder"), 257, CString(), CString(), CString(), 0, CString(L"NC_CGFINDER"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 268
    CConfiguration c(CString(L"CVTXNCLaserSettings"), 258, CString(), CString(), CString(), 0, CString(L"NC_LASERSETTING"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 269
    CConfiguration c(CString(L"CVTXNCGetFeature"), 259, CString(), CString(), CString(), 0, CString(L"NC_GET_FEATURE"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 270
    CConfiguration c(CString(L"CVTXNCScan"), 261, CString(), CString(), CString(), 0, CString(L"NC_SCAN"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 271
    CConfiguration c(CString(L"CVTXNCManualCalibrationHit"), 260, CString(), CString(), CString(), 0, CString(L"NC_MANUAL_CALIBRATION_HIT"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 272
    CConfiguration c(CString(L"CVTXoff_line"), 547, S_TV_OFF_LINE, S_ES_CONST, CString(), 505, CString(L"CONST_OFF_LINE"), 10008, 20008, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 273
    CConfiguration c(CString(L"CVTXoff_plane"), 575, S_TV_OFF_PLANE, S_ES_CONST, CString(), 505, CString(L"CONST_OFF_PLANE"), 10008, 20009, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 274
    CConfiguration c(CString(L"CVTXoff_point"), 511, S_TV_OFF_POINT, S_ES_CONST, CString(), 505, CString(L"CONST_OFF_POINT"), 10008, 20010, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 275
    CConfiguration c(CString(L"CVTXole_container"), 725, S_TV_EXTERNAL_OBJECT, CString(), CString(), 0, CString(L"OLECONTAINER"), 10014, 20025, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 276
    CConfiguration c(CString(L"CVTXon_error"), 78, S_TV_ON_ERROR, S_ES_ON_ERROR, CString(), 78, CString(L"ONERROR"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 277
    CConfiguration c(CString(L"CVTXOptionProbe"), 111, S_TV_OPTION_PROBE, S_ES_OPTIONPROBE, CString(), 111, CString(L"OPTIONPROBE"), 10013, 20024, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 278
    CConfiguration c(CString(L"CVTXOptMotion"), 112, S_TV_OPT_MOTION, S_ES_OPTIONMOTION, CString(), 112, CString(L"OPTIONMOTION"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 279
    CConfiguration c(CString(L"CVTXorig_point"), 510, S_TV_ORIG_POINT, S_ES_CONST, CString(), 505, CString(L"CONST_ORIG_POINT"), 10008, 20010, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 280
    CConfiguration c(CString(L"CVTXpa_location"), 1010, S_TV_PA_LOCATION, S_ES_PA, 14293u, 1010, CString(L"DIMENSION_PA_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 281
    CConfiguration c(CString(L"CVTXpd_location"), 1013, S_TV_PD_LOCATION, S_ES_PD, CString(), 1013, CString(L"DIMENSION_PD_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 282
    CConfiguration c(CString(L"CVTXpierce_point"), 515, S_TV_PIERCE_POINT, S_ES_CONST, CString(), 505, CString(L"CONST_PIERCE_POINT"), 10008, 20010, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 283
    CConfiguration c(CString(L"CVTXplto_line"), 550, S_TV_PLTO_LINE, S_ES_CONST, CString(), 505, CString(L"CONST_PLTO_LINE"), 10008, 20008, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 284
    CConfiguration c(CString(L"CVTXplto_plane"), 578, S_TV_PLTO_PLANE, S_ES_CONST, CString(), 505, CString(L"CONST_PLTO_PLANE"), 10008, 20009, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 285
    CConfiguration c(CString(L"CVTXpointcloud"), 2001, S_TV_POINTCLOUD, S_ES_POINTCLOUD, CString(), 2001, CString(L"POINTCLOUD"), 10013, 20001, false);
    c.SetVision(Forbid);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 286
    CConfiguration c(CString(L"CVTXpointcloudOper"), 2002, S_TV_POINTCLOUDOPER, S_ES_POINTCLOUDOPER, CString(), 2002, CString(L"POINTCLOUD_OPER"), 10013, 20024, false);
    c.SetVision(Forbid);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 287
    CConfiguration c(CString(L"CVTXpointcloudAlign"), 16, S_TV_POINTCLOUDALIGN, S_ES_POINTCLOUDALIGN, 14121u, 16, CString(L"POINTCLOUD_ALIGN"), 10002, 20002, false);
    c.SetVision(Forbid);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 288
    CConfiguration c(CString(L"CVTXPointInfoCmd"), 183, S_TV_POINT_INFO, S_ES_POINTINFO, CString(), 183, CString(L"POINT_INFO"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 289
    CConfiguration c(CString(L"CVTXPolarVectorComp"), 113, S_TV_POLAR_VECT_COMP, Res(11), CString(), 113, CString(L"POLARVECTORCOMP"), 10013, 20024, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 290
    CConfiguration c(CString(L"CVTXPosReport"), 196, S_TV_POS_REPORTING, S_ES_POSITIVEREPORTING, CString(), 196, CString(L"POSITIVE_REPORTING"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 291
    CConfiguration c(CString(L"CVTXgroup_start"), 752, S_TV_GROUP_START, S_ES_GROUP_START_FS, CString(), 752, CString(L"EW_GROUP_START"), 10014, 20025, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 292
    CConfiguration c(CString(L"CVTXgroup_end"), 753, S_TV_GROUP_END, S_ES_GROUP_END_FS, CString(), 753, CString(L"EW_GROUP_END"), 10014, 20025, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 293
    CConfiguration c(CString(L"CVTXpr_location"), 1009, S_TV_PR_LOCATION, S_ES_PR, CString(), 1009, CString(L"DIMENSION_PR_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 294
    CConfiguration c(CString(L"CVTXprehit"), 100, S_TV_PREHIT, S_ES_PREHIT, 14276u, 100, CString(L"PREHIT_DISTANCE"), 10013, 20024, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 295
    CConfiguration c(CString(L"CVTXprint_report"), 751, S_TV_PRINT_REPORT, S_ES_PRINT, CString(), 751, CString(L"PRINT_REPORT"), 10014, 20025, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUPrintReport");
    RegisterCommandType(c);
  }
  {  // row 296
    CConfiguration c(CString(L"CVTXprobe_comp"), 140, S_TV_PROBE_COMP, S_ES_PROBECOMP, 14249u, 140, CString(L"PROBE_COMPENSATION"), 10013, 20024, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 297
    CConfiguration c(CString(L"CVTXproj_circle"), 522, S_TV_PROJ_CIRCLE, S_ES_CONST, CString(), 505, CString(L"CONST_PROJ_CIRCLE"), 10008, 20004, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 298
    CConfiguration c(CString(L"CVTXTanCircles_circle"), 536, S_TV_TANCIRCLES_CIRCLE, S_ES_CONST, CString(), 505, CString(L"CONST_TANCIRCLES_CIRCLE"), 10008, 20004, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 299
    CConfiguration c(CString(L"CVTXTanLines_circle"), 529, S_TV_TANLINES_CIRCLE, S_ES_CONST, CString(), 505, CString(L"CONST_TANLINES_CIRCLE"), 10008, 20004, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 300
    CConfiguration c(CString(L"CVTXproj_cone"), 553, S_TV_PROJ_CONE, S_ES_CONST, CString(), 505, CString(L"CONST_PROJ_CONE"), 10008, 20005, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstProjCone");
    RegisterCommandType(c);
  }
  {  // row 301
    CConfiguration c(CString(L"CVTXproj_cylinder"), 562, S_TV_PROJ_CYLINDER, S_ES_CONST, CString(), 505, CString(L"CONST_PROJ_CYLINDER"), 10008, 20006, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstProjCylinder");
    RegisterCommandType(c);
  }
  {  // row 302
    CConfiguration c(CString(L"CVTXproj_ellipse"), 582, S_TV_PROJ_ELLIPSE, S_ES_CONST, CString(), 505, CString(L"CONST_PROJ_ELLIPSE"), 10008, 20013, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 303
    CConfiguration c(CString(L"CVTXproj_line"), 542, S_TV_PROJ_LINE, S_ES_CONST, CString(), 505, CString(L"CONST_PROJ_LINE"), 10008, 20008, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 304
    CConfiguration c(CString(L"CVTXproj_point"), 512, S_TV_PROJ_POINT, S_ES_CONST, CString(), 505, CString(L"CONST_PROJ_POINT"), 10008, 20010, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 305
    CConfiguration c(CString(L"CVTXproj_sphere"), 532, S_TV_PROJ_SPHERE, S_ES_CONST, CString(), 505, CString(L"CONST_PROJ_SPHERE"), 10008, 20012, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstProjSphere");
    RegisterCommandType(c);
  }
  {  // row 306
    CConfiguration c(CString(L"CVTXprto_line"), 549, S_TV_PRTO_LINE, S_ES_CONST, CString(), 505, CString(L"CONST_PRTO_LINE"), 10008, 20008, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 307
    CConfiguration c(CString(L"CVTXprto_plane"), 577, S_TV_PRTO_PLANE, S_ES_CONST, CString(), 505, CString(L"CONST_PRTO_PLANE"), 10008, 20009, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 308
    CConfiguration c(CString(L"CVTXr_location"), 1006, S_TV_R_LOCATION, S_ES_R, 14292u, 1006, CString(L"DIMENSION_R_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 309
    CConfiguration c(CString(L"CVTXrecall_align"), 10, S_TV_RECALL_ALIGN, S_ES_RECALL, 14260u, 10, CString(L"RECALL_ALIGN"), 10002, 20002, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 310
    CConfiguration c(CString(L"CVTXrecall_viewset"), 51, S_TV_RECALL_VIEWSET, S_ES_RECALL, 14260u, 10, CString(L"RECALL_VIEWSET"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 311
    CConfiguration c(CString(L"CVTXretract"), 101, S_TV_RETRACT, S_ES_RETRACT, CString(), 101, CString(L"RETRACT_DISTANCE"), 10013, 20024, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 312
    CConfiguration c(CString(L"CVTXretro_only"), 194, S_TV_RETRO_ONLY, S_ES_RETROLINEARONLY, CString(), 194, CString(L"RETROLINEAR_ONLY"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 313
    CConfiguration c(CString(L"CVTXrev_circle"), 523, S_TV_REV_CIRCLE, S_ES_CONST, CString(), 505, CString(L"CONST_REV_CIRCLE"), 10008, 20004, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstRevCircle");
    RegisterCommandType(c);
  }
  {  // row 314
    CConfiguration c(CString(L"CVTXrev_cone"), 554, S_TV_REV_CONE, S_ES_CONST, CString(), 505, CString(L"CONST_REV_CONE"), 10008, 20005, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstRevCone");
    RegisterCommandType(c);
  }
  {  // row 315
    CConfiguration c(CString(L"CVTXrev_cylinder"), 563, S_TV_REV_CYLINDER, S_ES_CONST, CString(), 505, CString(L"CONST_REV_CYLINDER"), 10008, 20006, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstRevCylinder");
    RegisterCommandType(c);
  }
  {  // row 316
    CConfiguration c(CString(L"CVTXrev_ellipse"), 583, S_TV_REV_ELLIPSE, S_ES_CONST, CString(), 505, CString(L"CONST_REV_ELLIPSE"), 10008, 20013, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstRevEllipse");
    RegisterCommandType(c);
  }
  {  // row 317
    CConfiguration c(CString(L"CVTXrev_line"), 543, S_TV_REV_LINE, S_ES_CONST, CString(), 505, CString(L"CONST_REV_LINE"), 10008, 20008, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstRevLine");
    RegisterCommandType(c);
  }
  {  // row 318
    CConfiguration c(CString(L"CVTXrev_plane"), 572, S_TV_REV_PLANE, S_ES_CONST, CString(), 505, CString(L"CONST_REV_PLANE"), 10008, 20009, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstRevPlane");
    RegisterCommandType(c);
  }
  {  // row 319
    CConfiguration c(CString(L"CVTXrev_sphere"), 533, S_TV_REV_SPHERE, S_ES_CONST, CString(), 505, CString(L"CONST_REV_SPHERE"), 10008, 20012, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstRevSphere");
    RegisterCommandType(c);
  }
  {  // row 320
    CConfiguration c(CString(L"CVTXrmeas_mode"), 110, S_TV_RMEAS_MODE, S_RMEAS, CString(), 110, CString(L"RMEAS_MODE"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 321
    CConfiguration c(CString(L"CVTXrotate_align"), 3, S_TV_ROTATE_ALIGN, S_ES_ALIGNMENT, 14121u, 1, CString(L"ROTATE_ALIGN"), 10002, 20002, false);
    c.InAlignment = true;
    RegisterCommandType(c);
  }
  {  // row 322
    CConfiguration c(CString(L"CVTXrotate_circle_align"), 14, S_TV_ROTATE_CIRCLE_ALIGN, S_ES_ALIGNMENT, 14121u, 1, CString(L"ROTATE_CIRCLE_ALIGN"), 10002, 20002, false);
    c.InAlignment = true;
    RegisterCommandType(c);
  }
  {  // row 323
    CConfiguration c(CString(L"CVTXrotateoff_align"), 6, S_TV_ROTATE_OFFSET_ALIGN, S_ES_ALIGNMENT, 14121u, 1, CString(L"ROTATEOFF_ALIGN"), 10002, 20002, false);
    c.InAlignment = true;
    RegisterCommandType(c);
  }
  {  // row 324
    CConfiguration c(CString(L"CVTXround_slot"), 505, S_TV_CONST_ROUND_SLOT, S_ES_CONST, CString(), 505, CString(L"CONST_ROUND_SLOT"), 10008, 20011, false);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUConstRoundSlot");
    RegisterCommandType(c);
  }
  {  // row 325
    CConfiguration c(CString(L"CVTXroundness_location"), 1019, S_TV_ROUND_LOC, S_ES_RN, CString(), 1019, CString(L"DIMENSION_ROUNDNESS_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 326
    CConfiguration c(CString(L"CVTXrs_location"), 1016, S_TV_RS_LOCATION, S_ES_RS, CString(), 1016, CString(L"DIMENSION_RS_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 327
    CConfiguration c(CString(L"CVTXrt_location"), 1014, S_TV_RT_LOCATION, S_ES_RT, CString(), 1014, CString(L"DIMENSION_RT_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 328
    CConfiguration c(CString(L"CVTXs_location"), 1015, S_TV_S_LOCATION, S_ES_S, 14310u, 1015, CString(L"DIMENSION_S_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 329
    CConfiguration c(CString(L"CVTXsave_align"), 9, S_TV_SAVE_ALIGN, S_ES_SAVE, 14270u, 9, CString(L"SAVE_ALIGN"), 10002, 20002, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 330
    CConfiguration c(CString(L"CVTXscan_speed"), 47, S_TV_SCAN_SPEED, S_ES_SCANSPEED, CString(), 47, CString(L"SCAN_SPEED"), 10013, 20024, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 331
    CConfiguration c(CString(L"CVTXanyorder_executetol"), 215, S_TV_ANYORDER_EXECUTETOL, S_ES_ANYORDER_EXECUTETOL, CString(), 215, CString(L"ANYORDER_EXECUTETOL"), 10013, 20024, false);
    RegisterCommandType(c);
  }
  {  // row 332
    CConfiguration c(CString(L"CVTXscanDCC"), 211, S_TV_DCC_SCAN, CString(), CString(), 0, CString(L"DCCSCAN_OBJECT"), 10005, 20026, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 333
    CConfiguration c(CString(L"CVTXscanManual"), 212, S_TV_MAN_SCAN, CString(), CString(), 0, CString(L"MANSCAN_OBJECT"), 10005, 20026, false);
    RegisterCommandType(c);
  }
  {  // row 334
    CConfiguration c(CString(L"CVTXScanSegmentArc"), 527, S_TV_SCAN_SEG_ARC, S_ES_CONST, CString(), 505, CString(L"CONST_SCAN_SEG_ARC"), 10008, 20004, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 335
    CConfiguration c(CString(L"CVTXScanSegmentLine"), 539, S_TV_SCAN_SEG_LINE, S_ES_CONST, CString(), 505, CString(L"CONST_SCAN_SEG_LINE"), 10008, 20008, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 336
    CConfiguration c(CString(L"CVTXsearch_id"), 60, S_TV_SET_ACTIVE_TIP, S_ES_TIP, 14261u, 60, CString(L"SET_ACTIVE_TIP"), 10013, 20024, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 337
    CConfiguration c(CString(L"CVTXset_active_tip"), 60, S_TV_SET_ACTIVE_TIP, S_ES_TIP, 14261u, 60, CString(L"SET_ACTIVE_TIP"), 10013, 20024, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    c.SetRiruFunction(L"GetRIRUSetActiveTip");
    RegisterCommandType(c);
  }
  {  // row 338
    CConfiguration c(CString(L"CVTXstart_align"), 1, S_TV_START_ALIGN, S_ES_ALIGNMENT, 14121u, 1, CString(L"START_ALIGN"), 10002, 20002, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 339
    CConfiguration c(CString(L"CVTXstart_subroutine"), 75, S_TV_SUBROUTINE, S_ES_SUBROUTINE, CString(), 75, CString(L"START_SUBROUTINE"), 10012, 20023, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 340
    CConfiguration c(CString(L"CVTXstart_sweep"), 158, S_TV_START_SWEEP, S_ES_SWEEPSTART, CString(), 158, CString(L"START_MOVE_SWEEP"), 10011, 20022, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.SetRiruFunction(L"GetRIRUSweepStart");
    RegisterCommandType(c);
  }
  {  // row 341
    CConfiguration c(CString(L"CVTXstats"), 190, S_TV_STATS, S_ES_STATS, 14127u, 190, CString(L"STATISTICS"), 10014, 20025, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 342
    CConfiguration c(CString(L"CVTXstraightness_location"), 1020, S_TV_STRAIGHT_LOC, S_ES_ST, CString(), 1020, CString(L"DIMENSION_STRAIGHTNESS_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 343
    CConfiguration c(CString(L"CVTXsurface"), 39, S_TV_SURFACE, CString(), CString(), 0, CString(L"SURFACE_FEATURE"), 10003, 20015, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 344
    CConfiguration c(CString(L"CVTXsurface_hit"), 108, S_TV_SURFACE_HIT, S_ES_HIT, CString(), 104, CString(L"SURFACE_HIT"), 10004, 20001, false);
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 345
    CConfiguration c(CString(L"CVTXt_location"), 1008, S_TV_T_LOCATION, S_ES_T, 14308u, 1008, CString(L"DIMENSION_T_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 346
    CConfiguration c(CString(L"CVTXtemp_comp"), 62, S_TV_TEMP_COMP, S_ES_TEMPCOMP, 14280u, 62, CString(L"TEMP_COMP"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 347
    CConfiguration c(CString(L"CVTXtouch_speed"), 46, S_TV_TOUCH_SPEED, S_ES_TOUCHSPEED, 14211u, 46, CString(L"TOUCH_SPEED"), 10013, 20024, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 348
    CConfiguration c(CString(L"CVTXtp_start_location"), 1200, S_TV_TRUE_POS_START, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_START_POSITION"), 10010, 20021, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 349
    CConfiguration c(CString(L"CVTXtp_d1_location"), 1214, S_TV_D1_LOCATION, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_D1_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 350
    CConfiguration c(CString(L"CVTXtp_d2_location"), 1215, S_TV_D2_LOCATION, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_D2_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 351
    CConfiguration c(CString(L"CVTXtp_d3_location"), 1216, S_TV_D3_LOCATION, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_D3_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 352
    CConfiguration c(CString(L"CVTXtp_dd_location"), 1205, S_TV_DD_LOCATION, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_DD_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 353
    CConfiguration c(CString(L"CVTXtp_df_location"), 1206, S_TV_DF_LOCATION, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_DF_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 354
    CConfiguration c(CString(L"CVTXtp_end_location"), 1201, S_TV_DIMENSION_TRUE_END_POSITION, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_END_POSITION"), 1200, 1200, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 355
    CConfiguration c(CString(L"CVTXtp_flatness_location"), 1217, S_TV_TFLAT, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_FLATNESS_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 356
    CConfiguration c(CString(L"CVTXtp_ld_location"), 1210, S_TV_LD_LOCATION, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_LD_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 357
    CConfiguration c(CString(L"CVTXtp_lf_location"), 1212, S_TV_LF_LOCATION, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_LF_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 358
    CConfiguration c(CString(L"CVTXtp_location"), 0, CString(), CString(), CString(), 0, CString(), 10001, 20000, false);
    c.NotMajorWord = true;
    RegisterCommandType(c);
  }
  {  // row 359
    CConfiguration c(CString(L"CVTXtp_pa_location"), 1208, S_TV_TPA_LOCATION, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_PA_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 360
    CConfiguration c(CString(L"CVTXtp_pr_location"), 1207, S_TV_TPR_LOCATION, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_PR_LOCATION"), 1200, 1200, false);
    RegisterCommandType(c);
  }
  {  // row 361
    CConfiguration c(CString(L"CVTXtp_roundness_location"), 1218, S_TV_TROUND, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_ROUNDNESS_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 362
    CConfiguration c(CString(L"CVTXtp_straightness_location"), 1219, S_TV_TSTRAIGHT, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_STRAIGHTNESS_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 363
    CConfiguration c(CString(L"CVTXtp_truediam_location"), 1209, S_TV_TRUED_LOCATION, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_DIAM_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 364
    CConfiguration c(CString(L"CVTXtp_wd_location"), 1211, S_TV_WD_LOCATION, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_WD_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 365
    CConfiguration c(CString(L"CVTXtp_wf_location"), 1213, S_TV_WF_LOCATION, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_WF_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 366
    CConfiguration c(CString(L"CVTXtp_x_location"), 1202, S_TV_TX_LOCATION, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_X_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 367
    CConfiguration c(CString(L"CVTXtp_y_location"), 1203, S_TV_TY_LOCATION, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_Y_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 368
    CConfiguration c(CString(L"CVTXtp_z_location"), 1204, S_TV_TZ_LOCATION, S_ES_TRUEPOSITION, CString(), 1200, CString(L"DIMENSION_TRUE_Z_LOCATION"), 1200, 1200, false);
    c.InTruePosition = true;
    RegisterCommandType(c);
  }
  {  // row 369
    CConfiguration c(CString(L"CVTXtrace"), 191, S_TV_TRACEFIELD, S_ES_TRACEFIELD, CString(), 191, CString(L"TRACEFIELD"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 370
    CConfiguration c(CString(L"CVTXtrans_align"), 4, S_TV_TRANS_ALIGN, S_ES_ALIGNMENT, 14121u, 1, CString(L"TRANS_ALIGN"), 10002, 20002, false);
    c.InAlignment = true;
    RegisterCommandType(c);
  }
  {  // row 371
    CConfiguration c(CString(L"CVTXtransoff_align"), 5, S_TV_TRANS_OFFSET_ALIGN, S_ES_ALIGNMENT, 14121u, 1, CString(L"TRANSOFF_ALIGN"), 10002, 20002, false);
    c.InAlignment = true;
    RegisterCommandType(c);
  }
  {  // row 372
    CConfiguration c(CString(L"CVTXTriggerPln"), 232, S_TV_TRIGGERPLANE, S_TRIGPLANE, CString(), 232, CString(L"TRIGGER_PLANE_COMMAND"), 10014, 20025, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 373
    CConfiguration c(CString(L"CVTXTriggerTol"), 231, S_TV_TRIGGERTOLERANCE, S_ES_TRIGGERTOLERANCE, CString(), 231, CString(L"TRIGGER_TOLERANCE"), 10013, 20024, false);
    c.SetContact(Need);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 374
    CConfiguration c(CString(L"CVTXv_location"), 1011, S_TV_V_LOCATION, S_ES_V, CString(), 1011, CString(L"DIMENSION_V_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 375
    CConfiguration c(CString(L"CVTXvector_hit"), 105, S_TV_VECTOR_HIT, S_ES_HIT, CString(), 104, CString(L"VECTOR_HIT"), 10004, 20001, false);
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 376
    CConfiguration c(CString(L"CVTXVideoSetup"), 118, S_TV_VIDEO_SETUP, S_ES_VIDEOSETUP, CString(), 118, CString(L"VIDEOSETUP"), 10013, 20024, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 377
    CConfiguration c(CString(L"CVTXviewset"), 50, S_TV_VIEWSET, S_ES_VIEWSET, CString(), 50, CString(L"VIEWSET"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 378
    CConfiguration c(CString(L"CVTXworkplane"), 21, S_TV_WORK_PLANE, S_ES_WORKPLANE, 14317u, 21, CString(L"SET_WORKPLANE"), 10013, 20024, false);
    c.AtTopLevel = true;
    c.InFeature = true;
    RegisterCommandType(c);
  }
  {  // row 379
    CConfiguration c(CString(L"CVTXx_location"), 1002, S_TV_X_LOCATION, S_ES_X, 14289u, 1002, CString(L"DIMENSION_X_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 380
    CConfiguration c(CString(L"CVTXy_location"), 1003, S_TV_Y_LOCATION, S_ES_Y, 14290u, 1003, CString(L"DIMENSION_Y_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 381
    CConfiguration c(CString(L"CVTXz_location"), 1004, S_TV_Z_LOCATION, S_ES_Z, 14291u, 1004, CString(L"DIMENSION_Z_LOCATION"), 1000, 1000, false);
    c.InLocation = true;
    RegisterCommandType(c);
  }
  {  // row 382
    CConfiguration c(CString(L"CVTXIgnoreRotab"), 900, S_TV_IGNOREROTAB, S_ES_IGNOREROTAB, CString(), 900, CString(L"IGNOREROTAB"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 383
    CConfiguration c(CString(L"CVTXCalibrateRotab"), 901, S_TV_CALIBRATEROTAB, S_ES_CALIBRATEROTAB, CString(), 901, CString(L"CALIBRATEROTAB"), 10013, 20024, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
  {  // row 384
    CConfiguration c(CString(L"CVTXBundleAlign"), 123, S_BUNDLE_ALIGN, S_ES_ALIGNMENT, 14121u, 1, CString(L"BUNDLE_ALIGN"), 10002, 20002, false);
    c.AtTopLevel = true;
    RegisterCommandType(c);
  }
}
