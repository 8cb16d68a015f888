// The part program's graphics facade: list, selection and element operations forwarded
// to its graphics view and display data, with neutral answers when either is missing.
#include <cmath>

#include "core/program/GraphicsServices.h"
#include "core/program/part_program.h"

namespace {

// A list number below 0 stands for all lists.
int ListOf(int list) { return list < 0 ? CGDispData::ALL_LISTS : list; }

struct KindStyle {
  int Kind;
  int Style;
};

// Library kind and style by the program's element type (index); {0, 0}: keep the preset.
constexpr KindStyle kKindStyle[37] = {
    {0, 0},  {1, 1},  {1, 7},  {1, 1},  {2, 2},  {2, 8},  {2, 9},   {2, 10},  {2, 11},  {2, 1},
    {2, 2},  {2, 6},  {3, 4},  {3, 5},  {3, 8},  {3, 3},  {3, 12},  {3, 13},  {3, 9},   {3, 6},
    {3, 11}, {3, 7},  {3, 10}, {3, 6},  {4, 14}, {3, 13}, {2, 4},   {0, 0},   {2, 7},   {2, 6},
    {1, 11}, {6, 7},  {6, 13}, {6, 16}, {9, 19}, {11, 17}, {12, 21},
};

}  // namespace

void CVTXpart_program::TranslateDrawRequest(CGraphicsDrawRequest& request, GDrawParams& params) {
  params.AppID = request.Owner;
  params.Color = request.Color;
  params.List = request.List;
  params.Width = request.Width;
  params.Flags = request.Flags;
  if (request.HighlightOnce) {
    params.Flags |= 1;
    request.HighlightOnce = 0;
  }
  if (request.Type > 0 && request.Type < 37 && kKindStyle[request.Type].Kind) {
    params.Kind = kKindStyle[request.Type].Kind;
    params.Style = kKindStyle[request.Type].Style;
  }
}

void CVTXpart_program::CreateGraphicsDisplayData() {
  DisplayData = std::make_unique<CGDispData>(85, L"CVTXpart_program");
  CGDispData* d = DisplayData.get();
  d->SetTextCallBack(
      [](void* appId, int kind) { return DisplayTextCallBack(static_cast<CVTXcommand*>(appId), kind); });
  for (int list : {0, 1, 3}) d->EnableSnap(list, 1);
  d->SetListKind(26, 1);
  d->SetListKind(15, 1);
  for (int list = 27; list <= 29; ++list) d->SetListKind(list, 2, 26);
  for (int list = 16; list <= 18; ++list) d->SetListKind(list, 2, 15);
  d->SetTextLast(3, 1);
  for (int list : {26, 27, 28, 29, 15, 16, 17, 18}) d->AddCollisionList(list);
}

// ---- categories and lists ----

int CVTXpart_program::IsGraphicsCategoryShown(int flags) const {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  if (!v || !d) return 0;
  int shown = 0;
  if (flags & 1) shown = !v->ListIsHidden(d->GetViewID(), 26);
  if (flags & 2) shown = !v->ListIsHidden(d->GetViewID(), 15);
  return shown;
}

void CVTXpart_program::HideGraphicsCategory(int firstList) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  if (!v || !d || (firstList != 8 && firstList != 19)) return;
  for (int list = firstList; list <= firstList + 6; ++list) v->ListHide(d->GetViewID(), list, 0);
  v->GraphicsListTurnOnCategory(16);
}

void CVTXpart_program::ShowGraphicsCategory(int firstList) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  if (!v || !d || (firstList != 8 && firstList != 19)) return;
  for (int list = firstList; list <= firstList + 6; ++list) v->ListShow(d->GetViewID(), list, 0);
  v->GraphicsListTurnOnCategory(16);
}

void CVTXpart_program::ShowGraphicsListCategory(int list) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  if (!v || !d) return;
  v->ListShow(d->GetViewID(), ListOf(list), 0);
  v->GraphicsListTurnOnCategory(64);
}

int CVTXpart_program::ShowGraphicsList(int list, int redraw) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->ListShow(d->GetViewID(), ListOf(list), redraw) : 0;
}

int CVTXpart_program::HideGraphicsList(int list, int redraw) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->ListHide(d->GetViewID(), ListOf(list), redraw) : 0;
}

int CVTXpart_program::IsGraphicsListHidden(int list) const {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->ListIsHidden(d->GetViewID(), ListOf(list)) : 0;
}

// Lists 0 and 1 are cleared together.
int CVTXpart_program::ClearGraphicsList(int list, int redraw) {
  CGDispData* d = GetDisplayData();
  if (!d) return 0;
  list = ListOf(list);
  int cleared = d->ListClear(list);
  if (list == 0) cleared |= d->ListClear(1);
  if (list == 1) cleared |= d->ListClear(0);
  if (redraw) RedrawGraphics(0);
  return cleared;
}

int CVTXpart_program::GraphicsListHasElements(int list) const {
  CGDispData* d = GetDisplayData();
  return d ? !d->IsEmpty(ListOf(list)) : 0;
}

