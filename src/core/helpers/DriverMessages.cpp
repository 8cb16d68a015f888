#include "core/helpers/DriverMessages.h"

#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MachineMappingState.h"
#include "core/helpers/ProfileSettings.h"
#include "geometry/core/Point3.h"
#include "platform/afx/SystemTime.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowApi.h"

namespace {

constexpr int kButton1808 = 1808;
constexpr int kItem1476 = 1476;
constexpr UINT kManualHitDone = WM_USER + 314;  // 1338
constexpr UINT kDeleteFeatureMessage = 1298;
constexpr UINT kClosestCadBlockMessage = 1794;
constexpr UINT kClosestCadPointMessage = 1800;
constexpr int kMainFrameReadoutCommand = 7467;

double g_closestCadTolerance = 0.0;
int g_dualDrive = -1;
DWORD g_lastReadoutToggle = 0;
bool g_readoutToggled = false;
CClosestCadBlock g_cadBlock;

CDriverServices& D() { return DriverServices(); }

template <class R, class... A>
R Ask(R (*fn)(A...), R fallback, A... args) {
  return fn ? fn(args...) : fallback;
}

int Flag(int (*fn)(CVTXpart_program*), CVTXpart_program* program) { return fn && program ? fn(program) : 0; }

HWND Win(HWND (*fn)(CVTXpart_program*), CVTXpart_program* program) { return fn && program ? fn(program) : nullptr; }

bool ItemEnabled(HWND w, int id) { return w && D().ItemEnabled && D().ItemEnabled(w, id); }
bool ItemPresent(HWND w, int id) { return w && D().ItemPresent && D().ItemPresent(w, id); }

void PostCommand(HWND w, int code) {
  if (w) PostMessage(w, WM_COMMAND, static_cast<WPARAM>(code), 0);
}

HWND ExecutionWindow(CVTXpart_program* program, int arm = 0) {
  return D().ExecutionWindow && program ? D().ExecutionWindow(program, arm) : nullptr;
}

CMachineMappingState* Arm1Of(CMachineMappingState* machine) {
  auto fn = HelperServices().Arm1Machine;
  CMachineMappingState* m = fn ? fn(machine->GetMappingProgram()) : nullptr;
  return m ? m : machine;
}

bool Portable() { return D().IsPortableMachine && D().IsPortableMachine(); }

// The window that should take a dialog key.
HWND TargetWindow(CVTXpart_program* program) {
  HWND w = D().ActiveWindow ? D().ActiveWindow() : nullptr;
  if (!Flag(D().Executing, program) || !Flag(D().MultiArmMode, program) || Flag(D().ExecuteToggleFlag, program))
    return w;
  HWND child = Win(D().ExecutionChildDialog, program);
  if (child && !Flag(D().NoExecutionWindow, program)) {
    w = child;
  } else if (w) {
    for (int arm = 1; arm <= 4; ++arm) {
      HWND exec = ExecutionWindow(program, arm);
      if (exec && exec != ExecutionWindow(program) && D().ExecutionChildDialog &&
          w == D().ExecutionChildDialog(program))
        w = nullptr;
    }
  }
  bool keep = false;
  if (w) {
    if (ItemEnabled(w, kButton1808)) keep = true;
    else if (ItemPresent(w, IDYES)) keep = ItemEnabled(w, IDYES);
    else keep = ItemEnabled(w, IDOK);
  }
  return keep ? w : ExecutionWindow(program);
}

void CodeDone(CMachineMappingState* machine, CVTXpart_program* program, HWND w) {
  if (ItemEnabled(w, kButton1808)) return PostCommand(w, kButton1808);
  if (w && D().ItemHasFocus && D().ItemHasFocus(w, IDYES)) return PostCommand(w, IDYES);
  if (ItemPresent(w, IDNO)) return PostCommand(w, IDNO);
  if (ItemEnabled(w, IDOK)) return PostCommand(w, IDOK);
  HWND exec = ExecutionWindow(program);
  if (Portable() && exec && D().ItemVisible && D().ItemVisible(exec, kItem1476)) PostCommand(exec, kItem1476);
  if (!exec || Flag(D().NoExecutionWindow, program)) {
    if (D().PushUndoMarker && program) D().PushUndoMarker(program);
    return PostCommand(Win(D().DocumentView, program), VTX_CODE_DONE);
  }
  if (Flag(D().QuietMode, program)) return PostCommand(exec, VTX_CODE_CONTINUE);
  if (void* request = D().CompletedManualHit && program ? D().CompletedManualHit(program) : nullptr) {
    if (HWND mw = machine->GetMachineWindow())
      PostMessage(mw, kManualHitDone, 1, reinterpret_cast<LPARAM>(request));
    return;
  }
  PostCommand(exec, VTX_CODE_STOP);
}

void ReadoutToggle(CVTXpart_program* program) {
  unsigned* word = D().ReadoutOptionWord && program ? D().ReadoutOptionWord(program) : nullptr;
  if (!word) return;
  if (*word & 0x40) {
    if (D().UpdateDistanceToCad) D().UpdateDistanceToCad(program);
    return;
  }
  bool tracker = D().IsTracker && D().IsTracker();
  unsigned bits = 0x1000 | (tracker ? 0x10 : 0);
  DWORD now = GetTickCount();
  bool manual = Flag(D().ManualMode, program) != 0;
  if ((*word & 0x1000) && manual) {
    *word &= ~bits;
  } else if (!g_readoutToggled || now - g_lastReadoutToggle >= 2000) {
    *word |= bits;
    if (!manual) PostCommand(D().MainFrame ? D().MainFrame() : nullptr, kMainFrameReadoutCommand);
  }
  g_lastReadoutToggle = now;
  g_readoutToggled = true;
}

void CodeDel(CVTXpart_program* program, HWND w) {
  HWND utility = Win(D().UtilityDialog, program);
  if (w && w != utility && ItemEnabled(w, IDNO)) return PostCommand(w, IDNO);
  bool dialog = w && D().IsDialog && D().IsDialog(w);
  if (dialog && w != utility && w != ExecutionWindow(program, 1) && w != ExecutionWindow(program, 2) &&
      ItemEnabled(w, IDCANCEL))
    return PostCommand(w, IDCANCEL);
  HWND view = Win(D().DocumentView, program);
  if (!Portable()) return PostCommand(view, VTX_CODE_DEL);
  if (Flag(D().Executing, program) || Flag(D().PointPickingMode, program)) return PostCommand(view, VTX_CODE_DEL);
  if (Flag(D().GuidedFormTakesDel, program)) return;
  ReadoutToggle(program);
}

void CodeGoTo(CVTXpart_program* program, HWND w) {
  bool executing = Flag(D().Executing, program) != 0;
  if (!executing && w && D().IsDialog && D().IsDialog(w) && ItemEnabled(w, IDCANCEL)) {
    bool own = w == Win(D().UtilityDialog, program) || (D().IsProgramDialog && D().IsProgramDialog(program, w));
    for (int arm = 1; arm <= 4; ++arm) own = own || w == ExecutionWindow(program, arm);
    if (!own) return PostCommand(w, IDCANCEL);
  }
  if (executing && !(Flag(D().QuietMode, program) && Flag(D().ExecuteToggleFlag, program))) return;
  HWND utility = Win(D().UtilityDialog, program);
  if (utility && Flag(D().RoutesKeysToUtility, program)) return PostCommand(utility, VTX_CODE_GOTO);
  if (D().PushUndoMarker && program) D().PushUndoMarker(program);
  PostCommand(Win(D().DocumentView, program), VTX_CODE_GOTO);
}

void ClosestCad(CMachineMappingState* machine, CVTXpart_program* program) {
  CPoint3 position, vector;
  if (!program || !D().ReadProbePosition || !D().ReadProbePosition(program, machine, &position, &vector)) return;
  if (auto fn = CommandServices().CurrentAlignment) {
    if (CVTXcommand* a = fn(program)) {
      a->aaforw(0, 1, &position.x, &position.x, 0, nullptr);
      a->aaforw(1, 1, &vector.x, &vector.x, 0, nullptr);
    }
  }
  if (HWND utility = Win(D().UtilityDialog, program)) {
    int flag = Portable() && D().ActiveTipTypeBits ? (D().ActiveTipTypeBits(program) & 0x20) != 0 : 0;
    int element = 0, handle = 0;
    CPoint3 p, v;
    if (D().FindNominalsOnCad &&
        D().FindNominalsOnCad(program, position, vector, g_closestCadTolerance, flag, &element, &handle, &p, &v)) {
      g_cadBlock = CClosestCadBlock();
      g_cadBlock.elementId = element;
      g_cadBlock.handle = handle;
      g_cadBlock.point.point[0] = p.x;
      g_cadBlock.point.point[1] = p.y;
      g_cadBlock.point.point[2] = p.z;
      g_cadBlock.point.vector[0] = v.x;
      g_cadBlock.point.vector[1] = v.y;
      g_cadBlock.point.vector[2] = v.z;
      PostMessage(utility, kClosestCadBlockMessage, 0, reinterpret_cast<LPARAM>(&g_cadBlock));
      PostMessage(utility, kClosestCadPointMessage, 0, reinterpret_cast<LPARAM>(&g_cadBlock.point));
    }
    return;
  }
  if (D().NearestCommand) {
    CVTXcommand* c = D().NearestCommand(program, position, 6.0 * ProgramUnitFactor(program));
    if (D().ShowInGuidedForm) D().ShowInGuidedForm(program, c);
  }
}

void SetReadouts(CVTXpart_program* program, CMachineMappingState* arm1, bool on) {
  if (!arm1->ReadoutOption) return;
  if (D().ShowReadoutBar && !(D().OperatorMode && D().OperatorMode())) D().ShowReadoutBar();
  CMachineMappingState* current = HelperServices().CurrentArmMachine && program
                                      ? HelperServices().CurrentArmMachine(program)
                                      : nullptr;
  (current ? current : arm1)->Readouts = on ? 1 : 0;
  if (D().RefreshReadouts) D().RefreshReadouts(program);
}

void ActivateTable(CVTXpart_program* program, CMachineMappingState* arm1, int set, int clear) {
  if (!(arm1->RotabMode & 2)) return;
  if (D().ShowTableBar) D().ShowTableBar();
  arm1->RotabMode = (arm1->RotabMode & ~clear) | set;
  if (D().RefreshDisplays && program) D().RefreshDisplays(program);
}

}  // namespace

