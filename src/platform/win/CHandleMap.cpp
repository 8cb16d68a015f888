#include "platform/win/CHandleMap.h"

#include <map>
#include <mutex>

namespace {

struct Entry {
  CWnd* pWnd;
  HWND hWndParent;
};

std::mutex g_lock;
UINT_PTR g_lastHandle = 0x10000;   // handles are multiples of 4 above this

// Ordered by handle, which is the order of creation.
std::map<HWND, Entry>& Entries() {
  static std::map<HWND, Entry> entries;
  return entries;
}

}  // namespace

HWND CHandleMap::Add(CWnd* pWnd, HWND hWndParent) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_lastHandle += 4;
  auto hWnd = reinterpret_cast<HWND>(g_lastHandle);
  Entries()[hWnd] = Entry{pWnd, hWndParent};
  return hWnd;
}

void CHandleMap::Remove(HWND hWnd) {
  std::lock_guard<std::mutex> lock(g_lock);
  Entries().erase(hWnd);
}

void CHandleMap::Rebind(HWND hWnd, CWnd* pWnd) {
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = Entries().find(hWnd);
  if (it != Entries().end()) it->second.pWnd = pWnd;
}

CWnd* CHandleMap::Lookup(HWND hWnd) {
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = Entries().find(hWnd);
  return it == Entries().end() ? nullptr : it->second.pWnd;
}

bool CHandleMap::IsLive(HWND hWnd) { return Lookup(hWnd) != nullptr; }

HWND CHandleMap::GetParent(HWND hWnd) {
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = Entries().find(hWnd);
  return it == Entries().end() ? nullptr : it->second.hWndParent;
}

std::vector<HWND> CHandleMap::Children(HWND hWnd) {
  std::vector<HWND> children;
  if (hWnd == nullptr) return children;
  std::lock_guard<std::mutex> lock(g_lock);
  for (const auto& [h, e] : Entries())
    if (e.hWndParent == hWnd) children.push_back(h);
  return children;
}
