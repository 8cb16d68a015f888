// The vision camera's field of view in the graphics: the rectangle symbol and its four
// corner points on list 57, kept in step with the camera position and field size.
#include <algorithm>
#include <cmath>

#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/program/GraphicsServices.h"
#include "core/program/part_program.h"
#include "core/program/UiRefresh.h"

namespace {

constexpr int kFovSymbolId = -99;
constexpr int kFovList = 57;
constexpr int kVisionOverlayList = 58;
constexpr COLORREF kDefaultFovColor = 65280;  // green

struct FovTolerances {
  double xy, z, size;
};

// Computed once, from the main program's units, on first use.
const FovTolerances& Tolerances(const CVTXpart_program* main) {
  static const FovTolerances t{0.0001 * main->InchFactor, 0.00001 * main->InchFactor, 0.0001 * main->InchFactor};
  return t;
}

bool Finite3(const CPoint3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

int Service(int (*f)(CVTXpart_program*), CVTXpart_program* p) { return f ? f(p) : 0; }

}  // namespace

void CVTXpart_program::DrawVisionFOV(const CPoint3* centre, double width, double height, int centreGiven,
                                     int widthGiven, int heightGiven, int force) {
  if (!Service(GraphicsServices().IsVisionMachine, this)) return;
  if ((centreGiven && !centre) || (widthGiven && !(width > 0.0)) || (heightGiven && !(height > 0.0))) return;
  if (centreGiven && !Finite3(*centre)) return;
  if (!std::isfinite(width) || !std::isfinite(height)) return;
  if (Service(GraphicsServices().ViewTimerRunning, MainProgram)) return;
  bool changed = false;
  if (Service(GraphicsServices().IsVisionProbe, this)) {
    const FovTolerances& tol = Tolerances(MainProgram);
    if (centreGiven) {
      const CPoint3 c = OpticalCentreCorrected(*centre);
      const CPoint3 d = c - CameraPosition;
      if (std::fabs(d.x) > tol.xy || std::fabs(d.y) > tol.xy || std::fabs(d.z) > tol.z) {
        CameraPosition = c;
        const int arm = GetCurrentArmNumber();
        if (arm >= 1 && arm <= 4 && ArmObjects[arm - 1]) {
          CameraPosition = QuickFixTransform.go_trans(CameraPosition);
          CTransform alignment;
          if (GraphicsServices().DefaultAlignmentTransform &&
              GraphicsServices().DefaultAlignmentTransform(MainProgram, alignment))
            CameraPosition = alignment.go_trans(CameraPosition);
        }
        changed = true;
      }
    }
    if (widthGiven && std::fabs(CameraField1 - width) > tol.size) {
      CameraField1 = width;
      changed = true;
    }
    if (heightGiven && std::fabs(CameraField2 - height) > tol.size) {
      CameraField2 = height;
      changed = true;
    }
    CVTXcommand* alignment =
        CommandServices().CurrentAlignment ? CommandServices().CurrentAlignment(MainProgram) : nullptr;
    if (alignment != FovAlignment) {
      FovAlignment = alignment;
      changed = true;
    }
    if (force || changed) {
      const bool live = Service(GraphicsServices().HasLiveImageView, this) && AnimatingProbe;
      if (live) {
        HideGraphicsList(kFovList, 0);
        HideGraphicsList(kVisionOverlayList, 0);
        if (GraphicsServices().MoveLiveImageView) GraphicsServices().MoveLiveImageView(this, CameraPosition);
      }
      RebuildFovSymbol();
      if (live) {
        if (CGDispData* d = GetDisplayData()) d->ShowFOVSymbol(1, kFovSymbolId);
        HideGraphicsList(kFovList, 0);
        ShowGraphicsList(kVisionOverlayList, 1);
      }
      if (GraphicsServices().ProbeToolboxPageQuery && GraphicsServices().ProbeToolboxPageQuery(this) == 0 &&
          UiRefreshServices().RefreshProbeToolbox)
        UiRefreshServices().RefreshProbeToolbox(this, 4);
    }
  }
  const bool simulated = (Service(GraphicsServices().LiveImageState, this) & 1) != 0;
  if (force || changed || (SimulatedImagePending && simulated)) {
    CGDispView* v = GetGraphicsView();
    CGDispData* d = GetDisplayData();
    if (simulated && v && v->HasCadRendering() && d && d->GetViewID()) {
      DrawSimulatedCameraImage();
      SimulatedImagePending = 0;
    }
    if (GraphicsServices().MarkToolboxPageForRefresh) GraphicsServices().MarkToolboxPageForRefresh(this, 2);
  }
  ShowFieldOfView();
}

// The camera looks through its optical centre, not the image centre: the offset of
// the one from the other (integer halves of the image, in pixels) is taken off.
CPoint3 CVTXpart_program::OpticalCentreCorrected(const CPoint3& p) {
  CCameraImageGeometry g;
  auto camera = GraphicsServices().CameraImage;
  if (!camera || !camera(this, g)) return p;
  const int dxPixels = g.OpticalCentreX - g.ImageWidth / 2;
  const int dyPixels = g.ImageHeight / 2 - g.OpticalCentreY;
  CPoint3 c = p;
  c.x -= dxPixels * g.PixelSizeX;
  c.y -= dyPixels * g.PixelSizeY;
  return Finite3(c) ? c : p;
}

// The symbol record and the corner points from the stored camera position and field,
// along the camera's image axes; with a current alignment the rectangle is laid out
// in machine coordinates and its corners carried back to the part.
void CVTXpart_program::RebuildFovSymbol() {
  CGDispData* d = GetDisplayData();
  if (!d) return;
  d->RemoveFOVSymbol(kFovSymbolId);
  ClearGraphicsList(kFovList, 0);
  CGDispView* v = GetGraphicsView();
  const COLORREF colour = v ? v->GetVisionFOVColor() : kDefaultFovColor;
  CPoint3 m = CameraPosition, x(1, 0, 0), y(0, 1, 0);
  if (GraphicsServices().CameraImageAxes && !GraphicsServices().CameraImageAxes(this, x, y))
    x = CPoint3(1, 0, 0), y = CPoint3(0, 1, 0);
  CVTXcommand* alignment =
      CommandServices().CurrentAlignment ? CommandServices().CurrentAlignment(MainProgram) : nullptr;
  if (alignment) {
    double in[3] = {m.x, m.y, m.z}, out[3];
    alignment->aaback(0, 0, in, out, 0, nullptr);
    m = CPoint3(out[0], out[1], out[2]);
  }
  const double a = CameraField1 / 2.0, b = CameraField2 / 2.0;
  FovCorners[0] = m - x * a + y * b;
  FovCorners[1] = m + x * a + y * b;
  FovCorners[2] = m - x * a - y * b;
  FovCorners[3] = m + x * a - y * b;
  if (alignment)
    for (CPoint3& corner : FovCorners) {
      double in[3] = {corner.x, corner.y, corner.z}, out[3];
      alignment->aaforw(0, 0, in, out, 0, nullptr);
      corner = CPoint3(out[0], out[1], out[2]);
    }
  GFovSymbol s;
  s.Id = kFovSymbolId;
  const int order[4] = {2, 3, 1, 0};
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 3; ++k) s.Corners[3 * i + k] = FovCorners[order[i]].GetXYZ()[k];
  const double s1 = CameraField2 * 0.03333333333333333;
  s.Sizes[0] = s1;
  s.Sizes[1] = FovMode == 3                                                                      ? 0.0
               : (Service(GraphicsServices().CameraRecordFlag, this) || MachineStateMarker == 0) ? 2.5 * s1
                                                                                                 : 0.0;
  s.Sizes[2] = FovMode == 3                                                                 ? 0.0
               : (Service(GraphicsServices().HasTopSpeed, this) || MachineStateMarker == 0) ? 2.0 * s1
                                                                                            : 0.0;
  s.Sizes[3] = CameraField1 * 0.025;
  for (COLORREF& c : s.Colors) c = colour;
  d->AddFOVSymbol(s);
  for (int i : {0, 2, 1, 3}) {
    CGraphicsDrawRequest r;
    r.Color = colour;
    r.List = kFovList;
    AddGraphicsPoint(r, FovCorners[i], 0.0);
  }
}