CDriverServices& DriverServices() {
  static CDriverServices services;
  return services;
}

void send_message(CMachineMappingState* machine, const CString& text, int error, int manual) {
  HelperTrace(L"SENDMESSAGE: str=%s\n", text);
  if (!machine) return;
  if (manual < 0) {
    int inManual = machine->MachineNumber > 0 ? machine->DriverInManual() : -1;
    manual = inManual >= 0 ? inManual : 1;
  }
  if (Arm1Of(machine)->RemoteSlave) {
    CString line;
    line.Format(L"MSG%d,%d,%s\n", error, manual, text);
    machine->SendArmRelayLine(line);
    return;
  }
  CVTXpart_program* program = machine->GetMappingProgram();
  if (Flag(D().IppServing, program)) {
    if (error && manual == 0 && D().IppSendError) D().IppSendError(program, text);
    else HelperTrace(L"IPLUSPLUS:IPlusPlusSendMessage: %s\n", text);
    return;
  }
  if ((Flag(D().SoundOption, program) & 4) && D().WarningBeep) D().WarningBeep();
  HWND exec = ExecutionWindow(program);
  if (error && manual == 0 && exec && !Flag(D().NoExecutionWindow, program)) {
    if (D().AddExecutionError) D().AddExecutionError(program, text);
    return;
  }
  if (Win(D().UtilityDialog, program) && !exec) return;
  if (D().StatusMessage) D().StatusMessage(text);
}

