#include "suite/PLOTKIT/CGDispData.h"

#include <algorithm>

namespace {
int g_nextViewId = 1;
}

CGDispData::CGDispData(int listCount, const wchar_t* name)
    : m_name(name ? name : L""), m_viewId(g_nextViewId++), m_lists(listCount > 0 ? listCount : 0) {}

long CGDispData::Add(const GDrawParams& p, std::unique_ptr<GElement> e) {
  if (!ValidList(p.List)) return 0;
  e->Id = m_nextId++;
  e->Params = p;
  e->Hilit = (p.Flags & 1) != 0;
  const long id = e->Id;
  m_elements.emplace(id, std::move(e));
  return id;
}

long CGDispData::AddPoint(const GDrawParams& p, const CPoint3& point, double size) {
  auto e = std::make_unique<GElement>();
  e->Points.push_back(point);
  e->Size = size;
  return Add(p, std::move(e));
}

long CGDispData::AddLine(const GDrawParams& p, const CPoint3& start, const CPoint3& end) {
  auto e = std::make_unique<GElement>();
  e->Points = {start, end};
  return Add(p, std::move(e));
}

long CGDispData::AddPolyline(const GDrawParams& p, const CPoint3* points, int count) {
  if (!points || count <= 0) return 0;
  auto e = std::make_unique<GElement>();
  e->Points.assign(points, points + count);
  return Add(p, std::move(e));
}

long CGDispData::AddText(const GDrawParams& p, const CPoint3& point, const CString& text) {
  auto e = std::make_unique<GElement>();
  e->Points.push_back(point);
  e->Text = text;
  return Add(p, std::move(e));
}

int CGDispData::ListClear(int list) {
  int removed = 0;
  for (auto it = m_elements.begin(); it != m_elements.end();) {
    if (list == ALL_LISTS || it->second->Params.List == list) {
      it = m_elements.erase(it);
      removed = 1;
    } else {
      ++it;
    }
  }
  return removed;
}

int CGDispData::IsEmpty(int list) const {
  for (const auto& [id, e] : m_elements)
    if (list == ALL_LISTS || e->Params.List == list) return 0;
  return 1;
}

int CGDispData::ElemDelete(long id) { return m_elements.erase(id) ? 1 : 0; }

long CGDispData::FindElemWithAppID(int list, void* appId) const {
  for (const auto& [id, e] : m_elements)
    if ((list < 0 || list == ALL_LISTS || e->Params.List == list) && e->Params.AppID == appId) return id;
  return 0;
}

int CGDispData::DelElemsWithAppID(void* appId) {
  return static_cast<int>(std::erase_if(m_elements, [appId](const auto& kv) { return kv.second->Params.AppID == appId; }));
}

int CGDispData::DelElemsWithAppData(void* appData) {
  return static_cast<int>(std::erase_if(m_elements, [appData](const auto& kv) { return kv.second->AppData == appData; }));
}

long CGDispData::GetNext(int list, long id) const {
  for (auto it = m_elements.upper_bound(id); it != m_elements.end(); ++it)
    if (list < 0 || list == ALL_LISTS || it->second->Params.List == list) return it->first;
  return 0;
}

GElement* CGDispData::Find(long id) {
  auto it = m_elements.find(id);
  return it == m_elements.end() ? nullptr : it->second.get();
}

const GElement* CGDispData::Find(long id) const {
  auto it = m_elements.find(id);
  return it == m_elements.end() ? nullptr : it->second.get();
}

std::vector<const GElement*> CGDispData::Elements(int list) const {
  std::vector<const GElement*> out;
  for (const auto& [id, e] : m_elements)
    if (list == ALL_LISTS || e->Params.List == list) out.push_back(e.get());
  return out;
}

void CGDispData::SetListKind(int list, int kind, int master) {
  if (!ValidList(list)) return;
  m_lists[list].Kind = kind;
  m_lists[list].Master = master;
}

int CGDispData::GetListKind(int list) const { return ValidList(list) ? m_lists[list].Kind : -1; }

void CGDispData::EnableSnap(int list, int on) {
  if (ValidList(list)) m_lists[list].Snap = on;
}

int CGDispData::IsSnapEnabled(int list) const { return ValidList(list) ? m_lists[list].Snap : 0; }

void CGDispData::SetTextLast(int list, int checkMarked) {
  if (!ValidList(list)) return;
  m_lists[list].TextLast = 1;
  m_lists[list].CheckMarked = checkMarked;
}

void CGDispData::SetListProbeCollection(int list, long collection) {
  if (ValidList(list)) m_lists[list].Collection = collection;
}

