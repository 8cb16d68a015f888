#pragma once
// What the controller side tells the operator (send_message) and asks of the program
// (send_command): a console, jog-box or arm key, or a code the driver raises, becomes
// the action the program takes for the same button on screen. Every action posts a
// window message, so it takes effect after the caller returns.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CMachineMappingState;
class CPoint3;
class CVTXcommand;
class CVTXpart_program;

// Command codes the driver sends.
enum : int {
  VTX_CODE_CANCEL = 2,
  VTX_CODE_CONTINUE = 932,
  VTX_CODE_STOP = 933,
  VTX_CODE_MANUAL_POSITION = 1295,
  VTX_CODE_DONE = 4030,
  VTX_CODE_DEL = 4050,
  VTX_CODE_DELETE_FEATURE = 4051,
  VTX_CODE_EXECUTE_FEATURE = 5300,
  VTX_CODE_GOTO = 5352,
  VTX_CODE_READOUTS_ON = 5510,
  VTX_CODE_READOUTS_OFF = 5511,
  VTX_CODE_ROTAB1 = 5512,
  VTX_CODE_ROTAB2 = 5513,
  VTX_CODE_CLOSEST_CAD = 12839,
  VTX_CODE_MANUAL_DCC = 22947,
  VTX_CODE_APP_EXIT = 57665,
};

