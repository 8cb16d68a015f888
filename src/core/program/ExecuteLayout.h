#pragma once
// What the start and end of an execution in the editor use of the main frame, the
// edit window, the report windows and the probe toolbox. Later folders fill the
// entries; an empty entry is a window that is not there.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;
class CVTXcommand;

// LayoutOptions bit: keep the current window layout during execution.
constexpr DWORD KEEP_LAYOUT_DURING_EXECUTION = 0x2000;

struct CExecuteLayoutServices {
  // The report windows: execution starts (dialogExecution: keep their pages), and
  // the report is finished at the end.
  // Empty: nothing is done. Provided by: the reports.
  void (*ReportStart)(CVTXpart_program* program, bool dialogExecution) = nullptr;
  // Empty: nothing is done. Provided by: the reports.
  void (*ReportFinish)(CVTXpart_program* program) = nullptr;
  // The main frame keeps its bar layout in memory and returns to it.
  // Empty: nothing is done. Provided by: the main frame.
  void (*SaveFrameLayout)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the main frame.
  void (*RestoreFrameLayout)(CVTXpart_program* program) = nullptr;
  // Loads the execution-bar layout file into the main frame; the window-visibility
  // bits of DisplayState it holds (*mask: which bits those are). False when unreadable.
  // Empty: false. Provided by: the main frame.
  bool (*LoadLayoutFile)(CVTXpart_program* program, const CString& path, DWORD* bits, DWORD* mask) = nullptr;
  // Empty: false. Provided by: the main frame.
  bool (*WriteLayoutFile)(CVTXpart_program* program, const CString& path) = nullptr;
  // Empty: nothing is done. Provided by: the main frame.
  void (*ApplyDefaultExecutionLayout)(CVTXpart_program* program) = nullptr;
  // Shows or arranges the execution report pane after a layout was loaded.
  // Empty: nothing is done. Provided by: the reports.
  void (*ArrangeReportPane)(CVTXpart_program* program) = nullptr;
  // Empty: null. Provided by: the edit window.
  CVTXcommand* (*GetEditStartCommand)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the edit window.
  void (*SetEditStartCommand)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
  // Empty: nothing is done. Provided by: the edit window.
  void (*EditWindowStartExecute)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the edit window.
  void (*EditWindowEndExecute)(CVTXpart_program* program, int endMode) = nullptr;
  // The restored layout shows commands (bit 1) or the program's graphics are shown.
  // Empty: false. Provided by: the edit window.
  bool (*TextShownAfterRestore)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the part program.
  void (*RebuildEditWindowText)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the graphics view.
  void (*RedrawMainFrame)(CVTXpart_program* program) = nullptr;
  // Refreshes one page of the probe toolbox (the execution page when a run starts
  // and ends).
  // Empty: nothing is done. Provided by: the probe toolbox.
  void (*RefreshProbeToolboxPage)(CVTXpart_program* program, int page) = nullptr;
};
CExecuteLayoutServices& ExecuteLayoutServices();

// The user's execution-bar layout file.
CString ExecuteBarStatePath();
