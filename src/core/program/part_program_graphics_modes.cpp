// Mouse modes of the graphics view, hiding the arms' probe drawings, the vision
// overlay over the live image and the change of program units.
#include <cmath>
#include <vector>

#include "core/command/CommandServices.h"
#include "core/program/GraphicsServices.h"
#include "core/program/part_program.h"

namespace {

constexpr int kVisionOverlayList = 58;
constexpr double kUnitFactors[2] = {1.0, 25.4};  // program units per inch: inch, millimetre

bool Finite(const CPoint3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

void CVTXpart_program::SetGraphicsMouseMode(int mode) {
  CGDispView* v = GetGraphicsView();
  if (!v || mode < 0 || mode > 6) return;
  const bool own = v == GraphicsView;
  if (own) {
    if (CGDispData* d = GetDisplayData()) {
      v->UnSelect(d->GetViewID(), CGDispData::ALL_LISTS);
      v->UnHilit(d->GetViewID(), CGDispData::ALL_LISTS);
    }
  }
  switch (mode) {
    case 0:
    case 1:
    case 2:
      v->SetRotation(mode == 2);
      v->SetMouseMode(mode + 1);
      if (own) HideGraphicsLists(15);
      break;
    case 3:
      if (!own) break;
      v->SetRotation(0);
      v->SetMouseMode(0);
      ProbeModeState = 3;
      EnterProbeMode();
      break;
    default:  // 4 to 6: the probe modes of the library, 5 to 7
      if (!own) break;
      v->SetRotation(0);
      v->SetMouseMode(mode + 1);
      ProbeModeState = mode;
      break;
  }
  if (MainProgram) MainProgram->UpdateUI(2, 1);
}

// The head's joints follow the active tip, the arm's probe drawing is shown, and the
// status line says that the probe is moved with the mouse.
void CVTXpart_program::EnterProbeMode() {
  if (GraphicsServices().AlignHeadJointsWithTip) GraphicsServices().AlignHeadJointsWithTip(this);
  RefreshGraphicsLists(GetCurrentArmNumber());
  if (auto show = CommandServices().ShowStatusMessage) {
    CString text;
    text.LoadString(2510);
    show(text);
  }
  ShowFieldOfView();
  if (SimulatedImagePending == 1) DrawVisionFOV(nullptr, 0, 0, 0, 0, 0, 0);
}

// Flag 1: lists 26 to 29 of arm 1, flag 2: lists 15 to 18 of arm 2 are shown. The
// first empty list makes the active probe rebuild its drawing, once. An arm whose
// display object exists, whose master list is shown and whose object option is off
// ends the call.
void CVTXpart_program::RefreshGraphicsLists(int flags) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  if (!v || !d || !GraphicsServices().HasActiveProbe || !GraphicsServices().HasActiveProbe(MainProgram)) return;
  bool rebuilt = false;
  const struct {
    int flag, first, arm;
  } arms[] = {{1, 26, 1}, {2, 15, 2}};
  for (const auto& a : arms) {
    if (!(flags & a.flag)) continue;
    if (ArmObjects[a.arm - 1] && !v->ListIsHidden(d->GetViewID(), a.first) &&
        !(GraphicsServices().ArmObjectOption && GraphicsServices().ArmObjectOption(this, a.arm)))
      return;
    for (int list = a.first; list <= a.first + 3 && list < v->ListCount(); ++list) {
      v->ListShow(d->GetViewID(), list, 0);
      const bool forbidden =
          GraphicsServices().ProbeRebuildForbidden && GraphicsServices().ProbeRebuildForbidden(MainProgram);
      if (!rebuilt && d->IsEmpty(list) && !forbidden && GraphicsServices().RebuildActiveProbeDrawing) {
        GraphicsServices().RebuildActiveProbeDrawing(MainProgram);
        rebuilt = true;
      }
    }
  }
  v->GraphicsListTurnOnCategory(8);
}

// Flag 1: lists 26 to 29 of arm 1; flag 2: lists 15 to 18 of arm 2. An arm whose
// display object exists keeps its lists and ends the call.
void CVTXpart_program::HideGraphicsLists(int flags) {
  if (flags == 15 && GetGraphicsMouseMode() == 3) return;
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  if (!v || !d) return;
  if (flags & 1) {
    if (ArmObjects[0]) return;
    for (int list = 26; list <= 29; ++list) v->ListHide(d->GetViewID(), list, 0);
  }
  if (flags & 2) {
    if (ArmObjects[1]) return;
    for (int list = 15; list <= 18; ++list) v->ListHide(d->GetViewID(), list, 0);
  }
  v->GraphicsListTurnOnCategory(8);
}

// Overlay points go into the frame of the active settings' image transform, when
// there is one.
CPoint3 CVTXpart_program::ToVisionImage(const CPoint3& p, bool vector) {
  CTransform image;
  auto get = GraphicsServices().ImageTransform;
  if (!get || !get(this, image)) return p;
  if (!vector) return image.go_trans(p);
  double in[3] = {p.x, p.y, p.z}, out[3];
  image.go_trans(1, in, out, 0);
  return CPoint3(out[0], out[1], out[2]);
}

long CVTXpart_program::AddVisionPoint(const CPoint3& point, COLORREF colour, double size, int negative) {
  CGDispData* d = GetDisplayData();
  if (!d || !Finite(point) || !std::isfinite(size)) return 0;
  GDrawParams p{.Color = colour, .List = kVisionOverlayList, .Kind = 1, .Style = 1};
  return d->AddPoint(p, ToVisionImage(point, false), negative ? -size : size);
}

long CVTXpart_program::AddVisionPolyline(const CPoint3* points, int count, COLORREF colour, int flag32, int flag64) {
  CGraphicsDrawRequest request;
  request.Color = colour;
  request.List = kVisionOverlayList;
  request.Flags = (flag32 ? 32u : 0u) | (flag64 ? 64u : 0u);
  if (!points || count <= 0) return 0;
  std::vector<CPoint3> image(points, points + count);
  for (CPoint3& q : image) q = ToVisionImage(q, false);
  return AddGraphicsPolyline(request, image.data(), count);
}

long CVTXpart_program::AddVisionArc(const CPoint3& centre, const CPoint3& vector, double diameter, double startAngle,
                                    double endAngle, COLORREF colour) {
  CGraphicsDrawRequest request;
  request.Color = colour;
  request.List = kVisionOverlayList;
  return AddGraphicsArc(request, ToVisionImage(centre, false), ToVisionImage(vector, true), diameter, startAngle,
                        endAngle);
}

long CVTXpart_program::AddVisionCircle(const CPoint3& centre, const CPoint3& vector, double diameter,
                                       COLORREF colour) {
  return AddVisionArc(centre, vector, diameter, 0.0, 360.0, colour);
}

void CVTXpart_program::ClearVisionOverlay() { ClearGraphicsList(kVisionOverlayList, 1); }

int CVTXpart_program::SetProgramUnits(int index) {
  if (index != 0 && index != 1) return 0;
  Units = index;
  InchFactor = kUnitFactors[index];
  LoadDccDefaults();
  if (DisplayData) DisplayData->SetUnits(index);
  auto refresh = GraphicsServices().RefreshUnitDisplay;
  return refresh ? refresh(this) : 0;
}
