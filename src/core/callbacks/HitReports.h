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
  CVTXpart_program* (*ProgramOfMachine)(CMachineInterface* machine) = nullptr;
  int (*ArmOfMachine)(CMachineInterface* machine) = nullptr;
  // The program takes hits from this arm (learn-arm-only rule).
  bool (*TakesHitsFromArm)(CVTXpart_program* program, int arm) = nullptr;
  // The arm-1 machine's rotary-table angle when it has an external table (or bit 2).
  bool (*TableAngle)(CVTXpart_program* program, double* angle) = nullptr;
  // An external probe head's A and B (its status is asked as well).
  bool (*ExternalHeadAngles)(CMachineInterface* machine, double* a, double* b) = nullptr;
  bool (*IppDrivesProgram)(CVTXpart_program* program) = nullptr;
  void (*IppSendHit)(const double* position, const double* vector, const double* ab, double angle) = nullptr;
  // Executing without manual hits, or operator mode.
  bool (*DropsHits)(CVTXpart_program* program) = nullptr;
  bool (*IsSlaveStation)(CVTXpart_program* program) = nullptr;
  void (*SendArmRelayLine)(CMachineInterface* machine, const CString& line) = nullptr;
  // The relay text of three values (mode 0 a position, 1 a vector).
  CString (*RelayPointText)(CMachineInterface* machine, int mode, const double* xyz) = nullptr;
  int (*LoadProbeExecutionArm)(CVTXpart_program* program) = nullptr;
  // Corrects driver wrist angles with the machine's wrist maps and stores them.
  void (*CorrectWristAngles)(CVTXpart_program* program, CMachineInterface* machine, double* angles, int count) = nullptr;
  void (*SwitchMainFrameArm)(CVTXpart_program* program, int arm) = nullptr;
  int (*MultipleArms)(CVTXpart_program* program) = nullptr;
  int (*CurrentArm)(CVTXpart_program* program) = nullptr;
  // rot_to_table for a point (mode 0) or vector (mode 1).
  void (*RotToTable)(CVTXpart_program* program, int mode, double* xyz, double angle, const double* wrist) = nullptr;
  void (*SetLastHitPosition)(CVTXpart_program* program, const double* xyz) = nullptr;
  void (*LearnHitEvent)(CMachineInterface* machine, const double* record) = nullptr;
  // Posts WM_LEARN_HIT; true when the receiver took the record.
  bool (*PostLearnHit)(CVTXpart_program* program, double* record) = nullptr;

  // ---- readouts ----
  bool (*ReadoutHold)(CVTXpart_program* program) = nullptr;
  bool (*LastWristAngles)(CMachineInterface* machine, double* abc) = nullptr;
  bool (*ThirdAngleShown)(CMachineInterface* machine) = nullptr;
  void (*StoreReadouts)(CMachineInterface* machine, int value, double a, double b, double c, const double* extra,
                        double d) = nullptr;
  void (*IppReportPosition)(CMachineInterface* machine, const double* position, double angle, const double* abc) =
      nullptr;
  // Probe drawing, status bar and readout window for the display position.
  void (*ShowReadoutPosition)(CVTXpart_program* program, CMachineInterface* machine, const double* display,
                              unsigned flags) = nullptr;
  // The vision object's state; false without one (or with its readout flag off for
  // ReadoutsEnabled).
  bool (*VisionFovState)(CVTXpart_program* program, CMachineInterface* machine, CFovState* state) = nullptr;
  bool (*VisionReadoutsEnabled)(CMachineInterface* machine) = nullptr;
  void (*DrawVisionFOV)(CVTXpart_program* program, const double* centre) = nullptr;
  void (*RefreshTrackerWindow)(CVTXpart_program* program) = nullptr;
};
CHitReportServices& HitReportServices();
