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
#include "core/helpers/MachineKinds.h"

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

template <class R, class... A>
R Ask(R (*fn)(A...), R fallback, A... args) {
  return fn ? fn(args...) : fallback;
}

int Flag(int (*fn)(CVTXpart_program*), CVTXpart_program* program) { return fn && program ? fn(program) : 0; }

HWND Win(HWND (*fn)(CVTXpart_program*), CVTXpart_program* program) { return fn && program ? fn(program) : nullptr; }

bool ItemEnabled(HWND w, int id) { return w && DriverServices().ItemEnabled && DriverServices().ItemEnabled(w, id); }
bool ItemPresent(HWND w, int id) { return w && DriverServices().ItemPresent && DriverServices().ItemPresent(w, id); }

void PostCommand(HWND w, int code) {
  if (w) PostMessage(w, WM_COMMAND, static_cast<WPARAM>(code), 0);
}

HWND ExecutionWindow(CVTXpart_program* program, int arm = 0) {
  return DriverServices().ExecutionWindow && program ? DriverServices().ExecutionWindow(program, arm) : nullptr;
}

CMachineMappingState* Arm1Of(CMachineMappingState* machine) {
  auto fn = HelperServices().Arm1Machine;
  CMachineMappingState* m = fn ? fn(machine->GetMappingProgram()) : nullptr;
  return m ? m : machine;
}

bool Portable() { return IsPortableMachine() != 0; }

