// The further view and selection operations of the graphics facade: temporary and
// ordered selection, the view's parameters and orientation, collision detection,
// element owners and data, and the point sets, clouds, SPC charts and pictures.
#include <algorithm>
#include <cmath>

#include "core/program/GraphicsServices.h"
#include "core/program/part_program.h"

namespace {

constexpr int kAllLists = CGDispData::ALL_LISTS;

bool Finite(const CPoint3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The new element keeps the hidden state of the owner's element and of its texts.
void CarryHiddenState(CGDispData* d, void* owner, long added, const GElement* before) {
  GElement* e = d->Find(added);
  if (!e || !before || !owner) return;
  e->Hidden = before->Hidden;
  for (int slot = 0; slot < 4; ++slot) e->TextHidden[slot] = before->TextHidden[slot];
}

// The default alignment's transform, or none.
bool DefaultAlignment(CVTXpart_program* p, CTransform& t) {
  auto get = GraphicsServices().DefaultAlignmentTransform;
  return get && get(p, t);
}

bool Finite3(const double* v) { return v && std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

}  // namespace

// ---- selection ----

int CVTXpart_program::DisableGraphicsSelectionTemporarily() {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->DisableSelectionTemp(d->GetViewID()) : 0;
}

int CVTXpart_program::ReenableGraphicsSelection() {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->ReEnableSelection(d->GetViewID()) : 0;
}

int CVTXpart_program::EnableOrderedGraphicsSelection(int on) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->EnableOrderedSelection(d->GetViewID(), on) : 0;
}

int CVTXpart_program::IsOrderedSelectionEnabled() const {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->OrderedSelectionIsEnabled(d->GetViewID()) : 0;
}

int CVTXpart_program::ChangeGraphicsSelectionOrder(int list) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->ChangeSelectionOrder(d->GetViewID(), list) : 0;
}

int CVTXpart_program::ChangeGraphicsSelectionLists(int l1, int l2, int l3, int l4) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  if (!v || !d) return 0;
  const int lists[4] = {l1, l2, l3, l4};
  return v->ChangeSelectionLists(d->GetViewID(), lists) >= 0 ? 1 : 0;
}

long CVTXpart_program::GetNextGraphicsSelection(long after) const {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->GetNextSelection(d->GetViewID(), after) : 0;
}

long CVTXpart_program::GetNextOrderedSelection(long after) const {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->GetNextOrderedSelection(d->GetViewID(), after) : 0;
}

int CVTXpart_program::EnumSelectedGraphics(CGDispView::EnumCallBack callback, void* data) const {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->EnumSelected(d->GetViewID(), callback, data) : 0;
}

int CVTXpart_program::EnumOrderedSelectedGraphics(CGDispView::EnumCallBack callback, void* data) const {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->EnumOrderedSelected(d->GetViewID(), callback, data) : 0;
}

int CVTXpart_program::IsGraphicsElementSelectable(long element) const {
  CGDispView* v = GetGraphicsView();
  return v ? v->ElementSelectable(element) : 0;
}

// ---- view ----

int CVTXpart_program::AnimateProbe(int list, const CPoint3& point) {
  CGDispView* v = GetGraphicsView();
  if (!v || !Finite(point)) return 0;
  return v->Animate(list < 0 ? kAllLists : list, QuickFixTransform.go_trans(point));
}

void CVTXpart_program::UpdateGraphicsDisplay() {
  if (CGDispView* v = GetGraphicsView()) v->UpdateDisplay();
}

void CVTXpart_program::ResetGraphicsView() {
  if (CGDispView* v = GetGraphicsView()) v->Reset();
}

void CVTXpart_program::RedrawGraphicsAxes() {
  if (CGDispView* v = GetGraphicsView()) v->RedrawAxes();
}

void CVTXpart_program::RedrawGraphicsElements() {
  if (CGDispView* v = GetGraphicsView()) v->RedrawElements();
}