// The windows, dialogs and program states the two functions act on, offered by the
// main frame, the execution window and the program. Absent points count as "none".
struct CDriverServices {
  // The program serves an I++ client; an error text or a key event for it.
  // Empty: 0. Provided by: the I++ server.
  int (*IppServing)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the I++ server.
  void (*IppSendError)(CVTXpart_program* program, LPCWSTR text) = nullptr;
  // Empty: nothing is done. Provided by: the I++ server.
  void (*IppKeyEvent)(CVTXpart_program* program, int code) = nullptr;
  // Fires the command event of the automation machine objects bound to the machine.
  // Empty: nothing is done. Provided by: the automation objects.
  void (*AutomationCommandEvent)(CMachineMappingState* machine, int code) = nullptr;
  // The warning beep of driver messages (option bit 4) and the beep itself.
  // Empty: 0. Provided by: the part program.
  int (*SoundOption)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the application object.
  void (*WarningBeep)() = nullptr;
  // The execution window of the current execute list (arm 0) or of an arm, its open
  // child dialog, and the program's no-execution-window flag.
  // Empty: 0. Provided by: the execution window.
  HWND (*ExecutionWindow)(CVTXpart_program* program, int arm) = nullptr;
  // Empty: 0. Provided by: the execution window.
  HWND (*ExecutionChildDialog)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the execution window.
  int (*NoExecutionWindow)(CVTXpart_program* program) = nullptr;
  // Adds a text to the execution window's error list.
  // Empty: nothing is done. Provided by: the execution window.
  void (*AddExecutionError)(CVTXpart_program* program, LPCWSTR text) = nullptr;
  // The open utility dialog (set-up or calibration) and whether keys go to it.
  // Empty: 0. Provided by: the probe calibration.
  HWND (*UtilityDialog)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the probe calibration.
  int (*RoutesKeysToUtility)(CVTXpart_program* program) = nullptr;
  // Further dialogs of the program that a GoTo never cancels.
  // Empty: 0. Provided by: the dialog bases and settings pages.
  int (*IsProgramDialog)(CVTXpart_program* program, HWND window) = nullptr;
  // Empty: nothing is done. Provided by: the main frame.
  void (*StatusMessage)(LPCWSTR text) = nullptr;
  // Arms of a multiple-arm program.
  // Empty: 0. Provided by: the moves and arm relay.
  int (*MultiArmMode)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the part program.
  int (*ActiveArm)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the part program.
  void (*SwitchToArm)(CVTXpart_program* program, int arm) = nullptr;
  // The current execute list: executing, its toggle flag, quiet mode, manual mode.
  // Empty: 0. Provided by: the execution list.
  int (*Executing)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the execution window.
  int (*ExecuteToggleFlag)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the automation objects.
  int (*QuietMode)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the execution list.
  int (*ManualMode)(CVTXpart_program* program) = nullptr;
  // The pending request of the execute list when it is a completed manual hit.
  // Empty: null. Provided by: the learn-mode hit intake.
  void* (*CompletedManualHit)(CVTXpart_program* program) = nullptr;
  // Windows: the active window, and a dialog's item present, enabled, focused, visible.
  // Empty: 0. Provided by: the main frame.
  HWND (*ActiveWindow)() = nullptr;
  // Empty: 0. Provided by: the main frame.
  int (*ItemPresent)(HWND window, int id) = nullptr;
  // Empty: 0. Provided by: the main frame.
  int (*ItemEnabled)(HWND window, int id) = nullptr;
  // Empty: 0. Provided by: the main frame.
  int (*ItemHasFocus)(HWND window, int id) = nullptr;
  // Empty: 0. Provided by: the main frame.
  int (*ItemVisible)(HWND window, int id) = nullptr;
  // Empty: 0. Provided by: the main frame.
  int (*IsDialog)(HWND window) = nullptr;
  // Empty: 0. Provided by: the main frame.
  HWND (*MainFrame)() = nullptr;
  // Empty: 0. Provided by: the main frame.
  HWND (*DocumentView)(CVTXpart_program* program) = nullptr;
  // Pushes an undo marker unless the undo stack is suspended.
  // Empty: nothing is done. Provided by: the undo stack.
  void (*PushUndoMarker)(CVTXpart_program* program) = nullptr;
  // Machine kind: a tracker.
  // Empty: 0. Provided by: the machine interface.
  int (*IsTracker)() = nullptr;
  // Empty: 0. Provided by: the application object.
  int (*OperatorMode)() = nullptr;
  // Empty: nothing is done. Provided by: the main frame.
  void (*ShowReadoutBar)() = nullptr;
  // Empty: nothing is done. Provided by: the main frame.
  void (*ShowTableBar)() = nullptr;
  // Empty: nothing is done. Provided by: the moves and arm relay.
  void (*RefreshReadouts)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the main frame.
  void (*RefreshDisplays)(CVTXpart_program* program) = nullptr;
  // The point-picking mode word and the readout option word (setting ReadoutSetup).
  // Empty: 0. Provided by: the graphics view.
  int (*PointPickingMode)(CVTXpart_program* program) = nullptr;
  // Empty: null. Provided by: the moves and arm relay.
  unsigned* (*ReadoutOptionWord)(CVTXpart_program* program) = nullptr;
  // The guided-measurement form takes the Del key (and steps back) when it may.
  // Empty: 0. Provided by: the guided measurement.
  int (*GuidedFormTakesDel)(CVTXpart_program* program) = nullptr;
  // The distance-to-CAD readout from the current probe position.
  // Empty: nothing is done. Provided by: the CAD model.
  void (*UpdateDistanceToCad)(CVTXpart_program* program) = nullptr;
  // Closest-CAD search: the probe position and vector of the active tip; the nearest
  // CAD point (tolerance in mm) with its element id and handle; the command nearest a
  // position within a search distance; the guided form shows a command.
  // Empty: false. Provided by: the CAD model.
  bool (*ReadProbePosition)(CVTXpart_program* program, CMachineMappingState* machine, CPoint3* position,
                            CPoint3* vector) = nullptr;
  // Empty: false. Provided by: the CAD model.
  bool (*FindNominalsOnCad)(CVTXpart_program* program, const CPoint3& position, const CPoint3& vector,
                            double toleranceMm, int flag, int* elementId, int* handle, CPoint3* point,
                            CPoint3* pointVector) = nullptr;
  // Empty: 0. Provided by: the probe data.
  int (*ActiveTipTypeBits)(CVTXpart_program* program) = nullptr;
  // Empty: null. Provided by: the CAD model.
  CVTXcommand* (*NearestCommand)(CVTXpart_program* program, const CPoint3& position, double searchDistance) = nullptr;
  // Empty: nothing is done. Provided by: the guided measurement.
  void (*ShowInGuidedForm)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
};

CDriverServices& DriverServices();

// The record posted with the closest-CAD messages 1794 (the whole block) and 1800 (its
// point record). Fields left zero are never filled here.
struct CClosestCadPoint {
  int reserved0 = 0;
  double point[3] = {};
  double vector[3] = {};
  int reserved1 = 0;
};
struct CClosestCadBlock {
  int elementId = 0;
  int handle = 0;
  int reserved = 0;
  CClosestCadPoint point;
};

void send_message(CMachineMappingState* machine, const CString& text, int error, int manual);
void send_message(CMachineMappingState* machine, UINT stringId, int error, int manual);
void send_message(CMachineMappingState* machine, LPCWSTR text, int error, int manual);
void send_command(CMachineMappingState* machine, int code, int spare, int arm);
