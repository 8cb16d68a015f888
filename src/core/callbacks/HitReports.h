#pragma once
// What the controller driver reports between requests: hits taken on the machine
// (send_hit) and the current machine position (UpdateReadouts, update_readouts). Both
// run on the GUI thread; a slave station relays them to its master as text lines.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CMachineInterface;
class CVTXpart_program;

// Message posted to the program's hit window with a learn hit record in lParam.
constexpr UINT WM_LEARN_HIT = 0x0400 + 258;

// The learn hit record: 13 doubles, allocated with new[] by send_hit; the receiver of
// WM_LEARN_HIT owns it and frees it with delete[].
enum LearnHitField {
  HIT_X, HIT_Y, HIT_Z, HIT_I, HIT_J, HIT_K, HIT_WRIST_A, HIT_WRIST_B, HIT_ROTARY_ANGLE,
  HIT_SHANK_I, HIT_SHANK_J, HIT_SHANK_K, HIT_MARKER, HIT_RECORD_SIZE
};

// position and vector: three doubles each; wristAB: A and B or null; shank: three or
// null (the hit vector is used then); a non-zero marker marks the record with 99.
void send_hit(CMachineInterface* machine, double* position, double* vector, double* wristAB, double rotaryAngle,
              int ignored, int arm, double* shank, int marker);

// Flag bits of UpdateReadouts.
enum : unsigned {
  READOUT_STATUS_BAR = 1,  // update the status-bar position
  READOUT_TO_TABLE = 2,    // transform the position into rotary-table coordinates
  READOUT_VISION_FOV = 8,  // update the vision field-of-view symbol
};

void UpdateReadouts(CMachineInterface* machine, double* position, double* rotaryAngle, double* wristABC,
                    unsigned flags, int value, double a, double b, double c, double* extra, double d);
// The older form: all flags, unless the machine's vision readout flag is off.
void update_readouts(double* position, CMachineInterface* machine, double rotaryAngle, double* wristABC, int ignored,
                     bool ignored2, int value, double a, double b, double c, double* extra, double d);

// The field-of-view symbol is redrawn only when something it shows changed.
struct CFovCache {
  bool valid = false;
  double centre[3] = {};
  double position[3] = {};
  double angle = 0;
  int arm = 0;
  const void* tip = nullptr;
  const void* probe = nullptr;
  double zoom = 0;
};
struct CFovState {
  double centre[3] = {};
  double position[3] = {};
  double angle = 0;
  int arm = 0;
  const void* tip = nullptr;
  const void* probe = nullptr;
  bool zoomMatters = false;
  double zoom = 0;
  double sizeLimit = 0;  // program units
};
// True (and the cache updated) when the symbol must be redrawn.
bool FovNeedsRedraw(CFovCache& cache, const CFovState& now);

