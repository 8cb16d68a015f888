#pragma once
// The windows that show state of the part program and that UpdateUI refreshes: the
// live image view, the probe toolbox, the auto-feature sheet, the readouts and the
// summary tree. Later folders fill the entries; an empty entry is a window that is
// not there.
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

// Update flag bits of UpdateUI.
enum : int {
  UI_LIVE_VIEW_TOOLS = 0x1,
  UI_AUTO_FEATURE_DIALOG = 0x8,
  UI_PROBE_CHANGED = 0x10,
  UI_ILLUMINATION = 0x20,
  UI_READOUT_PANE = 0x80,
};

// What an update found changed since the previous one.
struct CUiChanges {
  bool Probe = false;
  bool ProbeNewlySet = false;  // no probe type was known before
  bool Mode = false;
  bool ExecuteMode = false;
  int ProbeType = 0;
  int PreviousProbeType = 0;  // before this update
  bool Any() const { return Probe || Mode || ExecuteMode; }
};

struct CUiRefreshServices {
  // Empty: nothing is done. Provided by: the live image and vision.
  void (*RefreshLiveViewTools)(CVTXpart_program* program) = nullptr;
  // Refreshes the probe toolbox's active page with update flags (4: when the toolbox
  // is visible).
  // Empty: nothing is done. Provided by: the probe toolbox.
  void (*RefreshProbeToolbox)(CVTXpart_program* program, int flags) = nullptr;
  // The open auto-feature sheet updates its page or rebuilds itself for a new probe.
  // Empty: nothing is done. Provided by: the auto features.
  void (*RefreshAutoFeatureSheet)(CVTXpart_program* program, int flags, const CUiChanges& changes) = nullptr;
  // Empty: nothing is done. Provided by: the live image and vision.
  void (*RefreshIllumination)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the moves and arm relay.
  void (*RefreshReadoutPane)(CVTXpart_program* program) = nullptr;
  // The main frame's tracker readouts bar, when it is shown.
  // Empty: nothing is done. Provided by: the portable arms.
  void (*RefreshTrackerReadouts)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the edit window.
  void (*MarkSummaryTreeForRefresh)(CVTXpart_program* program) = nullptr;
  // Repaints the execute list's readout window and sends the current arm's position
  // to the main frame.
  // Empty: nothing is done. Provided by: the moves and arm relay.
  void (*RepaintReadouts)(CVTXpart_program* program) = nullptr;
  // The edit window removes the lines of the last run it shows; false without any.
  // Empty: false. Provided by: the main frame.
  bool (*RemoveLastRunLines)(CVTXpart_program* program) = nullptr;
  // The edit window is being filled (no edit window: absent).
  // Empty: false. Provided by: the edit window.
  bool (*EditWindowLoading)(CVTXpart_program* program) = nullptr;
  // The main frame's toolbars show a program and its arm-1 machine interface; its
  // drop-down lists are emptied and refilled with the given entries.
  // Empty: nothing is done. Provided by: the main frame.
  void (*SetToolbarProgram)(CVTXpart_program* program, class CMachineInterfaceBase* machine) = nullptr;
  // Empty: nothing is done. Provided by: the main frame.
  void (*FillMainFrameLists)(CVTXpart_program* program, const struct CMainFrameLists& lists) = nullptr;
  // The external alignments are loaded again.
  // Empty: nothing is done. Provided by: the main frame.
  void (*LoadExternalAlignments)(CVTXpart_program* program) = nullptr;
};
CUiRefreshServices& UiRefreshServices();
