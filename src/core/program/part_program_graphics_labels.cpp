// Labels of commands in the graphics, the hit test of the four handle points, the
// simulated camera image with its lamp settings, and the vision timing record.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/program/GraphicsServices.h"
#include "core/program/part_program.h"

namespace {

constexpr double kHandleRadius = 5.0;  // pixels

bool Finite(const CPoint3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

int Service(int (*f)(CVTXpart_program*), CVTXpart_program* p) { return f ? f(p) : 0; }

double PixelDistance(const POINT& a, const POINT& b) {
  return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

struct FeatureItems {
  int Kind;
  int First, Second;  // items whose deviations are taken (0: none)
  bool Vector;
};
// By the feature's kind: which deviations a label records.
constexpr FeatureItems kFeatureItems[] = {
    {1, 0, 0, true},  {2, 6, 0, false}, {3, 6, 0, false}, {4, 0, 0, true},  {5, 6, 0, false},
    {6, 6, 0, false}, {7, 0, 0, true},  {9, 6, 14, true}, {11, 93, 15, true}, {19, 6, 0, false},
};
// Auto features of the size kinds that also take their nominal vector.
constexpr int kAutoFeaturesWithVector[] = {612, 615, 616, 627, 648, 654, 656};

}  // namespace

void CVTXpart_program::RecordLabelDeviations(CVTXcommand* feature) {
  CVTXcommand* alignment =
      CommandServices().CurrentAlignment ? CommandServices().CurrentAlignment(MainProgram) : nullptr;
  CPoint3 measured, nominal, vector;
  feature->gp(0, 3, 13, alignment, measured, 0);
  feature->gp(0, 2, 13, alignment, nominal, 0);
  LabelDeviations = LabelDeviationRecord();
  LabelDeviations.Vector = measured - nominal;
  if (GraphicsServices().ShowDeviationInStatusPane)
    GraphicsServices().ShowDeviationInStatusPane(this, LabelDeviations.Vector.x);
  if (GraphicsServices().PreviewFeature && feature->GetPrev()) GraphicsServices().PreviewFeature(this, feature);
  const int kind = feature->feature();
  bool withVector = false;
  int vectorItem = 18;
  for (const FeatureItems& f : kFeatureItems) {
    if (f.Kind != kind) continue;
    int slot = 0;
    for (int item : {f.First, f.Second}) {
      double value = 0.0;
      if (item && GraphicsServices().FeatureItemDeviation &&
          GraphicsServices().FeatureItemDeviation(feature, item, value))
        LabelDeviations.Scalars[slot] = value;
      ++slot;
    }
    const bool autoSize = std::find(std::begin(kAutoFeaturesWithVector), std::end(kAutoFeaturesWithVector),
                                    feature->type()) != std::end(kAutoFeaturesWithVector);
    withVector = f.Vector || autoSize;
    if (!f.Vector && autoSize) vectorItem = 1;
  }
  if (withVector) {
    feature->gp(vectorItem, 2, 13, alignment, vector, 0);
    // The deviation along the feature's vector.
    LabelDeviations.Scalars[3] = LabelDeviations.Vector.x * vector.x + LabelDeviations.Vector.y * vector.y +
                                 LabelDeviations.Vector.z * vector.z;
  }
  if (!HoldLabelUiUpdates) UpdateUI(2, 1);
}

long CVTXpart_program::AddGraphicsLabel(CGraphicsDrawRequest& request, const CPoint3* point, const CString& text,
                                        const CPoint3* leaderPoint, int list, const std::vector<CPoint3>* leader) {
  if ((point && !Finite(*point)) || (leaderPoint && !Finite(*leaderPoint))) return 0;
  if (leader)
    for (const CPoint3& q : *leader)
      if (!Finite(q)) return 0;
  CVTXcommand* owner = request.Owner;
  if (owner && request.Type != 6 && owner->is_feature()) RecordLabelDeviations(owner);
  CGDispData* d = GetDisplayData();
  if (!d) return 0;
  request.List = list;
  GDrawParams p;
  TranslateDrawRequest(request, p);
  const CPoint3 anchor = point ? *point : (leaderPoint ? *leaderPoint : CPoint3());
  const long id = d->AddText(p, anchor, text);
  if (!id) return 0;
  // The leader: the given points, else one point at the leader point (or the anchor).
  GElement* e = d->Find(id);
  if (leader && !leader->empty()) e->Points.insert(e->Points.end(), leader->begin(), leader->end());
  else e->Points.push_back(leaderPoint ? *leaderPoint : anchor);
  if (owner) {
    auto it = LabelIdElements.find(owner);
    if (it != LabelIdElements.end())
      if (const GElement* remembered = d->Find(it->second))
        for (int slot = 0; slot < 4; ++slot) e->TextHidden[slot] = remembered->TextHidden[slot];
    LabelIdElements[owner] = id;
  }
  return id;
}

// ---- handles ----

bool CVTXpart_program::HandlesAvailable() const {
  CVTXpart_program* self = const_cast<CVTXpart_program*>(this);
  if (Service(GraphicsServices().AnyArmMoving, self)) return false;
  if (MainProgram->MachineStateMarker && Service(GraphicsServices().NoGraphicsAccess, self)) return false;
  return GetGraphicsView() != nullptr;
}

// The point is where the pointer is, in model coordinates; the candidates are the
// midpoints of the quadrilateral's sides and its centre.
int CVTXpart_program::HitTestCentreHandles(const CPoint3& point, CPoint3& offset) const {
  if (!HandlesAvailable() || !Finite(point)) return 0;
  const CGDispView* v = GetGraphicsView();
  const CPoint3* h = HandlePoints;
  const CPoint3 centre = (h[0] + h[1] + h[2] + h[3]) * 0.25;
  const CPoint3 candidates[5] = {(h[0] + h[1]) * 0.5, (h[2] + h[3]) * 0.5, (h[1] + h[3]) * 0.5, (h[0] + h[2]) * 0.5,
                                 centre};
  const POINT at = v->ModelToScreen(point);
  for (const CPoint3& c : candidates)
    if (PixelDistance(at, v->ModelToScreen(c)) < kHandleRadius) {
      offset = c - centre;
      return 1;
    }
  return 0;
}

// The angle is the screen angle from the centre to the corner hit, plus 2π.
int CVTXpart_program::HitTestCornerHandles(const CPoint3& point, double& angle) const {
  if (!HandlesAvailable() || !Finite(point)) return 0;
  const CGDispView* v = GetGraphicsView();
  const CPoint3* h = HandlePoints;
  const POINT centre = v->ModelToScreen((h[0] + h[1] + h[2] + h[3]) * 0.25);
  const POINT at = v->ModelToScreen(point);
  for (int i = 0; i < 4; ++i) {
    const POINT corner = v->ModelToScreen(h[i]);
    if (PixelDistance(at, corner) < kHandleRadius) {
      angle = std::atan2(static_cast<double>(corner.y - centre.y), static_cast<double>(corner.x - centre.x)) +
              2.0 * std::numbers::pi;
      return 1;
    }
  }
  return 0;
}

// ---- simulated camera ----

void CVTXpart_program::GetLampSettings(int& level, COLORREF& colour, const void*& sectors, int& sectorCount, int full) {
  level = 0;
  colour = 0;
  sectors = nullptr;
  sectorCount = 0;
  if (!GraphicsServices().LampValues) return;
  int red = 0, green = 0, blue = 0;
  const int installed = Service(GraphicsServices().InstalledLampCount, this);
  CLampValues lamp;
  if (installed <= 0) {
    if (GraphicsServices().LampValues(this, 0, 20, lamp)) red = lamp.Red, green = lamp.Green, blue = lamp.Blue;
    if (GraphicsServices().LampValues(this, 1, 100, lamp)) level = lamp.Level;
  } else {
    for (int i = 0; i < installed; ++i) {
      if (!GraphicsServices().LampValues(this, i, full ? 20 : 0, lamp)) continue;
      if (lamp.Type == 1 || lamp.Type == 2) {
        if (lamp.SectorCount < 2) {
          red += lamp.Red, green += lamp.Green, blue += lamp.Blue;
        } else if (!sectors) {
          sectors = lamp.SectorData;
          sectorCount = lamp.SectorCount;
        }
      } else if (lamp.Type == 3 && GraphicsServices().LampValues(this, i, full ? 100 : 0, lamp)) {
        level = lamp.Level;
      }
    }
  }
  auto clamp = [](int c) { return static_cast<COLORREF>(std::clamp(c, 0, 255)); };
  colour = clamp(red) | clamp(green) << 8 | clamp(blue) << 16;
}

int CVTXpart_program::DrawSimulatedCameraImage() {
  if (!Service(GraphicsServices().IsVisionMachine, this) || !SimulatedCameraEnabled) return 0;
  const int state = Service(GraphicsServices().LiveImageState, this);
  if (!Service(GraphicsServices().HasLiveImageView, this) || !(state & 1)) return 0;
  CGDispView* v = GetGraphicsView();
  if (!v || !v->HasCadRendering()) return state;
  v->SetColorCamera(Service(GraphicsServices().IsColorCamera, this));
  int level = 0, sectorCount = 0;
  COLORREF colour = 0;
  const void* sectors = nullptr;
  GetLampSettings(level, colour, sectors, sectorCount, 1);
  int width = 0, height = 0;
  if (!GraphicsServices().LiveImageSize || !GraphicsServices().LiveImageSize(this, width, height)) return 0;
  CTransform machine;
  if (GraphicsServices().MachineTransform) GraphicsServices().MachineTransform(MainProgram, machine);
  double angles[3];
  SimulatedCameraAngles(machine, angles);
  double head[3] = {0, 0, 0};
  if (GraphicsServices().ActiveHeadAngles) GraphicsServices().ActiveHeadAngles(this, head);
  angles[0] -= head[1];
  angles[1] += head[0];
  angles[2] += head[2];
  HBITMAP image = v->CadCameraGetBitMap(CameraPosition, angles[0], angles[1], angles[2], CameraField1, CameraField2,
                                        width, height, level, colour);
  if (!image) return 0;
  if (GraphicsServices().ShowSimulatedImage) GraphicsServices().ShowSimulatedImage(this, image);
  DeleteObject(image);
  return 1;
}

void CVTXpart_program::SetSimulatedMaterialColour(COLORREF colour) {
  CGDispView* v = GetGraphicsView();
  if (!v) return;
  v->SetMaterialColor(colour);
  SimulatedCameraEnabled = 1;
  DrawSimulatedCameraImage();
}

// Event 16 starts the live view's timing, event 32 stops it.
void CVTXpart_program::NotifyVisionTME(int event) {
  CVTXpart_program* owner = VisionTME.Program;
  if (!owner || !Service(GraphicsServices().HasLiveImageView, owner)) return;
  if (event == 16) {
    VisionTME.FlagByte = 1;
    if (GraphicsServices().StartLiveViewTiming) GraphicsServices().StartLiveViewTiming(owner);
  } else if (event == 32) {
    if (GraphicsServices().StopLiveViewTiming) GraphicsServices().StopLiveViewTiming(owner);
  }
}
