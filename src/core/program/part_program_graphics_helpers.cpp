// Drawing helpers on the program's display data: the cross marker, the camera angles of
// the simulated camera image, and the placing of a dialog clear of the live view.
#include <algorithm>
#include <cmath>

#include "core/program/GraphicsServices.h"
#include "core/program/part_program.h"
#include "platform/afx/SimpleExceptions.h"
#include "platform/win/CWnd.h"

namespace {

bool Finite(const CPoint3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Dominant axis and sign of a direction: +Z 0, +X 1, +Y 2, -Z 3, -X 4, -Y 5.
int AxisCode(const CPoint3& v) {
  const double ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
  if (az >= ax && az >= ay) return v.z >= 0 ? 0 : 3;
  if (ax >= ay) return v.x >= 0 ? 1 : 4;
  return v.y >= 0 ? 2 : 5;
}

struct CameraOrientation {
  int a, m, w;
  double a1, a2, a3;
};
constexpr CameraOrientation kOrientations[] = {
    {0, 4, 5, 90, 90, 0},    {0, 1, 2, -90, -90, 0}, {0, 5, 1, 180, 0, 90},  {0, 2, 4, 0, 0, -90},
    {1, 3, 2, 0, -90, 0},    {1, 5, 3, 0, 180, 0},   {1, 0, 5, 0, 90, 0},    {1, 2, 0, 0, 0, 0},
    {2, 4, 0, 90, 0, 0},     {2, 1, 3, -90, 180, 0}, {2, 0, 1, 90, 0, 90},   {2, 3, 4, 90, 0, -90},
    {3, 2, 1, 0, 0, 90},     {3, 5, 4, 180, 0, -90}, {3, 4, 2, 90, -90, 0},  {3, 1, 5, -90, 90, 0},
    {4, 3, 5, 180, 90, 0},   {4, 0, 2, 180, -90, 0}, {4, 5, 0, 180, 0, 0},   {4, 2, 3, 0, 0, 180},
    {5, 1, 0, -90, 0, 0},    {5, 4, 3, 90, 180, 0},  {5, 3, 1, -90, 0, 90},  {5, 0, 4, -90, 0, -90},
};

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }
void MoveTo(RECT& r, LONG left, LONG top) {
  const LONG w = Width(r), h = Height(r);
  r = {left, top, left + w, top + h};
}

}  // namespace

// Eight points: ±a along the levelled frame's X, the centre, ±a along Y, the centre,
// ±a along Z. A missing vector levels to +Z.
long CVTXpart_program::AddGraphicsCrossMarker(CGraphicsDrawRequest& request, const CPoint3* centre,
                                              const CPoint3* vector, double halfSize, int list, int withArrow) {
  if ((centre && !Finite(*centre)) || (vector && !Finite(*vector)) || !std::isfinite(halfSize)) return 0;
  CGDispData* d = GetDisplayData();
  if (!d) return 0;
  const CPoint3 c = centre ? *centre : CPoint3();
  CPoint3 v = vector ? *vector : CPoint3(0, 0, 1);
  if (v.Normalize() == 0.0) v = CPoint3(0, 0, 1);
  const CTransform frame(v, c, 0);
  const double a = halfSize;
  const CPoint3 local[8] = {{a, 0, 0}, {-a, 0, 0}, {0, 0, 0}, {0, a, 0}, {0, -a, 0}, {0, 0, 0}, {0, 0, a}, {0, 0, -a}};
  CPoint3 pts[8];
  for (int i = 0; i < 8; ++i) pts[i] = frame.out_trans(local[i]);
  request.List = list;
  request.Type = 20;
  GDrawParams p;
  TranslateDrawRequest(request, p);
  const long id = d->AddPolyline(p, pts, 8);
  if (withArrow) AddMarkerArrow(request, c, v, list);
  return id;
}

