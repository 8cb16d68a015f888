#include "core/settings/AssociatedWindowList.h"

CChildFrameHost& ChildFrameHost() {
  static CChildFrameHost host;
  return host;
}

CAssociatedWindowList::~CAssociatedWindowList() {
  for (auto& [w, item] : m_items) delete item;
}

int CAssociatedWindowList::Add(CChildFrameWindow* window, int visible) {
  if (!window || m_items.count(window)) return 0;
  m_items[window] = new CWindowItem(window, visible);
  return 1;
}

int CAssociatedWindowList::Remove(CChildFrameWindow* window) {
  auto it = m_items.find(window);
  if (it == m_items.end()) return 0;
  delete it->second;
  m_items.erase(it);
  return 1;
}

CChildFrameWindow* CAssociatedWindowList::First() const { return m_items.empty() ? nullptr : m_items.begin()->first; }

CChildFrameWindow* CAssociatedWindowList::Next(CChildFrameWindow* window) const {
  auto it = m_items.find(window);
  if (it == m_items.end() || ++it == m_items.end()) return nullptr;
  return it->first;
}

const CWindowItem* CAssociatedWindowList::Item(CChildFrameWindow* window) const {
  auto it = m_items.find(window);
  return it == m_items.end() ? nullptr : it->second;
}

void CAssociatedWindowList::HideAll(int keepShown) {
  bool maximized = false;
  CChildFrameWindow* active = ChildFrameHost().ActiveChild ? ChildFrameHost().ActiveChild(&maximized) : nullptr;
  const bool record = m_recordState != 0;
  for (auto& [window, item] : m_items) {
    if (window == active) {
      if (record) item->SetActive(1);
      if (maximized) {
        if (!keepShown) window->Restore();
        if (record) item->SetMaximized(1);
      } else if (record) {
        item->SetMaximized(0);
      }
    } else if (record) {
      item->SetActive(0);
      if (item->GetVisible()) {
        window->Activate();
        bool max = false;
        if (ChildFrameHost().ActiveChild) ChildFrameHost().ActiveChild(&max);
        item->SetMaximized(max ? 1 : 0);
        if (active) active->Activate();
      }
    }
    if (record) item->SetVisible(window->IsVisible() ? 1 : 0);
    if (!keepShown) window->Show(false);
  }
  m_recordState = keepShown ? 0 : 1;
}

void CAssociatedWindowList::ShowAll() {
  CWindowItem* chosen = nullptr;
  for (auto& [window, item] : m_items) {
    window->Show(item->GetVisible() == 1);
    if (item->GetActive() == 1) chosen = item;
  }
  if (!chosen && !m_items.empty()) chosen = m_items.begin()->second;
  if (!chosen) return;
  chosen->GetWindow()->Activate();
  if (chosen->GetMaximized()) chosen->GetWindow()->Maximize();
}
