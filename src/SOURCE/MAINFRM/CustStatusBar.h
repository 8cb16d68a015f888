#pragma once
// The main frame's status bar: a message pane, a progress pane, the probe position
// (X Y Z, a rotary-table angle W and wrist angles A B C when the machine has them), the
// standard deviation and hit count of the feature being learned, the program's units and,
// while the edit window shows, its cursor position.
#include <vector>

#include "platform/afx/CString.h"
#include "platform/ui/CStatusBar.h"

// One pane of a layout: its style, width in pixels and the fixed word it shows (empty
// for value panes).
struct CStatusPane {
  UINT style = SBPS_NORMAL;
  int width = 0;
  CString word;
};

// What decides the panes.
struct CStatusLayoutInput {
  bool rotaryTable = false;  // W
  bool wrist = false;        // A and B
  bool thirdWristAxis = false;  // C
  bool editWindowVisible = false;
  bool large = false;
  bool polar = false;
  bool progressMode = false;
  int workingPlane = 0;     // the height-axis word of polar readouts
  double largeMultiplier = 2.0;
  int editPaneWidth = 0;    // measured width of the edit position text
};

// The panes, in order, for the configuration.
std::vector<CStatusPane> StatusPaneLayout(const CStatusLayoutInput& in);

// Indexes of the panes whose place does not depend on the configuration.
constexpr int kStatusMessagePane = 0;
constexpr int kStatusProgressPane = 1;
constexpr int kStatusXValuePane = 3;
constexpr int kStatusYValuePane = 5;
constexpr int kStatusZValuePane = 7;

class CCustStatusBar : public CStatusBar {
 public:
  // Rebuilds the panes from the layout and writes their fixed words; values already
  // shown are kept by position where the pane still exists.
  void ApplyLayout(const std::vector<CStatusPane>& panes);
  // Large size: the bar's font grows by the multiplier.
  void SetLargeFont(bool large, double multiplier);
};
