#pragma once

// The live windows by handle. A handle is a number that is never handed out twice in
// a run, so a handle kept after its window was destroyed can never reach a newer
// window: it simply stops being found. Lookups are safe from any thread; the window
// objects found may only be used on the GUI thread.

#include <vector>

#include "platform/afx/WinTypes.h"

class CWnd;

class CHandleMap {
 public:
  // A new handle for pWnd (not owned), a child of hWndParent (null for none).
  static HWND Add(CWnd* pWnd, HWND hWndParent);
  static void Remove(HWND hWnd);
  // The live handle hWnd now belongs to pWnd (a control taken over by another object).
  static void Rebind(HWND hWnd, CWnd* pWnd);

  // The window of a live handle, else null.
  static CWnd* Lookup(HWND hWnd);
  static bool IsLive(HWND hWnd);
  static HWND GetParent(HWND hWnd);

  // The live direct children of hWnd, in the order they were created.
  static std::vector<HWND> Children(HWND hWnd);
};