void CVTXpart_program::SetFovMode(int mode, const CPoint3* point) {
  const int old = FovMode;
  FovMode = mode;
  if (mode != old && (mode == 3 || mode == 0)) DrawVisionFOV(point, 0, 0, point != nullptr, 0, 0, 1);
}

// For a vision probe: the symbol and list 57; otherwise they are hidden.
void CVTXpart_program::ShowFieldOfView() {
  if (!Service(GraphicsServices().IsVisionProbe, this)) {
    HideFovSymbol();
    return;
  }
  CGDispData* d = GetDisplayData();
  if (!d || !GetGraphicsView()) return;
  d->ShowFOVSymbol(1, kFovSymbolId);
  ShowGraphicsList(kFovList, 0);
}

void CVTXpart_program::HideFovSymbol() {
  CGDispData* d = GetDisplayData();
  if (!d || !GetGraphicsView()) return;
  d->ShowFOVSymbol(0, kFovSymbolId);
  HideGraphicsList(kFovList, 0);
}

// The magnification that shows a field of w x h: the larger of the two pixel sizes
// needed. Applied, the field is drawn at once; otherwise the live view changes its
// magnification while the symbol is drawn without its extra size marks.
void CVTXpart_program::SetMagnificationForFov(double width, double height, int apply) {
  CCameraImageGeometry g;
  if (!GraphicsServices().MagnificationForPixelSize || !GraphicsServices().CameraImage ||
      !GraphicsServices().CameraImage(this, g))
    return;
  if (g.ImageWidth <= 0 || g.ImageHeight <= 0 || !std::isfinite(width) || !std::isfinite(height)) return;
  const double pixel = std::max(width / g.ImageWidth, height / g.ImageHeight);
  double m = 0.0;
  if (!GraphicsServices().MagnificationForPixelSize(this, pixel, m) || !std::isfinite(m)) return;
  if (apply) {
    const double size =
        GraphicsServices().MagnificationToProgramUnits ? GraphicsServices().MagnificationToProgramUnits(this, m) : 0.0;
    DrawVisionFOV(nullptr, size * g.ImageWidth, size * g.ImageHeight, 0, 1, 1, 0);
    return;
  }
  SetFovMode(3, nullptr);
  if (GraphicsServices().SetLiveViewMagnification) GraphicsServices().SetLiveViewMagnification(this, m);
  SetFovMode(0, nullptr);
}

