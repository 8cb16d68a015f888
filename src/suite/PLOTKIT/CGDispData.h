#pragma once
// Display data: the numbered display lists of one program and their elements.
#include <map>
#include <memory>
#include <vector>

#include "geometry/core/Transform.h"
#include "suite/PLOTKIT/GElement.h"
#include "suite/PLOTKIT/GFovSymbol.h"

class CGDispData {
 public:
  static constexpr int ALL_LISTS = 129;
  using TextCallBack = int (*)(void* appId, int kind);

  CGDispData(int listCount, const wchar_t* name);

  int GetListCount() const { return static_cast<int>(m_lists.size()); }
  const CString& GetName() const { return m_name; }
  int GetViewID() const { return m_viewId; }
  void SetTextCallBack(TextCallBack cb) { m_textCallBack = cb; }
  TextCallBack GetTextCallBack() const { return m_textCallBack; }

  // Element creation; each returns the new element id (0 when the list is unknown).
  long AddPoint(const GDrawParams& p, const CPoint3& point, double size);
  long AddLine(const GDrawParams& p, const CPoint3& start, const CPoint3& end);
  long AddPolyline(const GDrawParams& p, const CPoint3* points, int count);
  long AddText(const GDrawParams& p, const CPoint3& point, const CString& text);
  // A point set: its points, a caption and a callback that gives each point's text.
  long AddPointset(const GDrawParams& p, const CPoint3* points, int count, GPointsetCallBack callback,
                   const CString& text, void* data);
  // A cloud of `count` points, each with its normal and colour.
  long AddPointCloud(const GDrawParams& p, const CPoint3* points, const CPoint3* normals, const COLORREF* colours,
                     int count);
  // An SPC chart (not owned) placed at `position` with a leader to `leader`.
  long AddLHSPCControl(const GDrawParams& p, const void* chart, const CPoint3& position, const CPoint3& leader);
  // A picture (not owned) at `position` with leaders to each of `leaders`.
  long AddBitmapWithLeaders(const GDrawParams& p, const void* picture, const CPoint3& position,
                            const CPoint3* leaders, int leaderCount, int large);

  // Clears one list or all (ALL_LISTS); returns whether anything was removed.
  int ListClear(int list);
  int IsEmpty(int list) const;
  int ElemDelete(long id);
  long FindElemWithAppID(int list, void* appId) const;
  // Every element of `oldId` gets `newId`; the number of elements changed.
  int ReplaceAppID(void* oldId, void* newId);
  int SetElemAppData(long id, void* data);
  // The element's owner becomes `appId`; 0 when there is no such element.
  int SetElemAppID(long id, void* appId);
  void* GetElemAppID(long id) const;
  void* GetElemAppData(long id) const;
  int DelElemsWithAppID(void* appId);
  int DelElemsWithAppData(void* appData);
  // The element after `id` in creation order (0: the first); 0 at the end.
  long GetNext(int list, long id) const;

  GElement* Find(long id);
  const GElement* Find(long id) const;
  std::vector<const GElement*> Elements(int list) const;

  int FreezeDrawMode() { return ++m_frozen; }
  int UnfreezeDrawMode() { return m_frozen > 0 ? --m_frozen : 0; }
  int SetDrawMode(int mode) { const int old = m_drawMode; m_drawMode = mode; return old; }
  int GetDrawMode() const { return m_drawMode; }
  int GetUnits() const { return m_units; }
  void SetUnits(int units) { m_units = units; }

  // List set-up: kind 0 ordinary, 1 probe list, 2 probe list following a master.
  void SetListKind(int list, int kind, int master = -1);
  int GetListKind(int list) const;
  void EnableSnap(int list, int on);
  int IsSnapEnabled(int list) const;
  void SetTextLast(int list, int checkMarked);
  void AddCollisionList(int list) { m_collisionLists.push_back(list); }
  const std::vector<int>& GetCollisionLists() const { return m_collisionLists; }
  void SetListProbeCollection(int list, long collection);

  // Field-of-view symbols by id; a new symbol replaces one of the same id.
  void AddFOVSymbol(const GFovSymbol& symbol);
  int RemoveFOVSymbol(int id);
  void ShowFOVSymbol(int show, int id);
  const GFovSymbol* FindFOVSymbol(int id) const;
  int IsFOVSymbolShown(int id) const;
  long GetListProbeCollection(int list) const;
  // Transform of a list's elements (probe drawings that move with the head).
  void SetListTransform(int list, const CTransform& t);
  const CTransform* GetListTransform(int list) const;
  void ResetCollectionLevels() { ++m_levelResets; }
  int CollectionLevelResets() const { return m_levelResets; }

  // Collision detection: `mode` 6 tests the probe lists against `list` (129: all).
  int CollDetectEnable(int mode, int list);
  int CollDetectDisable(int list);
  int IsCollDetectEnabled() const { return m_collisionMode; }
  const std::vector<int>& CollDetectLists() const { return m_collisionTestLists; }

 private:
  struct ListInfo {
    int Kind = 0;
    int Master = -1;
    int Snap = 0;
    int TextLast = 0;
    int CheckMarked = 0;
    long Collection = 0;
    CTransform Transform;
    bool HasTransform = false;
  };
  bool ValidList(int list) const { return list >= 0 && list < static_cast<int>(m_lists.size()); }
  long Add(const GDrawParams& p, std::unique_ptr<GElement> e);

  CString m_name;
  int m_viewId;
  std::vector<ListInfo> m_lists;
  std::map<long, std::unique_ptr<GElement>> m_elements;  // owned, by id (creation order)
  long m_nextId = 1;
  TextCallBack m_textCallBack = nullptr;
  int m_frozen = 0;
  int m_drawMode = 0;
  int m_units = 0;  // 0 inch, 1 millimetre
  std::vector<int> m_collisionLists;
  std::map<int, std::pair<GFovSymbol, bool>> m_fovSymbols;  // by id: record, shown
  int m_levelResets = 0;
  int m_collisionMode = 0;
  std::vector<int> m_collisionTestLists;
};
