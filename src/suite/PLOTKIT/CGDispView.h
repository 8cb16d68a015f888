#pragma once
// A graphics view onto display data: which lists it shows, its selection, highlight,
// mouse mode and view parameters. Lists are addressed with the display data's view id.
#include <map>
#include <set>

#include "suite/PLOTKIT/CGDispData.h"

class CGDispView {
 public:
  explicit CGDispView(CGDispData* data = nullptr) : m_data(data) {}
  void SetData(CGDispData* data) { m_data = data; }  // not owned
  CGDispData* GetData() const { return m_data; }

  int ListShow(int viewId, int list, int redraw);
  int ListHide(int viewId, int list, int redraw);
  int ListIsHidden(int viewId, int list) const;
  int ListCount() const { return m_data ? m_data->GetListCount() : 0; }
  void GraphicsListTurnOnCategory(int category) { m_categoryCalls.push_back(category); }
  const std::vector<int>& CategoryCalls() const { return m_categoryCalls; }

  int ListCountHilit(int viewId, int list, int option) const;
  int ListCountSelected(int viewId, int list, int option) const;
  int UnHilit(int viewId, int list);
  void* UnSelect(int viewId, int list);
  int SetListColor(int viewId, int list, COLORREF colour);
  int ClearListColor(int viewId, int list);
  int GetListColor(int list, COLORREF* colour) const;

  int EnableSelection(int viewId, int list, int k1, int k2, int k3, int k4);
  int DisableSelection(int viewId, int list);
  int SelectionIsEnabled(int viewId) const { return m_selectable.empty() ? 0 : 1; }
  int ListIsSelectable(int viewId, int list) const { return m_selectable.count(list) ? 1 : 0; }

  int ElemSelect(long id, int redraw);
  int ElemUnSelect(long id, int redraw);
  int ElemIsSelected(long id) const;
  int ElemHilit(long id, int a, int b);
  int ElemUnHilit(long id);
  int ElemHide(long id);
  int ElemShow(long id);
  int ElemIsHidden(long id) const;
  int ElemTextIsHidden(long id, int slot) const;
  int ElemHideText(long id, int slot);
  int ElemShowText(long id, int slot);
  int ElemSetText(long id, const CString& text);
  int SetElemColor(long id, COLORREF colour);

  // Mouse modes of the library: 0 probe, 1 select, 2 zoom, 3 rotate, 5 to 7 probe modes.
  int GetMouseMode() const { return m_mouseMode; }
  void SetMouseMode(int mode) { m_mouseMode = mode; }
  void SetRotation(int on) { m_rotation = on; }
  int GetRotation() const { return m_rotation; }
  void SetDimensionMode(int mode) { m_dimensionMode = mode; }
  int GetDimensionMode() const { return m_dimensionMode; }

  void Redraw(int option) { ++m_redraws; (void)option; }
  int RedrawCount() const { return m_redraws; }
  void SetScale(double s) { m_scale = s; }
  double GetScale() const { return m_scale; }
  void SetOffset(const CPoint3& o) { m_offset = o; }
  CPoint3 GetOffset() const { return m_offset; }
  COLORREF GetBackgroundColor() const { return m_background; }
  COLORREF GetVisionFOVColor() const { return m_fovColor; }
  void SetVisionFOVColor(COLORREF c) { m_fovColor = c; }

 private:
  GElement* Elem(long id) const { return m_data ? m_data->Find(id) : nullptr; }

  CGDispData* m_data;                     // not owned
  std::set<std::pair<int, int>> m_hidden;  // (view id, list)
  std::set<int> m_selectable;
  std::map<int, COLORREF> m_listColors;
  std::vector<int> m_categoryCalls;
  int m_mouseMode = 1;
  int m_rotation = 0;
  int m_dimensionMode = 0;
  int m_redraws = 0;
  double m_scale = 1.0;
  CPoint3 m_offset;
  COLORREF m_background = 0;
  COLORREF m_fovColor = 65280;
};
