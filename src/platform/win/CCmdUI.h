#pragma once

// The state a command handler's update function gives to the user-interface items
// that issue one command id (menu item, toolbar button, status pane). This base
// records what it is told; an item kind derives from it and applies the state to its
// control as well.

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CCmdTarget;

class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);   // 0 clear, 1 checked, 2 indeterminate
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCTSTR lpszText);

  // Asks the route to offer the update to the next target as well.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Offers the update to pTarget (and the targets it routes to). When no update
  // handler called Enable and bDisableIfNoHndler is set, the item is enabled exactly
  // when some target has a handler for the command itself. TRUE when an update
  // handler took the update.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;       // index of the item within its menu or bar
  UINT m_nIndexMax = 0;

  BOOL m_bEnableChanged = FALSE;    // Enable was called during this update
  BOOL m_bContinueRouting = FALSE;

  // The recorded state.
  BOOL m_bEnabled = TRUE;
  int m_nCheck = 0;
  BOOL m_bTextSet = FALSE;
  CString m_strText;
};
