#pragma once
// What the automation refresh of a program uses of the edit window, the summary tree,
// the script engine and the graphics window, which later folders build. An empty
// entry means the window or engine is absent and that step is skipped.
#include "platform/afx/WinTypes.h"

class CVTXpart_program;
class CVTXcommand;

// What the edit window's current frame (undocked, else docked) shows.
struct CEditWindowDisplay {
  bool RiruShown = false;
  bool SummaryShown = false;
  bool HasLastExecutionReport = false;
};

struct CAutomationRefreshServices {
  // Non-zero while a Basic-script operation runs (its code).
  // Empty: 0. Provided by: the automation objects.
  int (*ScriptOperation)(CVTXpart_program* main) = nullptr;
  // The edit window rewrites one command's text (range from it to it, restoring).
  // Empty: nothing is done. Provided by: the part program.
  void (*RewriteCommandText)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
  // The edit window ends its pending text updates and restores cursor and command.
  // Empty: nothing is done. Provided by: the automation objects.
  void (*EndPendingTextUpdates)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the edit window.
  CEditWindowDisplay (*EditWindowState)(CVTXpart_program* program) = nullptr;
  // Sends the display-mode command to the summary tree (toSummary) or the edit window,
  // with the edit window's refresh-in-progress flag set for the duration.
  // Empty: nothing is done. Provided by: the edit window.
  void (*SendEditWindowCommand)(CVTXpart_program* program, int commandId, bool toSummary) = nullptr;
  // The graphics view window refreshes at a level (-1 everything), with the
  // process-wide view setting switched off for the duration.
  // Empty: nothing is done. Provided by: the CAD model.
  void (*RefreshCadWindow)(CVTXpart_program* program, int level) = nullptr;
};
CAutomationRefreshServices& AutomationRefreshServices();
