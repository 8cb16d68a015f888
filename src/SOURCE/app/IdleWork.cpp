// Idle-time work and message pre-translation of the application object: screen state
// that other code only flags is brought up to date when the message queue runs empty.
#include "core/registration/RegistrationIndex.h"
#include "SOURCE/app/IdleServices.h"
#include "SOURCE/app/VeltrixlApp.h"
#include "core/helpers/CurrentSettingsGuard.h"
#include "core/helpers/MessageBox.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/UndoMarker.h"
#include "core/program/part_program.h"
#include "core/settings/ShellWindows.h"
#include "core/settings/Terminal.h"
#include "core/callbacks/CallbackServices.h"

CIdleServices& IdleServices() {
  static CIdleServices services;
  return services;
}

namespace {

constexpr UINT WM_PRIVATE_SKIP = 0x0400 + 2222;
constexpr UINT WM_INITMENUPOPUP_ = 0x0117;
constexpr UINT WM_ENTERMENULOOP_ = 0x0211;
constexpr UINT WM_LBUTTONDOWN_ = 0x0201, WM_LBUTTONUP_ = 0x0202, WM_LBUTTONDBLCLK_ = 0x0203;
constexpr UINT WM_RBUTTONDOWN_ = 0x0204, WM_MBUTTONDOWN_ = 0x0207;
constexpr UINT WM_NCLBUTTONDOWN_ = 0x00A1, WM_NCMBUTTONDBLCLK_ = 0x00A9;
constexpr UINT WM_KEYFIRST_ = 0x0100, WM_KEYLAST_ = 0x0109;
constexpr UINT WM_SYSKEYDOWN_ = 0x0104;
constexpr int VK_ESCAPE_ = 0x1B;

bool IsKeyOrClick(UINT m) {
  if (m >= WM_KEYFIRST_ && m <= WM_KEYLAST_) return true;
  if (m >= WM_NCLBUTTONDOWN_ && m <= WM_NCMBUTTONDBLCLK_) return true;
  return m == WM_LBUTTONDOWN_ || m == WM_LBUTTONDBLCLK_ || m == WM_RBUTTONDOWN_ || m == WM_RBUTTONDOWN_ + 2 ||
         m == WM_MBUTTONDOWN_ || m == WM_MBUTTONDOWN_ + 2;
}

// The pending warnings as one text, lines joined with "\n"; clears them.
CString TakePendingWarnings(CVTXpart_program* p) {
  CString text;
  auto add = [&](const CString& line) {
    if (line.IsEmpty()) return;
    if (!text.IsEmpty()) text += L"\n";
    text += line;
  };
  if (p->PendingWarning[0]) add(AfxLoadString(636));
  if (p->PendingWarning[1]) {
    const CString version =
        IdleServices().DriverVersion ? IdleServices().DriverVersion(p, p->GetCurrentArmNumber()) : CString();
    CString lower = version;
    lower.MakeLower();
    if (lower.Find(L"smxlaser") < 0) add(AfxLoadString(5725));
  }
  if (p->PendingWarning[2]) add(AfxLoadString(5726));
  if (p->PendingWarning[3]) add(AfxLoadString(5153));
  if (!p->PendingComposedWarning.IsEmpty()) text = p->PendingComposedWarning;
  for (int& w : p->PendingWarning) w = 0;
  p->PendingComposedWarning.Empty();
  return text;
}

void ShowPendingNotices(CVTXpart_program* p) {
  for (auto [flag, id] : {std::pair<int*, UINT>{&p->PendingMessage31144, 31144}, {&p->PendingMessage50618, 50618}}) {
    if (!*flag) continue;
    *flag = 0;
    VTXMessageBox(p, id, MB_OK);
  }
  const CString warnings = TakePendingWarnings(p);
  if (!warnings.IsEmpty()) {
    if (global_RemotePanelMode) {
      // One status-bar text after the other.
      int start = 0;
      while (start <= warnings.GetLength()) {
        int end = warnings.Find(L'\n', start);
        if (end < 0) end = warnings.GetLength();
        if (IdleServices().ShowStatusText) IdleServices().ShowStatusText(warnings.Mid(start, end - start));
        start = end + 1;
      }
    } else if (!global_automated) {
      VTXMessageBox(p, warnings, MB_OK);
    }
  }
  if (!p->DimensionsWithoutFeatureId.empty()) {
    CString text = L"The following dimensions have no feature ID.\n\n";
    for (size_t i = 0; i < p->DimensionsWithoutFeatureId.size(); ++i) {
      if (i) text += L",";
      text += p->DimensionsWithoutFeatureId[i];
    }
    p->DimensionsWithoutFeatureId.clear();
    VTXMessageBox(p, text, MB_OK);
  }
}

}  // namespace

