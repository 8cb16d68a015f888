#pragma once
// A docking bar of a frame window, on QDockWidget: docked to one of the frame's four dock
// bars (by their ids) or floating in its own small frame, shown or hidden. Rectangles
// are in screen pixels.
#include <QPointer>
#include <QDockWidget>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class QMainWindow;

// The frame's dock bars.
constexpr int AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr int AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr int AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr int AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;

class CControlBar {
 public:
  CControlBar() = default;
  virtual ~CControlBar();
  CControlBar(const CControlBar&) = delete;
  CControlBar& operator=(const CControlBar&) = delete;

  // Makes the bar, docked at the top of `frame` (not owned; it owns the bar's window).
  virtual BOOL Create(QMainWindow* frame, const CString& title, UINT id);
  void SetWindowText(const CString& title);
  void DockTo(int dockBarId, const RECT* rect = nullptr);
  void Float(const RECT& rect);
  BOOL IsFloating() const;
  // 0 while floating.
  int GetDockBarId() const;
  void GetWindowRect(RECT* rect) const;
  void ShowBar(BOOL show);
  BOOL IsBarVisible() const;
  UINT GetDlgCtrlID() const { return m_id; }

  QMainWindow* Frame() const { return m_frame; }
  QDockWidget* Window() const { return m_bar; }

 private:
  QMainWindow* m_frame = nullptr;  // not owned
  QPointer<QDockWidget> m_bar;     // owned by the frame
  UINT m_id = 0;
};