// The field centred on the camera position that reaches the corner.
void CVTXpart_program::SetFovFromCorner(const CPoint3& corner, int apply) {
  if (!Finite3(corner)) return;
  CPoint3 q = corner, r(CameraPosition.x, CameraPosition.y, corner.z);
  CVTXcommand* alignment = CommandServices().CurrentAlignment ? CommandServices().CurrentAlignment(MainProgram)
                                                               : nullptr;
  if (MainProgram->MachineStateMarker && alignment) {
    double in[3], out[3];
    for (CPoint3* p : {&q, &r}) {
      in[0] = p->x, in[1] = p->y, in[2] = p->z;
      alignment->aaback(0, 0, in, out, 0, nullptr);
      *p = CPoint3(out[0], out[1], out[2]);
    }
  }
  SetMagnificationForFov(2.0 * std::fabs(q.x - r.x), 2.0 * std::fabs(q.y - r.y), apply);
}

// Flag 1: arm 1's probe lists 26 to 29; flag 2: arm 2's lists 15 to 18.
void CVTXpart_program::ResetArmGraphics(int flags) {
  if (!DeletingCommands) {
    ShowFieldOfView();
    if (!Service(GraphicsServices().LiveViewDialogOpen, this)) {
      int arm = GetCurrentArmNumber();
      CPoint3 position;
      if (GraphicsServices().MachinePosition && (GraphicsServices().MachinePosition(this, arm, position) ||
                                                 GraphicsServices().MachinePosition(this, 1, position))) {
        if (CVTXcommand* alignment =
                CommandServices().CurrentAlignment ? CommandServices().CurrentAlignment(MainProgram) : nullptr) {
          double in[3] = {position.x, position.y, position.z}, out[3];
          alignment->aaforw(0, 0, in, out, 0, nullptr);
          position = CPoint3(out[0], out[1], out[2]);
        }
        DrawVisionFOV(&position, 0, 0, 1, 0, 0, 0);
      }
    }
  }
  CGDispData* d = GetDisplayData();
  const struct {
    int flag, first, arm;
  } arms[] = {{1, 26, 1}, {2, 15, 2}};
  for (const auto& a : arms) {
    if (!(flags & a.flag)) continue;
    if (d)
      for (int list = a.first; list <= a.first + 3; ++list) d->ListClear(list);
    DestroyArmCollections(a.arm);
  }
}

// Highlights (or clears) the graphics element of the named CAD object; with `all`,
// of every object of that name. The last view call's result; 0 without a CAD model.
int CVTXpart_program::HighlightCadElementByName(const CString& name, int all, int on) {
  auto next = GraphicsServices().CadObjectHandle;
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  if (!next || !v || !d) return 0;
  int result = 0;
  void* handle = next(this, name, nullptr);
  const long first = handle ? d->FindElemWithAppID(-1, handle) : 0;
  long element = first;
  // Bounded by the elements there are: a name's handles come round to the first again.
  for (int guard = 0; handle && guard < 100000; ++guard) {
    result = on ? v->ElemHilit(element, 1, 1) : v->ElemUnHilit(element);
    if (!all) break;
    handle = next(this, name, handle);
    if (!handle) break;
    element = d->FindElemWithAppID(-1, handle);
    if (element == first) break;
  }
  return result;
}

int CVTXpart_program::HighlightCadElement(const CString& name, int all) { return HighlightCadElementByName(name, all, 1); }

int CVTXpart_program::UnhighlightCadElement(const CString& name, int all) {
  return HighlightCadElementByName(name, all, 0);
}