BOOL CVeltrixlApp::OnIdle(LONG lCount) {
  CVTXpart_program* program = global_part_program_active;
  if (!program) return CWinApp::OnIdle(lCount);
  CurrentSettingsGuard guard(program);
  const CIdleServices& s = IdleServices();
  CModalSettingsBase* settings = program->ActiveSettings;
  const bool executing = settings && settings->ExecuteMode != 0;
  const int arm = settings ? settings->GetArmNumber() : 1;
  if (executing && arm != 1) debug.PutString(L"WARNING:  OnIdle Called with Active Arm Not Set To Arm 1\n");
  if (!executing) {
    if (++m_nIdleCalls < 5) return CWinApp::OnIdle(lCount);
    m_nIdleCalls = 0;
  }
  if (s.EditWindowIdle) s.EditWindowIdle(program);
  if (executing && arm >= 1 && arm <= 3) {
    // The executing command is the list's progress: nothing changed, nothing to show.
    const void* progress = settings->ExecutingCommand;
    if (progress == m_lastProgress[arm - 1]) return CWinApp::OnIdle(lCount);
    m_lastProgress[arm - 1] = progress;
  }
  if (!CallbackServices().MainFrameExists || !CallbackServices().MainFrameExists()) return CWinApp::OnIdle(lCount);
  const BOOL result = CWinApp::OnIdle(lCount);
  ShowPendingNotices(program);
  if (s.FollowProgram) s.FollowProgram(program);
  // Missing tip and the other arms' requests go to the program's frame.
  if (program->TipCheckRequested) {
    if (s.HasDocument && s.HasDocument(program) && s.PostToProgramFrame) s.PostToProgramFrame(program, 6471);
    program->TipCheckRequested = 0;
  }
  for (int a = 1; a < 4; ++a) {
    if (program->ArmRequestState[a] != 1) continue;
    if (s.HasDocument && s.HasDocument(program) && s.PostToProgramFrame && s.PostToProgramFrame(program, 8524))
      program->ArmRequestState[a] = 2;
  }
  // Unused search-id proxies go one at a time; every program drops its removed commands.
  program->SweepUnusedSearchIds(0);
  for (CVTXpart_program* p = global_part_program_start; p; p = p->NextProgram) p->ProcessDeferredDeletions();
  return result;
}

BOOL CVeltrixlApp::PreTranslateMessage(MSG* pMsg) {
  if (!pMsg) return FALSE;
  const UINT m = pMsg->message;
  const bool keyDown = m == WM_KEYDOWN || m == WM_SYSKEYDOWN_;
  const bool buttonDown = m == WM_LBUTTONDOWN_ || m == WM_RBUTTONDOWN_ || m == WM_MBUTTONDOWN_ ||
                          m == WM_NCLBUTTONDOWN_ || m == WM_NCLBUTTONDOWN_ + 3 || m == WM_NCLBUTTONDOWN_ + 6;
  if ((keyDown || buttonDown) && CSplashWnd::FilterAppMessage(m)) return TRUE;
  CVTXpart_program* program = global_part_program_active;
  if (m == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE_ && program && program->ActiveSettings &&
      program->ActiveSettings->PathMode && IdleServices().CancelExecution)
    IdleServices().CancelExecution(program);
  if (m == WM_INITMENUPOPUP_ || m == WM_ENTERMENULOOP_) m_nMouseButtonRemap = 0;
  if (m == WM_PRIVATE_SKIP) return TRUE;
  if (m_nMouseButtonRemap && (m == WM_LBUTTONDOWN_ || m == WM_LBUTTONUP_ || m == WM_LBUTTONDBLCLK_)) {
    const UINT base = m_nMouseButtonRemap == 1 ? WM_MBUTTONDOWN_ : WM_RBUTTONDOWN_;
    pMsg->message = base + (m - WM_LBUTTONDOWN_);
    if (m != WM_LBUTTONDOWN_) m_nMouseButtonRemap = 0;
  }
  if (program && IsKeyOrClick(pMsg->message)) {
    if (IdleServices().EndEditPopups) IdleServices().EndEditPopups(program);
    // Each user action starts a new undo step.
    CUndoStack& undo = program->UndoStack;
    if (undo.Top() && undo.GetTopType() != UNDO_MARKER) undo.Push(new CUndoMarker(program));
  }
  return CWinApp::PreTranslateMessage(pMsg);
}

VTX_INDEX_REGISTRATION_TABLE(IdleServices, CIdleServices, "SOURCE/app/IdleServices.h")