int CVTXpart_program::IsGraphicsListEmpty(int list) const {
  CGDispData* d = GetDisplayData();
  return d ? d->IsEmpty(ListOf(list)) : 1;
}

int CVTXpart_program::CountHighlightedElements(int list, int option) const {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->ListCountHilit(d->GetViewID(), ListOf(list), option) : 0;
}

int CVTXpart_program::CountSelectedElements(int list, int option) const {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->ListCountSelected(d->GetViewID(), ListOf(list), option) : 0;
}

void CVTXpart_program::UnhighlightGraphicsList(int list) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  if (v && d) v->UnHilit(d->GetViewID(), ListOf(list));
}

void CVTXpart_program::SetGraphicsListColor(int list, COLORREF colour) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  if (v && d) v->SetListColor(d->GetViewID(), ListOf(list), colour);
}

void CVTXpart_program::ClearGraphicsListColor(int list) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  if (v && d) v->ClearListColor(d->GetViewID(), ListOf(list));
}

int CVTXpart_program::SetListProbeCollection(int list, long collection) {
  CGDispData* d = GetDisplayData();
  if (!d) return 0;
  d->SetListProbeCollection(ListOf(list), collection);
  return 1;
}

// ---- selection ----

int CVTXpart_program::EnableGraphicsSelection(int list, int k1, int k2, int k3, int k4) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->EnableSelection(d->GetViewID(), ListOf(list), k1, k2, k3, k4) : -1;
}

int CVTXpart_program::DisableGraphicsSelection(int list) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->DisableSelection(d->GetViewID(), ListOf(list)) : 0;
}

int CVTXpart_program::IsGraphicsSelectionEnabled() const {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->SelectionIsEnabled(d->GetViewID()) : 0;
}

int CVTXpart_program::IsGraphicsListSelectable(int list) const {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->ListIsSelectable(d->GetViewID(), ListOf(list)) : 0;
}

void* CVTXpart_program::UnselectGraphics(int list) {
  CGDispView* v = GetGraphicsView();
  CGDispData* d = GetDisplayData();
  return v && d ? v->UnSelect(d->GetViewID(), ListOf(list)) : nullptr;
}

int CVTXpart_program::IsGraphicsElementSelected(long element) const {
  CGDispView* v = GetGraphicsView();
  return v ? v->ElemIsSelected(element) : 0;
}

int CVTXpart_program::IsGraphicsElementHidden(long element) const {
  CGDispView* v = GetGraphicsView();
  return v ? v->ElemIsHidden(element) : 0;
}

// Redraws only when the graphics window is showing.
int CVTXpart_program::UnselectGraphicsElement(long element, int redraw) {
  CGDispView* v = GetGraphicsView();
  return v ? v->ElemUnSelect(element, redraw && IsGraphicsWindowShowing()) : 0;
}

int CVTXpart_program::SelectGraphicsElement(long element, int redraw) {
  CGDispView* v = GetGraphicsView();
  return v ? v->ElemSelect(element, redraw && !SuppressTextUpdates) : 0;
}

// ---- view ----

void CVTXpart_program::RedrawGraphics(int option) {
  CGDispView* v = GetGraphicsView();
  if (v && IsGraphicsWindowShowing()) v->Redraw(option);
}

int CVTXpart_program::IsGraphicsWindowShowing() const {
  auto showing = GraphicsServices().IsGraphicsFrameShowing;
  return showing ? showing(MainProgram) : 0;
}

// Library modes 1, 2, 3, 5, 6, 7 are the program's 0, 1, 2, 4, 5, 6; the library's
// probe mode 0 on the program's own view is whichever probe mode the program set last.
int CVTXpart_program::GetGraphicsMouseMode(CGDispView* view) const {
  CGDispView* v = view ? view : GetGraphicsView();
  if (!v) return -1;
  switch (const int mode = v->GetMouseMode()) {
    case 1: case 2: case 3: return mode - 1;
    case 5: case 6: case 7: return mode - 1;
    case 0: return v == GraphicsView ? ProbeModeState : -1;
    default: return -1;
  }
}

void CVTXpart_program::SetGraphicsDimensionMode(int mode) {
  CGDispView* v = GetGraphicsView();
  if (v) v->SetDimensionMode(mode == 1 || mode == 2 ? mode : 0);
}

void CVTXpart_program::ResetGraphicsMouseMode() {
  CGDispView* v = GetGraphicsView();
  if (!v) return;
  if (auto reset = GraphicsServices().ResetMouseHandling) reset(this);
  v->SetMouseMode(1);
}

int CVTXpart_program::IsMainGraphicsViewActive() const {
  return GetGraphicsView() && GetGraphicsView() == GraphicsView;
}

void CVTXpart_program::RegenerateGraphics(int mode) {
  if (!CadWindow || !GetGraphicsView()) return;
  if (auto regenerate = GraphicsServices().Regenerate) regenerate(this, mode);
}

int CVTXpart_program::FreezeGraphicsDrawMode() {
  CGDispData* d = GetDisplayData();
  return d ? d->FreezeDrawMode() : 0;
}