void CVTXpart_program::AddMarkerArrow(const CGraphicsDrawRequest& marker, const CPoint3& centre,
                                      const CPoint3& vector, int list) {
  const double radius = GraphicsServices().ActiveTipRadius ? GraphicsServices().ActiveTipRadius(this) : 0.0;
  const double offset = GraphicsServices().ListProbeOffset ? GraphicsServices().ListProbeOffset(this, list) : 0.0;
  CGraphicsDrawRequest arrow = marker;
  arrow.Color = 255;
  const long id = AddGraphicsArrow(arrow, centre, vector, 2.0 * (radius + offset), 1, 0);
  if (!id) AfxThrowUserException();
  if (CurrentMarkerIndex < 0) return;
  if (MarkerArrows.size() <= static_cast<size_t>(CurrentMarkerIndex)) MarkerArrows.resize(CurrentMarkerIndex + 1, 0);
  MarkerArrows[CurrentMarkerIndex] = id;
}

// The directions of the machine's X, Y and Z axes decide the camera's view angles in
// degrees; an orientation the table does not hold gives 0, 0, 0.
void CVTXpart_program::SimulatedCameraAngles(const CTransform& machine, double angles[3]) {
  const CPoint3 o = machine.out_trans(CPoint3());
  const int a = AxisCode(machine.out_trans(CPoint3(1, 0, 0)) - o);
  const int m = AxisCode(machine.out_trans(CPoint3(0, 1, 0)) - o);
  const int w = AxisCode(machine.out_trans(CPoint3(0, 0, 1)) - o);
  angles[0] = angles[1] = angles[2] = 0.0;
  for (const auto& row : kOrientations)
    if (row.a == a && row.m == m && row.w == w) {
      angles[0] = row.a1;
      angles[1] = row.a2;
      angles[2] = row.a3;
      return;
    }
}

// Both windows go to the edge of the main frame away from the program's frame window,
// the dialog centred vertically on its owner, neither above the frame's top nor the
// screen's.
void CVTXpart_program::PlaceClearOfLiveView(const RECT& mainFrame, const RECT& programFrame, RECT& dialog,
                                            RECT& owner) {
  const LONG a = (std::max(Width(dialog), Width(owner)) + 1) / 2;
  const bool toLeft = (mainFrame.left + mainFrame.right) / 2 < (programFrame.left + programFrame.right) / 2;
  if (toLeft) {
    MoveTo(owner, mainFrame.left + a - Width(owner) / 2, owner.top);
    MoveTo(dialog, mainFrame.left + a - Width(dialog) / 2, dialog.top);
  } else {
    MoveTo(owner, mainFrame.right - a + Width(owner) / 2 - Width(owner), owner.top);
    MoveTo(dialog, mainFrame.right - a + Width(dialog) / 2 - Width(dialog), dialog.top);
  }
  MoveTo(dialog, dialog.left, (owner.top + owner.bottom) / 2 - Height(dialog) / 2);
  if (dialog.top < mainFrame.top) {
    MoveTo(dialog, dialog.left, mainFrame.top);
    if (owner.top < mainFrame.top) MoveTo(owner, owner.left, mainFrame.top);
  } else if (dialog.bottom > mainFrame.bottom) {
    MoveTo(dialog, dialog.left, mainFrame.bottom - Height(dialog));
    if (owner.bottom > mainFrame.bottom) MoveTo(owner, owner.left, mainFrame.bottom - Height(owner));
  }
  if (dialog.top < 0) MoveTo(dialog, dialog.left, 0);
  if (owner.top < 0) MoveTo(owner, owner.left, 0);
}

// The dialog and its owner (its parent; none: the dialog alone) go beside the live view.
void CVTXpart_program::MoveWndClearOfLiveView(CWnd* window) {
  auto frames = GraphicsServices().LiveViewFrameRects;
  RECT mainFrame{}, programFrame{};
  if (!window || !frames || !frames(this, mainFrame, programFrame)) return;
  CWnd* owner = window->GetParent();
  RECT dialog{}, ownerRect{};
  window->GetWindowRect(&dialog);
  if (owner) owner->GetWindowRect(&ownerRect);
  else ownerRect = dialog;
  PlaceClearOfLiveView(mainFrame, programFrame, dialog, ownerRect);
  window->MoveWindow(dialog.left, dialog.top, dialog.right - dialog.left, dialog.bottom - dialog.top, TRUE);
  if (owner)
    owner->MoveWindow(ownerRect.left, ownerRect.top, ownerRect.right - ownerRect.left,
                      ownerRect.bottom - ownerRect.top, TRUE);
}
