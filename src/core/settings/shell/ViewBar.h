#pragma once
// A docking bar that hosts document views: it can be hidden, or maximised over the main
// frame's client area as a floating window, and returns to the dock bar and rectangle
// it had before. Its state goes to and from the bar-state file through Serialize.
#include "core/settings/ViewBarState.h"
#include "platform/ui/CControlBar.h"

class CArchive;

class CViewBar : public CControlBar {
 public:
  void ToggleMaximise(bool show, bool rectSaved = false);
  void ToggleHide();
  // After the state was read: puts the bar where the state says.
  void RestoreState(bool show);
  // Refreshes the saved rectangle before writing.
  void Serialize(CArchive& ar);

  bool IsHidden() const { return m_state.hidden != 0; }
  bool IsMaximised() const { return m_state.maximised != 0; }
  const CViewBarState& State() const { return m_state; }

 private:
  void RememberPlace();
  void ReturnToSavedPlace();

  CViewBarState m_state;
};
