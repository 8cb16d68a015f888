#include "suite/PLOTKIT/CGDispView.h"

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
  e->Selected = true;
  if (redraw) Redraw(0);
  return 1;
}

int CGDispView::ElemUnSelect(long id, int redraw) {
  GElement* e = Elem(id);
  if (!e) return 0;
  e->Selected = false;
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
