#pragma once
// The toolbar of saved window layouts: up to 20 layouts, each a button, kept with
// their names and button order in "layouttoolbar.dat" of the user's folder; the
// layouts themselves are the files "layout<n>.dat" there, written by the main frame.
// This is the bar's state; the window that draws the buttons is its view.
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

// The toolbar window's side.
class CLayoutToolbarView {
 public:
  virtual ~CLayoutToolbarView() = default;
  // A layout button at `position` for slot `slot` with its tooltip.
  virtual void InsertButton(int position, int slot, const CString& tooltip) = 0;
  virtual void Relayout() = 0;
};

class CLayoutToolbar {
 public:
  static constexpr int kSlots = 20;
  static constexpr int kFixedPositions = 3;

  explicit CLayoutToolbar(const CString& userFolder);

  // Reads the layout list; layouts whose files are missing are dropped.
  void LoadList();
  // Writes version 4 of the list; false when the file cannot be written.
  bool StoreList() const;
  // A layout the main frame has just written to slot `slot` (0-19).
  void AddLayout(int slot, const CString& name);
  // Toolbar customisation: deleting the button at `position` (layout number `layout`).
  // Fixed buttons may not be deleted (false).
  bool QueryDelete(int position, int layout);
  // Completes a queried deletion: frees the slot, deletes the layout file, stores the list.
  void OnToolbarChange();
  // 1 when the name is empty or no slot has it (ignoring case).
  int IsNameFree(const CString& name) const;
  // The first free slot, -1 when all 20 are used.
  int FreeSlot() const;
  CString LayoutFile(int layout) const;

  // Values of older lists applied with a layout.
  struct Extras {
    int command = -1;
    DWORD editView = 0xFFFFFFFF;
    int display = -1;
  };
  const Extras& ExtrasOf(int layout) const { return m_extras[static_cast<size_t>(layout - 1)]; }

  void SetView(CLayoutToolbarView* view) { m_view = view; }

  int m_used[kSlots] = {};
  CString m_names[kSlots];
  std::vector<int> m_order;  // layout numbers 1-20 in button order
  int m_insertPosition = 4;
  int m_pendingDeletion = -1;
  int m_pendingLayout = 0;

 private:
  void AddButton(int slot, const CString& tooltip);

  CString m_folder;
  Extras m_extras[kSlots];
  CLayoutToolbarView* m_view = nullptr;  // not owned
};