// The window that should take a dialog key.
HWND TargetWindow(CVTXpart_program* program) {
  HWND w = DriverServices().ActiveWindow ? DriverServices().ActiveWindow() : nullptr;
  if (!Flag(DriverServices().Executing, program) || !Flag(DriverServices().MultiArmMode, program) ||
      Flag(DriverServices().ExecuteToggleFlag, program))
    return w;
  HWND child = Win(DriverServices().ExecutionChildDialog, program);
  if (child && !Flag(DriverServices().NoExecutionWindow, program)) {
    w = child;
  } else if (w) {
    for (int arm = 1; arm <= 4; ++arm) {
      HWND exec = ExecutionWindow(program, arm);
      if (exec && exec != ExecutionWindow(program) && DriverServices().ExecutionChildDialog &&
          w == DriverServices().ExecutionChildDialog(program))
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
  if (w && DriverServices().ItemHasFocus && DriverServices().ItemHasFocus(w, IDYES)) return PostCommand(w, IDYES);
  if (ItemPresent(w, IDNO)) return PostCommand(w, IDNO);
  if (ItemEnabled(w, IDOK)) return PostCommand(w, IDOK);
  HWND exec = ExecutionWindow(program);
  if (Portable() && exec && DriverServices().ItemVisible && DriverServices().ItemVisible(exec, kItem1476))
    PostCommand(exec, kItem1476);
  if (!exec || Flag(DriverServices().NoExecutionWindow, program)) {
    if (DriverServices().PushUndoMarker && program) DriverServices().PushUndoMarker(program);
    return PostCommand(Win(DriverServices().DocumentView, program), VTX_CODE_DONE);
  }
  if (Flag(DriverServices().QuietMode, program)) return PostCommand(exec, VTX_CODE_CONTINUE);
  if (void* request =
          DriverServices().CompletedManualHit && program ? DriverServices().CompletedManualHit(program) : nullptr) {
    if (HWND mw = machine->GetMachineWindow())
      PostMessage(mw, kManualHitDone, 1, reinterpret_cast<LPARAM>(request));
    return;
  }
  PostCommand(exec, VTX_CODE_STOP);
}

void ReadoutToggle(CVTXpart_program* program) {
  unsigned* word =
      DriverServices().ReadoutOptionWord && program ? DriverServices().ReadoutOptionWord(program) : nullptr;
  if (!word) return;
  if (*word & 0x40) {
    if (DriverServices().UpdateDistanceToCad) DriverServices().UpdateDistanceToCad(program);
    return;
  }
  bool tracker = DriverServices().IsTracker && DriverServices().IsTracker();
  unsigned bits = 0x1000 | (tracker ? 0x10 : 0);
  DWORD now = GetTickCount();
  bool manual = Flag(DriverServices().ManualMode, program) != 0;
  if ((*word & 0x1000) && manual) {
    *word &= ~bits;
  } else if (!g_readoutToggled || now - g_lastReadoutToggle >= 2000) {
    *word |= bits;
    if (!manual)
      PostCommand(DriverServices().MainFrame ? DriverServices().MainFrame() : nullptr, kMainFrameReadoutCommand);
  }
  g_lastReadoutToggle = now;
  g_readoutToggled = true;
}

void CodeDel(CVTXpart_program* program, HWND w) {
  HWND utility = Win(DriverServices().UtilityDialog, program);
  if (w && w != utility && ItemEnabled(w, IDNO)) return PostCommand(w, IDNO);
  bool dialog = w && DriverServices().IsDialog && DriverServices().IsDialog(w);
  if (dialog && w != utility && w != ExecutionWindow(program, 1) && w != ExecutionWindow(program, 2) &&
      ItemEnabled(w, IDCANCEL))
    return PostCommand(w, IDCANCEL);
  HWND view = Win(DriverServices().DocumentView, program);
  if (!Portable()) return PostCommand(view, VTX_CODE_DEL);
  if (Flag(DriverServices().Executing, program) || Flag(DriverServices().PointPickingMode, program))
    return PostCommand(view, VTX_CODE_DEL);
  if (Flag(DriverServices().GuidedFormTakesDel, program)) return;
  ReadoutToggle(program);
}

void CodeGoTo(CVTXpart_program* program, HWND w) {
  bool executing = Flag(DriverServices().Executing, program) != 0;
  if (!executing && w && DriverServices().IsDialog && DriverServices().IsDialog(w) && ItemEnabled(w, IDCANCEL)) {
    bool own = w == Win(DriverServices().UtilityDialog, program) ||
               (DriverServices().IsProgramDialog && DriverServices().IsProgramDialog(program, w));
    for (int arm = 1; arm <= 4; ++arm) own = own || w == ExecutionWindow(program, arm);
    if (!own) return PostCommand(w, IDCANCEL);
  }
  if (executing && !(Flag(DriverServices().QuietMode, program) && Flag(DriverServices().ExecuteToggleFlag, program)))
    return;
  HWND utility = Win(DriverServices().UtilityDialog, program);
  if (utility && Flag(DriverServices().RoutesKeysToUtility, program)) return PostCommand(utility, VTX_CODE_GOTO);
  if (DriverServices().PushUndoMarker && program) DriverServices().PushUndoMarker(program);
  PostCommand(Win(DriverServices().DocumentView, program), VTX_CODE_GOTO);
}

void ClosestCad(CMachineMappingState* machine, CVTXpart_program* program) {
  CPoint3 position, vector;
  if (!program || !DriverServices().ReadProbePosition ||
      !DriverServices().ReadProbePosition(program, machine, &position, &vector))
    return;
  if (auto fn = CommandServices().CurrentAlignment) {
    if (CVTXcommand* a = fn(program)) {
      a->aaforw(0, 1, &position.x, &position.x, 0, nullptr);
      a->aaforw(1, 1, &vector.x, &vector.x, 0, nullptr);
    }
  }
  if (HWND utility = Win(DriverServices().UtilityDialog, program)) {
    int flag = Portable() && DriverServices().ActiveTipTypeBits
                   ? (DriverServices().ActiveTipTypeBits(program) & 0x20) != 0
                   : 0;
    int element = 0, handle = 0;
    CPoint3 p, v;
    if (DriverServices().FindNominalsOnCad &&
        DriverServices().FindNominalsOnCad(program, position, vector, g_closestCadTolerance, flag, &element, &handle,
                                           &p, &v)) {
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
  if (DriverServices().NearestCommand) {
    CVTXcommand* c = DriverServices().NearestCommand(program, position, 6.0 * ProgramUnitFactor(program));
    if (DriverServices().ShowInGuidedForm) DriverServices().ShowInGuidedForm(program, c);
  }
}

void SetReadouts(CVTXpart_program* program, CMachineMappingState* arm1, bool on) {
  if (!arm1->ReadoutOption) return;
  if (DriverServices().ShowReadoutBar && !(DriverServices().OperatorMode && DriverServices().OperatorMode()))
    DriverServices().ShowReadoutBar();
  CMachineMappingState* current = HelperServices().CurrentArmMachine && program
                                      ? HelperServices().CurrentArmMachine(program)
                                      : nullptr;
  (current ? current : arm1)->Readouts = on ? 1 : 0;
  if (DriverServices().RefreshReadouts) DriverServices().RefreshReadouts(program);
}

void ActivateTable(CVTXpart_program* program, CMachineMappingState* arm1, int set, int clear) {
  if (!(arm1->RotabMode & 2)) return;
  if (DriverServices().ShowTableBar) DriverServices().ShowTableBar();
  arm1->RotabMode = (arm1->RotabMode & ~clear) | set;
  if (DriverServices().RefreshDisplays && program) DriverServices().RefreshDisplays(program);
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
  if (Flag(DriverServices().IppServing, program)) {
    if (error && manual == 0 && DriverServices().IppSendError)
      DriverServices().IppSendError(program, text);
    else HelperTrace(L"IPLUSPLUS:IPlusPlusSendMessage: %s\n", text);
    return;
  }
  if ((Flag(DriverServices().SoundOption, program) & 4) && DriverServices().WarningBeep) DriverServices().WarningBeep();
  HWND exec = ExecutionWindow(program);
  if (error && manual == 0 && exec && !Flag(DriverServices().NoExecutionWindow, program)) {
    if (DriverServices().AddExecutionError) DriverServices().AddExecutionError(program, text);
    return;
  }
  if (Win(DriverServices().UtilityDialog, program) && !exec) return;
  if (DriverServices().StatusMessage) DriverServices().StatusMessage(text);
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
  if (Flag(DriverServices().IppServing, program)) {
    if (DriverServices().IppKeyEvent) DriverServices().IppKeyEvent(program, code);
    return;
  }
  HelperTrace(L"SENDCOMMAND: code=%d, arm=%d\n", code, machine->GetArmNumber());
  if (DriverServices().AutomationCommandEvent) {
    HelperTrace(L"AUTOMATION: CMachineWrapper::CommandEvent, Code: %d\n", code);
    DriverServices().AutomationCommandEvent(machine, code);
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
  if (Flag(DriverServices().MultiArmMode, program)) {
    int target = arm >= 1 ? arm : Flag(DriverServices().ActiveArm, program);
    int own = machine->GetArmNumber();
    if ((own == 1 || own == 2) && target != own) {
      if (g_dualDrive && code == VTX_CODE_DONE) return;
      if (DriverServices().SwitchToArm) DriverServices().SwitchToArm(program, own);
    }
  }
  HWND w = TargetWindow(program);
  HWND exec = ExecutionWindow(program);
  HWND mainFrame = DriverServices().MainFrame ? DriverServices().MainFrame() : nullptr;
  switch (code) {
    case VTX_CODE_CANCEL:
      if (ItemEnabled(w, IDCANCEL)) PostCommand(w, IDCANCEL);
      else PostCommand(exec, VTX_CODE_CONTINUE);
      break;
    case VTX_CODE_CONTINUE:
    case VTX_CODE_STOP: PostCommand(exec, code); break;
    case VTX_CODE_CLOSEST_CAD:
      if (exec) PostCommand(exec, code);
      else if (!Flag(DriverServices().Executing, program))
        ClosestCad(machine, program);
      break;
    case VTX_CODE_MANUAL_POSITION:
    case VTX_CODE_MANUAL_DCC:
    case VTX_CODE_APP_EXIT: PostCommand(mainFrame, code); break;
    case VTX_CODE_DONE: CodeDone(machine, program, w); break;
    case VTX_CODE_DEL: CodeDel(program, w); break;
    case VTX_CODE_DELETE_FEATURE:
      if (HWND view = Win(DriverServices().DocumentView, program)) SendMessage(view, kDeleteFeatureMessage, 3, 0);
      break;
    case VTX_CODE_EXECUTE_FEATURE:
      if (!Flag(DriverServices().Executing, program)) PostCommand(Win(DriverServices().DocumentView, program), code);
      break;
    case VTX_CODE_GOTO: CodeGoTo(program, w); break;
    case VTX_CODE_READOUTS_ON: SetReadouts(program, arm1, true); break;
    case VTX_CODE_READOUTS_OFF: SetReadouts(program, arm1, false); break;
    case VTX_CODE_ROTAB1: ActivateTable(program, arm1, 4, 8); break;
    case VTX_CODE_ROTAB2: ActivateTable(program, arm1, 8, 4); break;
    default: break;
  }
}