void CVTXpart_program::ScaleGraphicsToFitNextRegen(int option) {
  if (CGDispView* v = GetGraphicsView()) v->ScaleToFitNextRegen(option);
}

void CVTXpart_program::ScaleGraphicsToFit() {
  if (CGDispView* v = GetGraphicsView()) v->ScaleToFit(-1);
}

// Mode 6 tests each arm's probe lists against every list.
int CVTXpart_program::EnableCollisionDetection() {
  CGDispData* d = GetDisplayData();
  if (!d) return 0;
  int result = d->CollDetectEnable(6, kAllLists);
  for (int list : d->GetCollisionLists()) result = d->CollDetectEnable(6, list);
  return result;
}

int CVTXpart_program::DisableCollisionDetection() {
  CGDispData* d = GetDisplayData();
  return d ? d->CollDetectDisable(kAllLists) : 0;
}

int CVTXpart_program::GetGraphicsPrintOption() const {
  CGDispView* v = GetGraphicsView();
  return v ? v->GetPrintOption() : 0;
}

void CVTXpart_program::SetGraphicsPrintOption(int option) {
  if (CGDispView* v = GetGraphicsView()) v->SetPrintOption(option);
}

COLORREF CVTXpart_program::GetGraphicsBackgroundColor() const {
  CGDispView* v = GetGraphicsView();
  return v ? v->GetBackgroundColor() : 0;
}

void CVTXpart_program::SetGraphicsAutoPosition(int on) {
  if (CGDispView* v = GetGraphicsView()) v->SetAutoPosition(on);
}

int CVTXpart_program::SetGraphicsRotation(const CTransform& rotation) {
  CGDispView* v = GetGraphicsView();
  if (!v) return 0;
  v->SetRotation(rotation);
  return 1;
}

// Model direction: through the quick-fix transform, then the given transform (the
// default alignment when none), then the view's rotation.
int CVTXpart_program::RotateGraphicsToView(const double* in, double* out, const CTransform* transform) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  if (!v || !d || !Finite3(in) || !out) return 0;
  CTransform t;
  const bool have = transform ? (t = *transform, true) : DefaultAlignment(MainProgram, t);
  double a[3], b[3];
  QuickFixTransform.go_trans(1, in, a, 0);
  if (have) t.go_trans(1, a, b, 0);
  else std::copy(a, a + 3, b);
  return v->RotateToView(d->GetViewID(), b, out);
}

// The reverse of RotateGraphicsToView.
int CVTXpart_program::RotateGraphicsFromView(const double* in, double* out, const CTransform* transform) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  if (!v || !d || !Finite3(in) || !out) return 0;
  CTransform t;
  const bool have = transform ? (t = *transform, true) : DefaultAlignment(MainProgram, t);
  double a[3], b[3];
  if (!v->RotateFromView(d->GetViewID(), in, a)) return 0;
  if (have) t.out_trans(1, a, b, 0);
  else std::copy(a, a + 3, b);
  QuickFixTransform.out_trans(1, b, out, 0);
  return 1;
}

void CVTXpart_program::SetViewQuickFixTransform() {
  if (CGDispView* v = GetGraphicsView()) v->SetQuickFixTransform(QuickFixTransform);
}

// ---- element owners and data ----

int CVTXpart_program::ReplaceElementAppID(void* oldId, void* newId) {
  CGDispData* d = GetDisplayData();
  return d ? d->ReplaceAppID(oldId, newId) : 0;
}

int CVTXpart_program::SetElementAppData(long element, void* data) {
  CGDispData* d = GetDisplayData();
  return d ? d->SetElemAppData(element, data) : 0;
}

void* CVTXpart_program::GetElementAppData(long element) const {
  CGDispData* d = GetDisplayData();
  return d ? d->GetElemAppData(element) : nullptr;
}

// ---- point sets, clouds, charts and pictures ----

