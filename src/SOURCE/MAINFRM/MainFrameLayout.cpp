// The main frame's bar state: writing and reading the bar-state record, hiding the
// toolbars and the arrangement of a frame without a usable record.
#include <QMainWindow>
#include <QMdiSubWindow>

#include <filesystem>

#include "SOURCE/MAINFRM/BarState.h"
#include "SOURCE/MAINFRM/ChildTabbedFrame.h"
#include "SOURCE/MAINFRM/MainFrame.h"
#include "SOURCE/app/AppGlobals.h"
#include "core/files/ArchiveFileWrite.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProgramPaths.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CFile.h"

namespace {

CStoredWindow StoredWindowOf(CMDIChildWnd* child, CMDIChildWnd* active) {
  CStoredWindow w;
  if (!child || !child->Window()) return w;
  QMdiSubWindow* sub = child->Window();
  w.shown = sub->isVisible() ? 1 : 0;
  w.minimised = sub->isMinimized() ? 1 : 0;
  w.maximised = sub->isMaximized() ? 1 : 0;
  w.active = child == active ? 1 : 0;
  const QRect r = sub->geometry();
  w.placement.window = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  w.placement.normal = w.placement.window;
  w.placement.showCommand = w.maximised ? 3 : w.minimised ? 2 : 1;
  return w;
}

}  // namespace

CString CMainFrame::BarStateFile() { return GetUserPath() + L"/gbarstate.dat"; }

bool CMainFrame::SaveWindowLayout(CArchive* ar, const CString& file, bool force) {
  (void)force;
  if ((global_automated & AUTOMATION_FLAG_HIDDEN) || global_operator_mode || !m_bBarStatePending) return false;
  CBarStateRecord record;
  CVTXpart_program* program = m_pPartProgram ? m_pPartProgram : global_part_program_active;
  record.dockState = Window()->saveState(CBarStateRecord::kVersion);
  CChildTabbedFrameCadLiv* graphics = CChildTabbedFrameCadLiv::OfProgram(program);
  record.graphicsFrame = StoredWindowOf(graphics, MDIGetActive());
  record.graphicsTab = graphics ? graphics->GetActiveRole() : 0;
  bool written = true;
  if (ar) {
    record.Write(*ar);
  } else {
    const CString path = file.IsEmpty() ? BarStateFile() : file;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path.ToUtf8()).parent_path(), ignored);
    written = WriteArchiveFile(path, [&](CArchive& out) { record.Write(out); }) == ArchiveFileWrite::Written;
  }
  m_bBarStatePending = false;
  return written;
}

bool CMainFrame::LoadWindowLayout(CArchive* ar, const CString& file, CVTXpart_program* program) {
  (void)program;
  const CString path = file.IsEmpty() ? BarStateFile() : file;
  CBarStateRecord record;
  bool usable = false;
  if (!global_operator_mode) {
    if (ar) {
      try {
        record.Read(*ar);
        usable = true;
      } catch (CException* e) {
        e->Delete();
      }
    } else if (std::filesystem::exists(path.ToUtf8())) {
      try {
        CFile in;
        if (in.Open(path, CFile::modeRead)) {
          CArchive load(&in, CArchive::load);
          record.Read(load);
          usable = true;
        }
      } catch (CException* e) {
        // A damaged record is kept as it is; the frame takes its defaults.
        e->Delete();
      }
    }
  }
  if (usable) {
    HideToolBars();
    usable = Window()->restoreState(record.dockState, CBarStateRecord::kVersion);
  }
  if (!usable) {
    HideToolBars();
    if (file.IsEmpty()) ShowDefaultArrangement();
  }
  m_bBarStatePending = true;
  return usable;
}

void CMainFrame::HideToolBars() {
  for (const auto& bar : m_toolBars) bar->ShowBar(FALSE);
  m_bBarStatePending = false;
}
