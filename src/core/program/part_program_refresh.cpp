// Bringing the views of a program up to date after a script changed its commands.
#include "core/Globals.h"
#include "core/program/AutomationRefresh.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/command/command.h"
#include "core/helpers/search_UID.h"
#include "core/helpers/UpdateGlobalParameters.h"

CAutomationRefreshServices& AutomationRefreshServices() {
  static CAutomationRefreshServices services;
  return services;
}

void CVTXpart_program::ForgetDeferredDeletion(ULONGLONG uid) { DeferredCommands.erase(uid); }

void CVTXpart_program::ApplyAutomationChanges() {
  CVTXcommand* remembered = CurrentCommand;
  while (!ChangedCommands.empty()) {
    ULONGLONG uid = *ChangedCommands.begin();
    // Out of the set first: a command that is gone by now is simply dropped.
    ChangedCommands.erase(ChangedCommands.begin());
    CVTXcommand* c = search_UID(this, uid);
    if (!c) continue;
    update_global_parameters(MainProgram, c, 0, 1);
    const bool scriptRunning =
        AutomationRefreshServices().ScriptOperation && AutomationRefreshServices().ScriptOperation(MainProgram) != 0;
    if (!scriptRunning && EditWindow && AutomationRefreshServices().RewriteCommandText)
      AutomationRefreshServices().RewriteCommandText(this, c);
  }
  if (EditWindow && AutomationRefreshServices().EndPendingTextUpdates)
    AutomationRefreshServices().EndPendingTextUpdates(this);
  if (CurrentCommand != remembered) SetCurrentCommand(remembered);
}

int CVTXpart_program::EditWindowDisplayCommand(bool riruShown, bool summaryShown, bool hasLastExecutionReport) const {
  if (riruShown) return 9387;
  if (summaryShown) return 8798;
  const DWORD state = MainProgram->DisplayState;
  if (state & 1) return 8799;
  if (state & 64) return hasLastExecutionReport ? 23126 : 8800;
  return 8798;
}

void CVTXpart_program::RefreshPart(int level) {
  ProgramTrace(L"AUTOMATION: CVTXpart_program::RefreshPart - %s\n", GetProgramFileName().GetString());
  FlushFieldGroupChanges();
  ApplyAutomationChanges();
  if (EditWindow && AutomationRefreshServices().EditWindowState && AutomationRefreshServices().SendEditWindowCommand) {
    CEditWindowDisplay shown = AutomationRefreshServices().EditWindowState(this);
    int id = EditWindowDisplayCommand(shown.RiruShown, shown.SummaryShown, shown.HasLastExecutionReport);
    AutomationRefreshServices().SendEditWindowCommand(this, id, shown.SummaryShown);
  }
  if (AutomationRefreshServices().RefreshCadWindow) {
    const int saved = should_set_views;
    should_set_views = 0;
    AutomationRefreshServices().RefreshCadWindow(this, level);
    should_set_views = saved;
  }
}
