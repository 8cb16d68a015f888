#include "suite/PLOTKIT/CGDispView.h"

#include <algorithm>
#include <cmath>

namespace {
bool InList(const GElement* e, int list) { return list < 0 || list == CGDispData::ALL_LISTS || e->Params.List == list; }
}

int CGDispView::ListShow(int viewId, int list, int redraw) {
  if (redraw) Redraw(0);
  return m_hidden.erase({viewId, list}) ? 1 : 0;
}

int CGDispView::ListHide(int viewId, int list, int redraw) {
  if (redraw) Redraw(0);
  return m_hidden.insert({viewId, list}).second ? 1 : 0;
}

int CGDispView::ListIsHidden(int viewId, int list) const { return m_hidden.count({viewId, list}) ? 1 : 0; }

int CGDispView::ListCountHilit(int, int list, int) const {
  int n = 0;
  if (m_data)
    for (const GElement* e : m_data->Elements(CGDispData::ALL_LISTS)) n += InList(e, list) && e->Hilit;
  return n;
}

int CGDispView::ListCountSelected(int, int list, int) const {
  int n = 0;
  if (m_data)
    for (const GElement* e : m_data->Elements(CGDispData::ALL_LISTS)) n += InList(e, list) && e->Selected;
  return n;
}

int CGDispView::UnHilit(int, int list) {
  int n = 0;
  if (m_data)
    for (const GElement* e : m_data->Elements(CGDispData::ALL_LISTS))
      if (InList(e, list) && e->Hilit) {
        m_data->Find(e->Id)->Hilit = false;
        ++n;
      }
  return n;
}

void* CGDispView::UnSelect(int, int list) {
  void* last = nullptr;
  if (m_data)
    for (const GElement* e : m_data->Elements(CGDispData::ALL_LISTS))
      if (InList(e, list) && e->Selected) {
        m_data->Find(e->Id)->Selected = false;
        std::erase(m_pickOrder, e->Id);
        last = e->Params.AppID;
      }
  return last;
}

int CGDispView::SetListColor(int, int list, COLORREF colour) {
  m_listColors[list] = colour;
  return 1;
}

int CGDispView::ClearListColor(int, int list) { return m_listColors.erase(list) ? 1 : 0; }

int CGDispView::GetListColor(int list, COLORREF* colour) const {
  auto it = m_listColors.find(list);
  if (it == m_listColors.end()) return 0;
  if (colour) *colour = it->second;
  return 1;
}

int CGDispView::EnableSelection(int, int list, int, int, int, int) {
  m_selectable.insert(list);
  return 1;
}

int CGDispView::DisableSelection(int, int list) {
  if (list < 0 || list == CGDispData::ALL_LISTS) {
    const int had = m_selectable.empty() ? 0 : 1;
    m_selectable.clear();
    return had;
  }
  return m_selectable.erase(list) ? 1 : 0;
}

int CGDispView::ElemSelect(long id, int redraw) {
  GElement* e = Elem(id);
  if (!e) return 0;
  if (!e->Selected) m_pickOrder.push_back(id);
  e->Selected = true;
  if (redraw) Redraw(0);
  return 1;
}

int CGDispView::ElemUnSelect(long id, int redraw) {
  GElement* e = Elem(id);
  if (!e) return 0;
  e->Selected = false;
  std::erase(m_pickOrder, id);
  if (redraw) Redraw(0);
  return 1;
}

int CGDispView::ElemIsSelected(long id) const { const GElement* e = Elem(id); return e && e->Selected; }

int CGDispView::ElemHilit(long id, int, int) {
  GElement* e = Elem(id);
  if (!e) return 0;
  e->Hilit = true;
  return 1;
}

int CGDispView::ElemUnHilit(long id) {
  GElement* e = Elem(id);
  if (!e) return 0;
  e->Hilit = false;
  return 1;
}

int CGDispView::ElemHide(long id) {
  GElement* e = Elem(id);
  if (!e) return 0;
  e->Hidden = true;
  return 1;
}

int CGDispView::ElemShow(long id) {
  GElement* e = Elem(id);
  if (!e) return 0;
  e->Hidden = false;
  return 1;
}

int CGDispView::ElemIsHidden(long id) const { const GElement* e = Elem(id); return e && e->Hidden; }

int CGDispView::ElemTextIsHidden(long id, int slot) const {
  const GElement* e = Elem(id);
  return e && slot >= 0 && slot < 4 && e->TextHidden[slot];
}

int CGDispView::ElemHideText(long id, int slot) {
  GElement* e = Elem(id);
  if (!e || slot < 0 || slot >= 4) return 0;
  e->TextHidden[slot] = true;
  return 1;
}

int CGDispView::ElemShowText(long id, int slot) {
  GElement* e = Elem(id);
  if (!e || slot < 0 || slot >= 4) return 0;
  e->TextHidden[slot] = false;
  return 1;
}

int CGDispView::ElemSetText(long id, const CString& text) {
  GElement* e = Elem(id);
  if (!e) return 0;
  e->Text = text;
  return 1;
}

int CGDispView::SetElemColor(long id, COLORREF colour) {
  GElement* e = Elem(id);
  if (!e) return 0;
  e->Params.Color = colour;
  return 1;
}

int CGDispView::DisableSelectionTemp(int) {
  if (m_selectionSaved) return 0;
  m_savedSelectable = m_selectable;
  m_selectable.clear();
  m_selectionSaved = true;
  return 1;
}

int CGDispView::ReEnableSelection(int) {
  if (!m_selectionSaved) return 0;
  m_selectable = m_savedSelectable;
  m_savedSelectable.clear();
  m_selectionSaved = false;
  return 1;
}

