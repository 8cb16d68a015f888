#pragma once

// What a shown window is drawn with. The widget layer gives each window it shows a
// peer over its widget; the window's shown-window calls (enable, show, text, check,
// its controls by id) act through it. A window without a peer only receives messages
// and keeps that state for itself.

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CWnd;

class CWndPeer {
 public:
  virtual ~CWndPeer() = default;

  virtual void Enable(bool enable) = 0;
  virtual bool IsEnabled() const = 0;
  // nCmdShow: SW_HIDE or one of the showing codes.
  virtual void Show(int nCmdShow) = 0;
  virtual bool IsVisible() const = 0;
  virtual void SetText(const CString& text) = 0;
  virtual CString GetText() const = 0;
  virtual void SetFocus() = 0;
  virtual bool HasFocus() const = 0;
  // The check state of a button (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE); 0
  // and nothing done for any other window.
  virtual UINT GetCheck() const = 0;
  virtual void SetCheck(UINT check) = 0;
  // Screen pixels.
  virtual void GetRect(RECT* rect) const = 0;
  virtual void Move(int x, int y, int width, int height) = 0;

  // The control with the id among the window's widgets, as a child window (made the
  // first time it is asked for and kept until the window is destroyed); null when
  // there is none.
  virtual CWnd* FindControl(int nID) = 0;
  // Hands the control with the id over to pWnd (which has no window yet); FALSE when
  // there is no such control or it is already handed over to another object.
  virtual BOOL SubclassControl(int nID, CWnd* pWnd) = 0;
  // The window is being destroyed: its child windows are gone; release what the peer
  // made for them.
  virtual void WindowDestroyed() = 0;
};
