// The edit window answers the earlier areas of the program through their registration
// points; every entry is filled at start-up.
#include <QDateTime>
#include <QTimer>

#include <map>
#include <memory>

#include "EDITORS/EditWin.h"
#include "EDITORS/EditWinView.h"
#include "EDITORS/EditorTreeView.h"
#include "SOURCE/app/IdleServices.h"
#include "core/callbacks/AlignmentFollowUps.h"
#include "core/callbacks/CallbackServices.h"
#include "core/callbacks/LearnFollowUps.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MessageBox.h"
#include "core/program/AutoFeature.h"
#include "core/program/AutomationRefresh.h"
#include "core/program/ExecuteLayout.h"
#include "core/program/ProgramAutomation.h"
#include "core/program/ProgramServices.h"
#include "core/program/ReportServices.h"
#include "core/program/UiRefresh.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramSettingsBlock.h"
#include "core/settings/SetupOptions.h"
#include "core/settings/ShellServices.h"

namespace {

CEditWin* Win(CVTXpart_program* p) { return CEditWin::Of(p); }

// The edit windows' timers, by window and id (single-shot: the window restarts them).
std::map<std::pair<CEditWin*, UINT_PTR>, std::unique_ptr<QTimer>>& Timers() {
  static std::map<std::pair<CEditWin*, UINT_PTR>, std::unique_ptr<QTimer>> timers;
  return timers;
}

UINT_PTR StartTimer(CVTXpart_program* p, UINT_PTR id, UINT ms) {
  CEditWin* w = Win(p);
  if (!w || !w->View()) return 0;
  auto& timer = Timers()[{w, id}];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, w->View(), [p] {
      if (CEditWin* win = Win(p)) win->Redraw();
    });
  }
  timer->start(static_cast<int>(ms));
  return id;
}

void KillTimer(CVTXpart_program* p, UINT_PTR id) {
  auto it = Timers().find({Win(p), id});
  if (it != Timers().end()) it->second->stop();
}