long CVTXpart_program::AddGraphicsPointset(const CPoint3* points, int count, GPointsetCallBack callback,
                                           const CString& text, void* data, CGDispData* target) {
  CGDispData* d = target ? target : GetDisplayData();
  if (!d || !points || count <= 0) return 0;
  for (int i = 0; i < count; ++i)
    if (!Finite(points[i])) return 0;
  GDrawParams p{.Kind = 3, .Style = 11};
  return d->AddPointset(p, points, count, callback, text, data);
}

long CVTXpart_program::AddGraphicsPointCloud(CGraphicsDrawRequest& request, const CPoint3* points,
                                             const CPoint3* normals, const COLORREF* colours, int count,
                                             CGDispData* target) {
  CGDispData* d = target ? target : GetDisplayData();
  if (!d || !points || !normals || !colours || count <= 0) return 0;
  for (int i = 0; i < count; ++i)
    if (!Finite(points[i]) || !Finite(normals[i])) return 0;
  request.Type = 35;
  GDrawParams p;
  TranslateDrawRequest(request, p);
  return d->AddPointCloud(p, points, normals, colours, count);
}

long CVTXpart_program::AddGraphicsSpcChart(CGraphicsDrawRequest& request, const void* chart, const CPoint3& position,
                                           const CPoint3& leader, CGDispData* target) {
  CGDispData* d = target ? target : GetDisplayData();
  if (!d || !chart || !Finite(position) || !Finite(leader)) return 0;
  GDrawParams p;
  TranslateDrawRequest(request, p);
  p.Kind = 10;
  p.Style = 20;
  const GElement* old = d->Find(d->FindElemWithAppID(p.List, p.AppID));
  const GElement before = old ? *old : GElement();
  const long id = d->AddLHSPCControl(p, chart, position, leader);
  CarryHiddenState(d, p.AppID, id, old ? &before : nullptr);
  return id;
}

long CVTXpart_program::AddGraphicsBitmapWithLeaders(CGraphicsDrawRequest& request, const void* picture,
                                                    const CPoint3& position, const CPoint3* leaders,
                                                    int leaderCount, int large, CGDispData* target) {
  CGDispData* d = target ? target : GetDisplayData();
  if (!d || !picture || !Finite(position) || leaderCount < 0 || (leaderCount > 0 && !leaders)) return 0;
  for (int i = 0; i < leaderCount; ++i)
    if (!Finite(leaders[i])) return 0;
  GDrawParams p;
  TranslateDrawRequest(request, p);
  p.Kind = large ? 12 : 9;
  p.Style = large ? 21 : 19;
  const GElement* old = d->Find(d->FindElemWithAppID(p.List, p.AppID));
  const GElement before = old ? *old : GElement();
  const long id = d->AddBitmapWithLeaders(p, picture, position, leaders, leaderCount, large);
  CarryHiddenState(d, p.AppID, id, old ? &before : nullptr);
  return id;
}

// ---- probe drawings ----

// Flag 1: lists 26 to 29, flag 2: lists 15 to 18. A list whose collection holds a
// probe component moves with the head, the rotary table and the part alignment.
void CVTXpart_program::UpdateProbeListTransforms(int flags) {
  CGDispData* d = GetDisplayData();
  if (!d || !GraphicsServices().ProbeComponentTransform) return;
  for (const auto& [flag, first] : {std::pair{1, 26}, std::pair{2, 15}}) {
    if (!(flags & flag)) continue;
    for (int list = first; list <= first + 3; ++list) {
      CTransform t, more;
      if (!GraphicsServices().ProbeComponentTransform(this, d->GetListProbeCollection(list), t)) continue;
      if (GraphicsServices().ProbeHeadTransform && GraphicsServices().ProbeHeadTransform(this, more))
        t = t.Combine(more);
      if (GraphicsServices().RotaryTableTransform && GraphicsServices().RotaryTableTransform(this, more))
        t = t.Combine(more);
      if (GraphicsServices().MachineToPartTransform && GraphicsServices().MachineToPartTransform(this, more))
        t = t.Combine(more);
      d->SetListTransform(list, t);
    }
  }
}