int CVTXpart_program::UnfreezeGraphicsDrawMode() {
  CGDispData* d = GetDisplayData();
  return d ? d->UnfreezeDrawMode() : 0;
}

int CVTXpart_program::SetGraphicsDrawMode(int mode) {
  CGDispData* d = GetDisplayData();
  return d ? d->SetDrawMode(mode) : -1;
}

int CVTXpart_program::GetGraphicsDrawMode() const {
  CGDispData* d = GetDisplayData();
  return d ? d->GetDrawMode() : -1;
}

int CVTXpart_program::GetGraphicsUnits() const {
  CGDispData* d = GetDisplayData();
  return d ? d->GetUnits() : 99;
}

int CVTXpart_program::SetGraphicsScale(double scale) {
  CGDispView* v = GetGraphicsView();
  if (!v || !std::isfinite(scale)) return 0;
  v->SetScale(scale);
  return 1;
}

double CVTXpart_program::GetGraphicsScale() const {
  CGDispView* v = GetGraphicsView();
  return v ? v->GetScale() : 0.0;
}

int CVTXpart_program::SetGraphicsOffset(const CPoint3& offset) {
  CGDispView* v = GetGraphicsView();
  if (!v) return 0;
  v->SetOffset(offset);
  return 1;
}

int CVTXpart_program::GetGraphicsOffset(CPoint3& offset) const {
  CGDispView* v = GetGraphicsView();
  if (!v) return 0;
  offset = v->GetOffset();
  return 1;
}

// ---- elements ----

int CVTXpart_program::IsElementTextHidden(long element, int slot) const {
  CGDispView* v = GetGraphicsView();
  return v ? v->ElemTextIsHidden(element, slot) : 0;
}

int CVTXpart_program::AreAllElementTextsHidden(long element) const {
  CGDispView* v = GetGraphicsView();
  if (!v) return 0;
  for (int slot = 0; slot < 4; ++slot)
    if (!v->ElemTextIsHidden(element, slot)) return 0;
  return 1;
}

int CVTXpart_program::HideElementText(long element, int slot) {
  CGDispView* v = GetGraphicsView();
  return v ? v->ElemHideText(element, slot) : 0;
}

int CVTXpart_program::ShowElementText(long element, int slot) {
  CGDispView* v = GetGraphicsView();
  return v ? v->ElemShowText(element, slot) : 0;
}

int CVTXpart_program::ShowAllElementTexts(long element) {
  CGDispView* v = GetGraphicsView();
  if (!v) return 0;
  int result = 0;
  for (int slot = 0; slot < 4; ++slot) result = v->ElemShowText(element, slot);
  return result;
}

int CVTXpart_program::DeleteGraphicsElement(long element) {
  CGDispData* d = GetDisplayData();
  return d ? d->ElemDelete(element) : 0;
}

int CVTXpart_program::SetGraphicsElementText(long element, const CString& text) {
  CGDispView* v = GetGraphicsView();
  return v ? v->ElemSetText(element, text) : 0;
}

int CVTXpart_program::HighlightGraphicsElement(long element) {
  CGDispView* v = GetGraphicsView();
  return v ? v->ElemHilit(element, 1, 1) : 0;
}

int CVTXpart_program::UnhighlightGraphicsElement(long element) {
  CGDispView* v = GetGraphicsView();
  return v ? v->ElemUnHilit(element) : 0;
}

int CVTXpart_program::HideGraphicsElement(long element) {
  CGDispView* v = GetGraphicsView();
  return v ? v->ElemHide(element) : 0;
}

int CVTXpart_program::ShowGraphicsElement(long element) {
  CGDispView* v = GetGraphicsView();
  return v ? v->ElemShow(element) : 0;
}

int CVTXpart_program::SetGraphicsElementColor(long element, COLORREF colour) {
  CGDispView* v = GetGraphicsView();
  return v ? v->SetElemColor(element, colour) : 0;
}

long CVTXpart_program::FindGraphicsElementByAppID(int list, void* appId) const {
  CGDispData* d = GetDisplayData();
  return d ? d->FindElemWithAppID(list, appId) : 0;
}

int CVTXpart_program::DeleteElementsWithAppID(void* appId) {
  CGDispData* d = GetDisplayData();
  return d ? d->DelElemsWithAppID(appId) : 0;
}

int CVTXpart_program::DeleteElementsWithAppData(void* appData) {
  CGDispData* d = GetDisplayData();
  return d ? d->DelElemsWithAppData(appData) : 0;
}

long CVTXpart_program::GetNextGraphicsElement(int list, long element) const {
  CGDispData* d = GetDisplayData();
  return d ? d->GetNext(list, element) : 0;
}

int CVTXpart_program::SetElementCommand(long element, CVTXcommand* owner) {
  CGDispData* d = GetDisplayData();
  return d ? d->SetElemAppID(element, owner) : 0;
}

CVTXcommand* CVTXpart_program::GetElementCommand(long element) const {
  CGDispData* d = GetDisplayData();
  const GElement* e = d ? d->Find(element) : nullptr;
  return e ? static_cast<CVTXcommand*>(e->Params.AppID) : nullptr;
}
