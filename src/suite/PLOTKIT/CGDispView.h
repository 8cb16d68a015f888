#pragma once
// A graphics view onto display data: which lists it shows, its selection, highlight,
// mouse mode and view parameters. Lists are addressed with the display data's view id.
#include <map>
#include <set>

#include "geometry/core/Transform.h"
#include "platform/gdi/Gdi.h"
#include "suite/PLOTKIT/CGDispData.h"

// The saved view parameters of a view (scale, offset and orientation).
struct G3VIEWSET {
  double Scale = 1.0;
  CPoint3 Offset;
  CTransform Rotation;
};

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

  // Selection kept aside (and put back) while something else picks in the view.
  int DisableSelectionTemp(int viewId);
  int ReEnableSelection(int viewId);
  // Ordered selection remembers the order in which elements were picked.
  int EnableOrderedSelection(int viewId, int on);
  int OrderedSelectionIsEnabled(int viewId) const { return m_ordered; }
  // Puts a selectable list first; whether the order changed.
  int ChangeSelectionOrder(int viewId, int list);
  // The lists that can be picked (negative entries are unused); the number set.
  int ChangeSelectionLists(int viewId, const int lists[4]);
  const std::vector<int>& SelectionOrder() const { return m_selectionLists; }
  // The selected element after `after` (0: the first), by id or in the order picked; 0 at the end.
  long GetNextSelection(int viewId, long after) const;
  long GetNextOrderedSelection(int viewId, long after) const;
  // Calls `cb` for each selected element until it answers 0; the number of calls.
  using EnumCallBack = int (*)(long id, void* appId, void* data);
  int EnumSelected(int viewId, EnumCallBack cb, void* data) const;
  int EnumOrderedSelected(int viewId, EnumCallBack cb, void* data) const;
  // The element lies in a selectable list and is shown.
  int ElementSelectable(long id) const;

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
  void UpdateDisplay() { ++m_updates; }
  int UpdateCount() const { return m_updates; }
  void RedrawAxes() { ++m_axesRedraws; }
  int AxesRedrawCount() const { return m_axesRedraws; }
  void RedrawElements() { ++m_elementRedraws; }
  int ElementRedrawCount() const { return m_elementRedraws; }
  // Back to the start-up view: scale 1, no offset, looking down -Z.
  void Reset();
  // The view fits everything shown at the next regeneration (option kept).
  void ScaleToFitNextRegen(int option) { m_fitNextRegen = option ? option : 1; }
  int GetScaleToFitNextRegen() const { return m_fitNextRegen; }
  // Scale and offset that show the elements of `list` (-1: all shown lists) in the window.
  int ScaleToFit(int list);
  // Moves a probe list's drawing to `point` (model coordinates).
  int Animate(int list, const CPoint3& point);
  const CPoint3* AnimatedPosition(int list) const;
  int GetPrintOption() const { return m_printOption; }
  void SetPrintOption(int option) { m_printOption = option; }
  void SetAutoPosition(int on) { m_autoPosition = on; }
  int GetAutoPosition() const { return m_autoPosition; }
  // Orientation of the view: maps view coordinates (x right, y up, z towards the eye)
  // into model coordinates.
  void SetRotation(const CTransform& r) { m_viewRotation = r; }
  const CTransform& GetViewRotation() const { return m_viewRotation; }
  // A direction in model coordinates as screen x, y and depth, and back.
  int RotateToView(int viewId, const double in[3], double out[3]) const;
  int RotateFromView(int viewId, const double in[3], double out[3]) const;
  void SetQuickFixTransform(const CTransform& t) { m_quickFix = t; }
  const CTransform& GetQuickFixTransform() const { return m_quickFix; }
  void GetViews(G3VIEWSET& views) const;
  void SetViews(const G3VIEWSET& views);

  // Window size in pixels (the drawing is centred in it).
  void MoveWindow(int width, int height);
  int GetWindowWidth() const { return m_width; }
  int GetWindowHeight() const { return m_height; }
  // Model units to pixels: a model point as window pixels.
  POINT ModelToScreen(const CPoint3& p) const;
  // Width of pictures put on the clipboard; 0 for the window's own width.
  void SetScreenCaptureWidth(int width) { m_captureWidth = width > 0 ? width : 0; }
  int GetScreenCaptureWidth() const { return m_captureWidth; }
  // The view drawn into a new bitmap `width` pixels wide (the window's height scaled
  // alike); the caller deletes it. Null for a non-positive width.
  HBITMAP DrawToBitmap(int width) const;
  // Puts a bitmap of the view (capture width) on the clipboard; `bitmap` 0 puts
  // nothing. Whether the clipboard took it.
  int OutputToClipBoard(int bitmap, int option);

  // The CAD model is drawn shaded in this view (the simulated camera needs it).
  void SetCadRendering(int on) { m_cadRendering = on; }
  int HasCadRendering() const { return m_cadRendering; }
  void SetMaterialColor(COLORREF c) { m_materialColor = c; }
  COLORREF GetMaterialColor() const { return m_materialColor; }
  void SetColorCamera(int on) { m_colorCamera = on; }
  int IsColorCamera() const { return m_colorCamera; }
  // The model as the simulated camera at `position` sees it, looking along the camera
  // axis turned by the angles a1, a2, a3 (degrees, about X, Y, Z), with a field of
  // field1 x field2 model units, `width` x `height` pixels, lit at `level` (0 to 255)
  // in `colour`. The caller deletes the bitmap; null for a bad size or field.
  HBITMAP CadCameraGetBitMap(const CPoint3& position, double a1, double a2, double a3, double field1,
                             double field2, int width, int height, int level, COLORREF colour) const;

  void SetScale(double s) { m_scale = s; }
  double GetScale() const { return m_scale; }
  void SetOffset(const CPoint3& o) { m_offset = o; }
  CPoint3 GetOffset() const { return m_offset; }
  COLORREF GetBackgroundColor() const { return m_background; }
  // The colours of the view: screen, second screen colour and gradient kind (0 plain,
  // else top to bottom from the first to the second), mouse-over highlight, selection
  // highlight, text, 3-D grid and camera field of view.
  void SetDefaultColors(COLORREF screen, COLORREF screen2, int gradient, COLORREF mouseOver, COLORREF highlight,
                        COLORREF text, COLORREF grid, COLORREF fov);
  COLORREF GetScreenColor2() const { return m_screen2; }
  int GetGradient() const { return m_gradient; }
  COLORREF GetMouseOverColor() const { return m_mouseOverColor; }
  COLORREF GetHighlightColor() const { return m_highlightColor; }
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF GetGridColor() const { return m_gridColor; }
  void SetDefaultCursor(int kind) { m_cursorKind = kind; }
  int GetDefaultCursor() const { return m_cursorKind; }
  void SetDefaultProbeColor(int kind) { m_probeColorKind = kind; }
  int GetDefaultProbeColor() const { return m_probeColorKind; }
  // The labels' font: face, logical height (negative: character height in pixels) and weight.
  void SetFont(const CString& name, int height, int weight) {
    m_fontName = name;
    m_fontHeight = height;
    m_fontWeight = weight;
  }
  const CString& GetFontName() const { return m_fontName; }
  int GetFontHeight() const { return m_fontHeight; }
  int GetFontWeight() const { return m_fontWeight; }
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
  COLORREF m_screen2 = 0xFFFFFF;
  int m_gradient = 0;
  COLORREF m_mouseOverColor = 0xFFFF;
  COLORREF m_highlightColor = 0xFF;
  COLORREF m_textColor = 0;
  COLORREF m_gridColor = 0xFFFFFF;
  int m_cursorKind = 3;
  int m_probeColorKind = 1;
  CString m_fontName;
  int m_fontHeight = 0;
  int m_fontWeight = 400;
  COLORREF m_fovColor = 65280;
  std::set<int> m_savedSelectable;
  bool m_selectionSaved = false;
  int m_ordered = 0;
  std::vector<long> m_pickOrder;  // selected elements in the order picked
  std::vector<int> m_selectionLists;
  int m_updates = 0;
  int m_axesRedraws = 0;
  int m_elementRedraws = 0;
  int m_fitNextRegen = 0;
  std::map<int, CPoint3> m_animated;
  int m_printOption = 0;
  int m_autoPosition = 0;
  CTransform m_viewRotation;
  CTransform m_quickFix;
  int m_width = 640;
  int m_height = 480;
  int m_captureWidth = 0;
  int m_cadRendering = 0;
  COLORREF m_materialColor = 0xC0C0C0;
  int m_colorCamera = 0;
};
