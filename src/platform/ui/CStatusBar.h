#pragma once
// A status bar of panes addressed by index, on QStatusBar. Each pane has a command id
// (its indicator), a style and a width in pixels; pane 0 takes the room the others
// leave (SBPS_STRETCH). A pane can show a progress control instead of its text.
#include <vector>

#include <QPointer>
#include <QStatusBar>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class QLabel;
class QProgressBar;

// Pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;
// The id of the frame's status bar and of the message pane.
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT ID_SEPARATOR = 0;

class CStatusBar {
 public:
  CStatusBar();
  virtual ~CStatusBar();
  CStatusBar(const CStatusBar&) = delete;
  CStatusBar& operator=(const CStatusBar&) = delete;

  // One pane per id, in order; replaces the panes there were.
  BOOL SetIndicators(const UINT* ids, int count);
  int GetCount() const { return static_cast<int>(m_panes.size()); }
  // -1 when no pane has the id.
  int CommandToIndex(UINT id) const;
  UINT GetItemID(int index) const;
  BOOL SetPaneText(int index, LPCTSTR text);
  CString GetPaneText(int index) const;
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  UINT GetPaneStyle(int index) const;
  void SetPaneStyle(int index, UINT style);

  // Shows a progress control of the range in the pane (hides its text); range 0 ends
  // it and brings the text back.
  void SetPaneProgress(int index, int position, int range);
  int GetPaneProgress(int index) const;

  void ShowBar(BOOL show);
  BOOL IsBarVisible() const;

  QStatusBar* Window() const { return m_bar; }

 private:
  struct Pane {
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    CString text;
    QLabel* label = nullptr;          // owned by the bar
    QProgressBar* progress = nullptr; // owned by the bar
  };
  void ApplyStyle(Pane& pane) const;

  QPointer<QStatusBar> m_bar;  // owned; a frame that shows it deletes it with itself
  std::vector<Pane> m_panes;
};
