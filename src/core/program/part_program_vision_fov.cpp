// The vision camera's field of view in the graphics: the rectangle symbol and its four
// corner points on list 57, kept in step with the camera position and field size.
#include <cmath>

#include "core/program/GraphicsServices.h"
#include "core/program/part_program.h"

namespace {

constexpr int kFovSymbolId = -99;
constexpr int kFovList = 57;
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
  const CGraphicsServices& gs = GraphicsServices();
  if (!Service(gs.IsVisionMachine, this)) return;
  if ((centreGiven && !centre) || (widthGiven && !(width > 0.0)) || (heightGiven && !(height > 0.0))) return;
  if (centreGiven && !Finite3(*centre)) return;
  bool changed = false;
  if (Service(gs.IsVisionProbe, this)) {
    const FovTolerances& tol = Tolerances(MainProgram);
    if (centreGiven) {
      const CPoint3 d = *centre - CameraPosition;
      if (std::fabs(d.x) > tol.xy || std::fabs(d.y) > tol.xy || std::fabs(d.z) > tol.z) {
        CameraPosition = *centre;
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
    CVTXcommand* alignment = gs.CurrentAlignment ? gs.CurrentAlignment(MainProgram) : nullptr;
    if (alignment != FovAlignment) {
      FovAlignment = alignment;
      changed = true;
    }
    if (force || changed) RebuildFovSymbol();
  }
  ShowFieldOfView();
}

// The symbol record and the corner points from the stored camera position and field.
void CVTXpart_program::RebuildFovSymbol() {
  CGDispData* d = GetDisplayData();
  if (!d) return;
  d->RemoveFOVSymbol(kFovSymbolId);
  ClearGraphicsList(kFovList, 0);
  CGDispView* v = GetGraphicsView();
  const COLORREF colour = v ? v->GetVisionFOVColor() : kDefaultFovColor;
  const CPoint3 m = CameraPosition, x(1, 0, 0), y(0, 1, 0);
  const double a = CameraField1 / 2.0, b = CameraField2 / 2.0;
  FovCorners[0] = m - x * a + y * b;
  FovCorners[1] = m + x * a + y * b;
  FovCorners[2] = m - x * a - y * b;
  FovCorners[3] = m + x * a - y * b;
  GFovSymbol s;
  s.Id = kFovSymbolId;
  const int order[4] = {2, 3, 1, 0};
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 3; ++k) s.Corners[3 * i + k] = FovCorners[order[i]].GetXYZ()[k];
  const CGraphicsServices& gs = GraphicsServices();
  const double s1 = CameraField2 * 0.03333333333333333;
  s.Sizes[0] = s1;
  s.Sizes[1] = FovMode == 3 ? 0.0
               : (Service(gs.CameraRecordFlag, this) || MachineStateMarker == 0) ? 2.5 * s1 : 0.0;
  s.Sizes[2] = FovMode == 3 ? 0.0 : (Service(gs.HasTopSpeed, this) || MachineStateMarker == 0) ? 2.0 * s1 : 0.0;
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