int CGDispView::EnableOrderedSelection(int, int on) {
  m_ordered = on ? 1 : 0;
  return 1;
}

int CGDispView::ChangeSelectionOrder(int, int list) {
  auto it = std::find(m_selectionLists.begin(), m_selectionLists.end(), list);
  if (it == m_selectionLists.begin()) return 0;
  if (it != m_selectionLists.end()) m_selectionLists.erase(it);
  m_selectionLists.insert(m_selectionLists.begin(), list);
  return 1;
}

int CGDispView::ChangeSelectionLists(int, const int lists[4]) {
  if (!lists) return -1;
  m_selectionLists.clear();
  for (int i = 0; i < 4; ++i)
    if (lists[i] >= 0) m_selectionLists.push_back(lists[i]);
  return static_cast<int>(m_selectionLists.size());
}

long CGDispView::GetNextSelection(int, long after) const {
  if (!m_data) return 0;
  for (long id = m_data->GetNext(CGDispData::ALL_LISTS, after); id; id = m_data->GetNext(CGDispData::ALL_LISTS, id))
    if (m_data->Find(id)->Selected) return id;
  return 0;
}

long CGDispView::GetNextOrderedSelection(int, long after) const {
  auto it = m_pickOrder.begin();
  if (after) {
    it = std::find(m_pickOrder.begin(), m_pickOrder.end(), after);
    if (it == m_pickOrder.end()) return 0;
    ++it;
  }
  for (; it != m_pickOrder.end(); ++it)
    if (const GElement* e = Elem(*it); e && e->Selected) return *it;
  return 0;
}

int CGDispView::EnumSelected(int viewId, EnumCallBack cb, void* data) const {
  if (!cb) return 0;
  int n = 0;
  for (long id = GetNextSelection(viewId, 0); id; id = GetNextSelection(viewId, id)) {
    ++n;
    if (!cb(id, Elem(id)->Params.AppID, data)) break;
  }
  return n;
}

int CGDispView::EnumOrderedSelected(int viewId, EnumCallBack cb, void* data) const {
  if (!cb) return 0;
  int n = 0;
  for (long id = GetNextOrderedSelection(viewId, 0); id; id = GetNextOrderedSelection(viewId, id)) {
    ++n;
    if (!cb(id, Elem(id)->Params.AppID, data)) break;
  }
  return n;
}

int CGDispView::ElementSelectable(long id) const {
  const GElement* e = Elem(id);
  return e && !e->Hidden && m_selectable.count(e->Params.List) ? 1 : 0;
}

void CGDispView::Reset() {
  m_scale = 1.0;
  m_offset = CPoint3();
  m_viewRotation.SetIdentity();
  ++m_redraws;
}

int CGDispView::ScaleToFit(int list) {
  if (!m_data) return 0;
  const int viewId = m_data->GetViewID();
  bool any = false;
  CPoint3 lo, hi;
  for (const GElement* e : m_data->Elements(CGDispData::ALL_LISTS)) {
    if (e->Hidden || ListIsHidden(viewId, e->Params.List)) continue;
    if (list >= 0 && list != CGDispData::ALL_LISTS && e->Params.List != list) continue;
    for (const CPoint3& p : e->Points) {
      const CPoint3 v = m_viewRotation.go_trans(p);
      if (!any) lo = hi = v;
      lo = CPoint3(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
      hi = CPoint3(std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z));
      any = true;
    }
  }
  if (!any) return 0;
  m_offset = (lo + hi) * 0.5;
  const double w = hi.x - lo.x, h = hi.y - lo.y;
  // 90 % of the window, so that nothing touches its edge.
  double scale = 1.0;
  if (w > 0.0 || h > 0.0)
    scale = 0.9 * std::min(w > 0.0 ? m_width / w : INFINITY, h > 0.0 ? m_height / h : INFINITY);
  if (std::isfinite(scale) && scale > 0.0) m_scale = scale;
  m_fitNextRegen = 0;
  return 1;
}

int CGDispView::Animate(int list, const CPoint3& point) {
  if (!m_data || list < 0 || list >= m_data->GetListCount()) return 0;
  m_animated[list] = point;
  return 1;
}

const CPoint3* CGDispView::AnimatedPosition(int list) const {
  auto it = m_animated.find(list);
  return it == m_animated.end() ? nullptr : &it->second;
}

int CGDispView::RotateToView(int, const double in[3], double out[3]) const {
  if (!in || !out) return 0;
  m_viewRotation.go_trans(1, in, out, 0);
  return 1;
}

int CGDispView::RotateFromView(int, const double in[3], double out[3]) const {
  if (!in || !out) return 0;
  m_viewRotation.out_trans(1, in, out, 0);
  return 1;
}

void CGDispView::GetViews(G3VIEWSET& views) const {
  views.Scale = m_scale;
  views.Offset = m_offset;
  views.Rotation = m_viewRotation;
}

void CGDispView::SetViews(const G3VIEWSET& views) {
  m_scale = views.Scale;
  m_offset = views.Offset;
  m_viewRotation = views.Rotation;
}

void CGDispView::MoveWindow(int width, int height) {
  if (width > 0) m_width = width;
  if (height > 0) m_height = height;
}

POINT CGDispView::ModelToScreen(const CPoint3& p) const {
  const CPoint3 v = m_viewRotation.go_trans(p) - m_offset;
  const double x = m_width / 2.0 + v.x * m_scale;
  const double y = m_height / 2.0 - v.y * m_scale;
  auto clamp = [](double d) { return static_cast<LONG>(std::isfinite(d) ? std::clamp(d, -1e9, 1e9) : 0.0); };
  return POINT{clamp(std::lround(x)), clamp(std::lround(y))};
}