long CGDispData::GetListProbeCollection(int list) const { return ValidList(list) ? m_lists[list].Collection : 0; }

void CGDispData::AddFOVSymbol(const GFovSymbol& symbol) { m_fovSymbols[symbol.Id] = {symbol, true}; }

int CGDispData::RemoveFOVSymbol(int id) { return m_fovSymbols.erase(id) ? 1 : 0; }

void CGDispData::ShowFOVSymbol(int show, int id) {
  auto it = m_fovSymbols.find(id);
  if (it != m_fovSymbols.end()) it->second.second = show != 0;
}

const GFovSymbol* CGDispData::FindFOVSymbol(int id) const {
  auto it = m_fovSymbols.find(id);
  return it == m_fovSymbols.end() ? nullptr : &it->second.first;
}

int CGDispData::IsFOVSymbolShown(int id) const {
  auto it = m_fovSymbols.find(id);
  return it != m_fovSymbols.end() && it->second.second;
}

long CGDispData::AddPointset(const GDrawParams& p, const CPoint3* points, int count, GPointsetCallBack callback,
                             const CString& text, void* data) {
  if (!points || count <= 0) return 0;
  auto e = std::make_unique<GElement>();
  e->Points.assign(points, points + count);
  e->Callback = callback;
  e->Text = text;
  e->AppData = data;
  return Add(p, std::move(e));
}

long CGDispData::AddPointCloud(const GDrawParams& p, const CPoint3* points, const CPoint3* normals,
                               const COLORREF* colours, int count) {
  if (!points || !normals || !colours || count <= 0) return 0;
  auto e = std::make_unique<GElement>();
  e->Points.assign(points, points + count);
  e->Normals.assign(normals, normals + count);
  e->Colors.assign(colours, colours + count);
  return Add(p, std::move(e));
}

long CGDispData::AddLHSPCControl(const GDrawParams& p, const void* chart, const CPoint3& position,
                                 const CPoint3& leader) {
  if (!chart) return 0;
  auto e = std::make_unique<GElement>();
  e->Points = {position, leader};
  e->Object = chart;
  return Add(p, std::move(e));
}

long CGDispData::AddBitmapWithLeaders(const GDrawParams& p, const void* picture, const CPoint3& position,
                                      const CPoint3* leaders, int leaderCount, int large) {
  if (!picture || leaderCount < 0 || (leaderCount > 0 && !leaders)) return 0;
  auto e = std::make_unique<GElement>();
  e->Points.push_back(position);
  if (leaderCount > 0) e->Points.insert(e->Points.end(), leaders, leaders + leaderCount);
  e->Object = picture;
  e->Large = large;
  return Add(p, std::move(e));
}

int CGDispData::ReplaceAppID(void* oldId, void* newId) {
  int n = 0;
  for (auto& [id, e] : m_elements)
    if (e->Params.AppID == oldId) {
      e->Params.AppID = newId;
      ++n;
    }
  return n;
}

int CGDispData::SetElemAppID(long id, void* appId) {
  auto it = m_elements.find(id);
  if (it == m_elements.end()) return 0;
  it->second->Params.AppID = appId;
  return 1;
}

int CGDispData::SetElemAppData(long id, void* data) {
  GElement* e = Find(id);
  if (!e) return 0;
  e->AppData = data;
  return 1;
}

void* CGDispData::GetElemAppID(long id) const {
  const GElement* e = Find(id);
  return e ? e->Params.AppID : nullptr;
}

void* CGDispData::GetElemAppData(long id) const {
  const GElement* e = Find(id);
  return e ? e->AppData : nullptr;
}

void CGDispData::SetListTransform(int list, const CTransform& t) {
  if (!ValidList(list)) return;
  m_lists[list].Transform = t;
  m_lists[list].HasTransform = true;
}

const CTransform* CGDispData::GetListTransform(int list) const {
  return ValidList(list) && m_lists[list].HasTransform ? &m_lists[list].Transform : nullptr;
}

int CGDispData::CollDetectEnable(int mode, int list) {
  if (list != ALL_LISTS && !ValidList(list)) return 0;
  m_collisionMode = mode;
  if (std::find(m_collisionTestLists.begin(), m_collisionTestLists.end(), list) == m_collisionTestLists.end())
    m_collisionTestLists.push_back(list);
  return 1;
}

int CGDispData::CollDetectDisable(int list) {
  if (!m_collisionMode) return 0;
  if (list == ALL_LISTS) {
    m_collisionMode = 0;
    m_collisionTestLists.clear();
  } else {
    std::erase(m_collisionTestLists, list);
  }
  return 1;
}