const bool registered = [] {
  CCommandServices& cs = CommandServices();
  cs.ReplaceUID = [](CVTXpart_program*, unsigned long long, unsigned long long) {};
  cs.ClipboardActive = [](CVTXpart_program*) { return 0; };
  // Every place between commands takes a command; the commands keep their blocks by
  // their own insertion rules.
  cs.CanInsertHere = [](CVTXcommand* place, CVTXcommand* command) { return place && command ? 1 : 0; };
  cs.DisplayOptionWord = [](CVTXpart_program* p) -> unsigned { return p ? p->DisplayState : 0u; };
  cs.EditWindowRebuilding = [](CVTXpart_program* p) {
    CEditWin* w = Win(p);
    return w ? w->GetBulkState() : 0;
  };
  cs.RefreshTreeItem = [](CVTXpart_program* p, CVTXcommand* c) {
    if (CEditorTreeView* tree = CEditorTreeView::Of(p)) tree->RefreshCommand(c);
  };
  cs.commandDeleted.EditWindow = [](CVTXpart_program* p, CVTXcommand* c) {
    if (CEditWin* w = Win(p)) {
      w->OnCommandDeleted(c);
      w->DeleteTextOfCommand(c, 0);
    }
    if (CEditorTreeView* tree = CEditorTreeView::Of(p)) tree->RemoveCommand(c);
  };
  cs.editWindow.MoveCursorBefore = [](CVTXpart_program* p, CVTXcommand* c) {
    CEditWin* w = Win(p);
    if (!w) return 0;
    return c && c->GetPrev() ? w->MoveCursorAfterCommand(c->GetPrev(), 1) : w->MoveCursorToCommand(nullptr, 0);
  };
  cs.editWindow.MoveCursorAfter = [](CVTXpart_program* p, CVTXcommand* c) {
    CEditWin* w = Win(p);
    return w ? w->MoveCursorAfterCommand(c, 1) : 0;
  };
  // Places the cursor so that the next text is written after the command (before the
  // first one for none).
  cs.editWindow.MoveCursorToCommand = [](CVTXpart_program* p, CVTXcommand* c) {
    CEditWin* w = Win(p);
    if (!w) return 0;
    return c ? w->MoveCursorAfterCommand(c, 1) : w->MoveCursorToCommand(nullptr, 0);
  };
  cs.editWindow.ViewOption = [](CVTXpart_program* p) {
    CEditWin* w = Win(p);
    return w ? w->GetViewOption() : 0;
  };
  cs.editWindow.ClearBlockEndCommand = [](CVTXpart_program* p) {
    if (CEditWin* w = Win(p)) w->ClearBlockEndCommand(0);
  };
  cs.editWindow.LoadAlignments = [](CVTXpart_program* p) {
    if (CEditWin* w = Win(p)) w->Redraw();
  };

  CHelperServices& hs = HelperServices();
  hs.CommitPendingEdit = [](CVTXpart_program* p) {
    if (CEditWin* w = Win(p)) w->ApplyPendingEdits(1);
  };
  hs.QueueCommandTextUpdate = [](CVTXcommand* c) {
    CVTXpart_program* p = c ? c->GetOwner() : nullptr;
    if (!p || !Win(p)) return;
    p->PendingTextUpdates.insert(c->get_UID());
    Win(p)->PostTextUpdate(c->get_UID(), 1);
  };
  hs.EditWindowDeleting = [](CVTXpart_program*) { return 0; };
  hs.EffectiveModeWord = [](CVTXpart_program* p) { return p ? static_cast<int>(p->DisplayState) : 0; };
  hs.EditWindowBulk = [](CVTXpart_program* p) {
    CEditWin* w = Win(p);
    return w ? w->GetBulkState() : 0;
  };
  hs.EditWindowPasting = [](CVTXpart_program*) { return 0; };
  hs.RefreshProgramText = [](CVTXpart_program* p) {
    if (CEditWin* w = Win(p)) w->RebuildText(1);
  };

  MessageBoxServices().ForgetRelativeFeature = [](CVTXpart_program* p, CVTXcommand* c) {
    if (CEditWin* w = Win(p)) w->OnCommandDeleted(c);
  };
  AutoFeatureServices().ReplaceEditReferences = [](CVTXpart_program* p, CVTXcommand* from, CVTXcommand* to) {
    if (CEditWin* w = Win(p)) w->ReplaceCommandInLines(from, to, 0);
  };
  AutoFeatureServices().CanEditProgram = [](CVTXpart_program* p) {
    // Without an edit window nothing of it stands in the way.
    CEditWin* w = Win(p);
    return w == nullptr || w->GetBulkState() == 0;
  };

  CAutomationRefreshServices& ar = AutomationRefreshServices();
  ar.EditWindowState = [](CVTXpart_program* p) {
    CEditWindowDisplay d;
    if (CEditWin* w = Win(p)) {
      d.RiruShown = w->GetViewOption() != 0;
      d.SummaryShown = w->GetViewState() != 0;
    }
    return d;
  };
  ar.SendEditWindowCommand = [](CVTXpart_program* p, int commandId, bool toSummary) {
    CEditWin* w = Win(p);
    if (!w || toSummary) return;
    w->RunCommand(static_cast<UINT>(commandId));
  };

  CExecuteLayoutServices& el = ExecuteLayoutServices();
  el.GetEditStartCommand = [](CVTXpart_program* p) -> CVTXcommand* {
    CEditWin* w = Win(p);
    return w ? w->sge : nullptr;
  };
  el.SetEditStartCommand = [](CVTXpart_program* p, CVTXcommand* c) {
    if (CEditWin* w = Win(p)) w->sge = c;
  };
  el.EditWindowStartExecute = [](CVTXpart_program* p) {
    if (CEditWin* w = Win(p)) w->start_execute();
  };
  el.EditWindowEndExecute = [](CVTXpart_program* p, int endMode) {
    if (CEditWin* w = Win(p)) w->end_execute(endMode);
  };
  el.TextShownAfterRestore = [](CVTXpart_program* p) { return Win(p) != nullptr && Win(p)->IsFrameVisible() != 0; };

  UiRefreshServices().MarkSummaryTreeForRefresh = [](CVTXpart_program* p) {
    if (CEditWin* w = Win(p)) w->Redraw();
  };
  UiRefreshServices().EditWindowLoading = [](CVTXpart_program* p) {
    CEditWin* w = Win(p);
    return w != nullptr && w->GetBulkState() != 0;
  };
  ReportServices().IsEditWindowBusy = [](CVTXpart_program* p) {
    CEditWin* w = Win(p);
    return w ? w->GetBulkState() : 0;
  };

  CProgramAutomationServices& pa = ProgramAutomationServices();
  pa.HasEditWindow = [](CVTXpart_program* p) { return Win(p) ? 1 : 0; };
  pa.GetEditView = [](CVTXpart_program* p, int what) -> LONG {
    CEditWin* w = Win(p);
    if (!w) return 0;
    return what == EDIT_VIEW_OPTION ? w->GetViewOption() : w->GetViewState();
  };
  pa.SetEditView = [](CVTXpart_program* p, int what, LONG value) {
    CEditWin* w = Win(p);
    if (!w) return;
    if (what == EDIT_VIEW_OPTION) {
      w->SetViewOption(static_cast<int>(value));
      w->RebuildText(1);
    } else {
      w->SetViewState(static_cast<int>(value));
    }
  };
  pa.EditWindowText = [](CVTXpart_program* p) {
    CEditWin* w = Win(p);
    return w ? w->AllText() : CString();
  };
  pa.IsEditWindowVisible = [](CVTXpart_program* p) {
    CEditWin* w = Win(p);
    return w ? w->IsFrameVisible() : 0;
  };
  pa.ShowEditWindow = [](CVTXpart_program* p, int show) {
    if (CEditWin* w = Win(p)) w->ShowFrame(0, show);
  };
  pa.GetEditWindowPlacement = [](CVTXpart_program* p, WINDOWPLACEMENT* placement) {
    CEditWin* w = Win(p);
    if (!w || !w->View() || !placement) return 0;
    const QRect g = w->View()->geometry();
    placement->rcNormalPosition = RECT{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
    placement->showCmd = w->View()->isVisible() ? 1 : 0;
    return 1;
  };

  CProgramServices& ps = ProgramServices();
  ps.EditWindowViewState = [](CVTXpart_program* p) { return Win(p) ? Win(p)->GetViewState() : 0; };
  ps.StartEditWindowTimer = &StartTimer;
  ps.KillEditWindowTimer = &KillTimer;

  CallbackServices().EditWindowDeletingSelection = [](CVTXpart_program*) { return false; };
  SetupOptionsServices().RebuildEditWindow = [](CVTXpart_program* p) {
    if (CEditWin* w = Win(p)) w->RebuildText(1);
  };
  ShellServices().layoutToolbar.EditWindowDocked = [] { return false; };
  ShellServices().viewBar.ShowEditView = [](CVTXpart_program* p, bool show) {
    if (CEditWin* w = Win(p)) w->ShowFrame(0, show ? 1 : 0);
  };
  SettingsBlockServices().EditWindowPrintSelection = [](CVTXpart_program*, DWORD*) { return false; };

  IdleServices().EditWindowIdle = [](CVTXpart_program* p) {
    if (CEditWin* w = Win(p)) w->FlushTextUpdates();
  };
  IdleServices().EndEditPopups = [](CVTXpart_program*) {};
  return true;
}();

}  // namespace

// ---- execution from the edit window ----

void CEditWin::start_execute() {
  if (!m_program) return;
  ApplyPendingEdits(1);
  sge = m_program->GetCurrentCommand();
  m_elapsed = L"00:00:00";
  m_executingRange = 1;
  Redraw();
}

void CEditWin::end_execute(int endType) {
  if (!m_program) return;
  m_executingRange = 0;
  // The text of what ran is brought up to date; the cursor goes back where the run started.
  FlushTextUpdates();
  if (sge && endType != 2) MoveCursorToCommandEnds(sge, false);
  sge = nullptr;
  Redraw();
}