void send_message(CMachineMappingState* machine, UINT stringId, int error, int manual) {
  CString text;
  if (!text.LoadString(stringId)) text.Empty();
  send_message(machine, text, error, manual);
}

void send_message(CMachineMappingState* machine, LPCWSTR text, int error, int manual) {
  send_message(machine, CString(text), error, manual);
}

void send_command(CMachineMappingState* machine, int code, int, int arm) {
  if (g_closestCadTolerance == 0.0)
    g_closestCadTolerance = VTXGetProfileDouble(L"Option", L"DisplayClosestCADSearchToleranceInMM", 100.0);
  if (!machine) return;
  CMachineMappingState* arm1 = Arm1Of(machine);
  if (arm1->RemoteSlave) {
    CString line;
    line.Format(L"KEY%d\n", code);
    machine->SendArmRelayLine(line);
    return;
  }
  CVTXpart_program* program = machine->GetMappingProgram();
  if (Flag(D().IppServing, program)) {
    if (D().IppKeyEvent) D().IppKeyEvent(program, code);
    return;
  }
  HelperTrace(L"SENDCOMMAND: code=%d, arm=%d\n", code, machine->GetArmNumber());
  if (D().AutomationCommandEvent) {
    HelperTrace(L"AUTOMATION: CMachineWrapper::CommandEvent, Code: %d\n", code);
    D().AutomationCommandEvent(machine, code);
  }
  if (machine->BelongsToProgramStart) {
    HelperTrace(L"SENDCOMMAND: Ignored\n");
    return;
  }
  if (machine->m_InExecuteNowCount) {
    HelperTrace(L"SENDCOMMAND: Ignored due to m_InExecuteNowCount\n");
    return;
  }
  if (g_dualDrive < 0) g_dualDrive = VTXGetProfileInt(L"Option", L"QarnDualDriveMode", 0);
  if (Flag(D().MultiArmMode, program)) {
    int target = arm >= 1 ? arm : Flag(D().ActiveArm, program);
    int own = machine->GetArmNumber();
    if ((own == 1 || own == 2) && target != own) {
      if (g_dualDrive && code == VTX_CODE_DONE) return;
      if (D().SwitchToArm) D().SwitchToArm(program, own);
    }
  }
  HWND w = TargetWindow(program);
  HWND exec = ExecutionWindow(program);
  HWND mainFrame = D().MainFrame ? D().MainFrame() : nullptr;
  switch (code) {
    case VTX_CODE_CANCEL:
      if (ItemEnabled(w, IDCANCEL)) PostCommand(w, IDCANCEL);
      else PostCommand(exec, VTX_CODE_CONTINUE);
      break;
    case VTX_CODE_CONTINUE:
    case VTX_CODE_STOP: PostCommand(exec, code); break;
    case VTX_CODE_CLOSEST_CAD:
      if (exec) PostCommand(exec, code);
      else if (!Flag(D().Executing, program)) ClosestCad(machine, program);
      break;
    case VTX_CODE_MANUAL_POSITION:
    case VTX_CODE_MANUAL_DCC:
    case VTX_CODE_APP_EXIT: PostCommand(mainFrame, code); break;
    case VTX_CODE_DONE: CodeDone(machine, program, w); break;
    case VTX_CODE_DEL: CodeDel(program, w); break;
    case VTX_CODE_DELETE_FEATURE:
      if (HWND view = Win(D().DocumentView, program)) SendMessage(view, kDeleteFeatureMessage, 3, 0);
      break;
    case VTX_CODE_EXECUTE_FEATURE:
      if (!Flag(D().Executing, program)) PostCommand(Win(D().DocumentView, program), code);
      break;
    case VTX_CODE_GOTO: CodeGoTo(program, w); break;
    case VTX_CODE_READOUTS_ON: SetReadouts(program, arm1, true); break;
    case VTX_CODE_READOUTS_OFF: SetReadouts(program, arm1, false); break;
    case VTX_CODE_ROTAB1: ActivateTable(program, arm1, 4, 8); break;
    case VTX_CODE_ROTAB2: ActivateTable(program, arm1, 8, 4); break;
    default: break;
  }
}
