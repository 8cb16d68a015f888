#pragma once
// The child frame windows that belong to one part program: hidden when the operator
// switches to another program, shown again (with the active and maximized window
// restored) when the program is entered.
#include <map>

class CVTXpart_program;

// A child frame as the list drives it (the window folder implements it).
class CChildFrameWindow {
 public:
  virtual ~CChildFrameWindow() = default;
  virtual bool IsVisible() = 0;
  virtual void Show(bool visible) = 0;
  virtual void Activate() = 0;
  virtual void Maximize() = 0;
  virtual void Restore() = 0;
};

// The main frame's active child and whether it is maximized.
struct CChildFrameHost {
  // Empty: null. Provided by: the main frame.
  CChildFrameWindow* (*ActiveChild)(bool* maximized) = nullptr;
};
CChildFrameHost& ChildFrameHost();

class CWindowItem {
 public:
  explicit CWindowItem(CChildFrameWindow* w, int visible) : m_window(w), m_visible(visible) {}
  virtual ~CWindowItem() = default;
  CChildFrameWindow* GetWindow() const { return m_window; }
  int GetVisible() const { return m_visible; }
  void SetVisible(int v) { m_visible = v; }
  int GetActive() const { return m_active; }
  void SetActive(int v) { m_active = v; }
  int GetMaximized() const { return m_maximized; }
  void SetMaximized(int v) { m_maximized = v; }

 private:
  CChildFrameWindow* m_window;  // not owned
  int m_visible;
  int m_active = 0;
  int m_maximized = 0;
};

class CAssociatedWindowList {
 public:
  explicit CAssociatedWindowList(CVTXpart_program* owner) : m_owner(owner) {}
  virtual ~CAssociatedWindowList();
  CAssociatedWindowList(const CAssociatedWindowList&) = delete;
  CAssociatedWindowList& operator=(const CAssociatedWindowList&) = delete;

  // 0 when the window is listed already.
  int Add(CChildFrameWindow* window, int visible = 1);
  // 0 when it is not listed.
  int Remove(CChildFrameWindow* window);
  CChildFrameWindow* First() const;
  // Null after the last window and for a window that is not listed.
  CChildFrameWindow* Next(CChildFrameWindow* window) const;
  // keepShown 0 when the program is left; 1 records the states only.
  void HideAll(int keepShown);
  void ShowAll();
  const CWindowItem* Item(CChildFrameWindow* window) const;

 private:
  std::map<CChildFrameWindow*, CWindowItem*> m_items;  // owns the items; ordered by address
  CVTXpart_program* m_owner;                            // not owned
  int m_recordState = 1;
};