struct CHitReportServices {
  // Empty: null. Provided by: the machine interface.
  CVTXpart_program* (*ProgramOfMachine)(CMachineInterface* machine) = nullptr;
  // Empty: arm 1. Provided by: the machine interface.
  int (*ArmOfMachine)(CMachineInterface* machine) = nullptr;
  // The program takes hits from this arm (learn-arm-only rule).
  // Empty: false. Provided by: the learn-mode hit intake.
  bool (*TakesHitsFromArm)(CVTXpart_program* program, int arm) = nullptr;
  // The arm-1 machine's rotary-table angle when it has an external table (or bit 2).
  // Empty: false. Provided by: the external devices.
  bool (*TableAngle)(CVTXpart_program* program, double* angle) = nullptr;
  // An external probe head's A and B (its status is asked as well).
  // Empty: false. Provided by: the external devices.
  bool (*ExternalHeadAngles)(CMachineInterface* machine, double* a, double* b) = nullptr;
  // Empty: false. Provided by: the I++ server.
  bool (*IppDrivesProgram)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the I++ server.
  void (*IppSendHit)(const double* position, const double* vector, const double* ab, double angle) = nullptr;
  // Executing without manual hits, or operator mode.
  // Empty: false. Provided by: the learn-mode hit intake.
  bool (*DropsHits)(CVTXpart_program* program) = nullptr;
  // Empty: false. Provided by: the moves and arm relay.
  bool (*IsSlaveStation)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the moves and arm relay.
  void (*SendArmRelayLine)(CMachineInterface* machine, const CString& line) = nullptr;
  // The relay text of three values (mode 0 a position, 1 a vector).
  // Empty: an empty text. Provided by: the moves and arm relay.
  CString (*RelayPointText)(CMachineInterface* machine, int mode, const double* xyz) = nullptr;
  // Empty: -1 (none). Provided by: the moves and arm relay.
  int (*LoadProbeExecutionArm)(CVTXpart_program* program) = nullptr;
  // Corrects driver wrist angles with the machine's wrist maps and stores them.
  // Empty: nothing is done. Provided by: the external devices.
  void (*CorrectWristAngles)(CVTXpart_program* program, CMachineInterface* machine, double* angles, int count) = nullptr;
  // Empty: nothing is done. Provided by: the main frame.
  void (*SwitchMainFrameArm)(CVTXpart_program* program, int arm) = nullptr;
  // Empty: 0. Provided by: the moves and arm relay.
  int (*MultipleArms)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the part program.
  int (*CurrentArm)(CVTXpart_program* program) = nullptr;
  // rot_to_table for a point (mode 0) or vector (mode 1).
  // Empty: nothing is done. Provided by: the compensation.
  void (*RotToTable)(CVTXpart_program* program, int mode, double* xyz, double angle, const double* wrist) = nullptr;
  // Empty: nothing is done. Provided by: the learn-mode hit intake.
  void (*SetLastHitPosition)(CVTXpart_program* program, const double* xyz) = nullptr;
  // Empty: nothing is done. Provided by: the learn-mode hit intake.
  void (*LearnHitEvent)(CMachineInterface* machine, const double* record) = nullptr;
  // Posts WM_LEARN_HIT; true when the receiver took the record.
  // Empty: false. Provided by: the learn-mode hit intake.
  bool (*PostLearnHit)(CVTXpart_program* program, double* record) = nullptr;

  // ---- readouts ----
  // Empty: false. Provided by: the moves and arm relay.
  bool (*ReadoutHold)(CVTXpart_program* program) = nullptr;
  // Empty: false. Provided by: the external devices.
  bool (*LastWristAngles)(CMachineInterface* machine, double* abc) = nullptr;
  // Empty: false. Provided by: the moves and arm relay.
  bool (*ThirdAngleShown)(CMachineInterface* machine) = nullptr;
  // Empty: nothing is done. Provided by: the moves and arm relay.
  void (*StoreReadouts)(CMachineInterface* machine, int value, double a, double b, double c, const double* extra,
                        double d) = nullptr;
  // Empty: nothing is done. Provided by: the I++ server.
  void (*IppReportPosition)(CMachineInterface* machine, const double* position, double angle, const double* abc) =
      nullptr;
  // Probe drawing, status bar and readout window for the display position.
  // Empty: nothing is done. Provided by: the moves and arm relay.
  void (*ShowReadoutPosition)(CVTXpart_program* program, CMachineInterface* machine, const double* display,
                              unsigned flags) = nullptr;
  // The vision object's state; false without one (or with its readout flag off for
  // ReadoutsEnabled).
  // Empty: false. Provided by: the live image and vision.
  bool (*VisionFovState)(CVTXpart_program* program, CMachineInterface* machine, CFovState* state) = nullptr;
  // Empty: false. Provided by: the live image and vision.
  bool (*VisionReadoutsEnabled)(CMachineInterface* machine) = nullptr;
  // Empty: nothing is done. Provided by: the live image and vision.
  void (*DrawVisionFOV)(CVTXpart_program* program, const double* centre) = nullptr;
  // Empty: nothing is done. Provided by: the portable arms.
  void (*RefreshTrackerWindow)(CVTXpart_program* program) = nullptr;
};
CHitReportServices& HitReportServices();
