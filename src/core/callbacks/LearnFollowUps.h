#pragma once
// Tidying after interactive or scripted work, and the drawn probe following the
// machine: cancelling a learned command removes what learning inserted; after a Basic
// script the arms it touched are brought up to date; animate_probe moves the drawn
// probe and the machine model.
#include "geometry/core/Point3.h"

class CMachineInterface;
class CVTXcommand;
class CVTXpart_program;
class CVTXtip_data;

void cancel_learn_command(CVTXpart_program* program, bool refresh);
void update_arms_after_script(CVTXpart_program* program, CVTXcommand* script, bool deleteRequests);
int animate_probe(CVTXpart_program* program, CPoint3& position, CVTXtip_data* tip, int a, int b, bool force);

// A position closer than this (program units, times the unit factor: 0.001 mm) to the
// machine's last position redraws nothing unless forced.
constexpr double kProbeMoveThreshold = 3.937e-05;
bool ProbeMovedEnough(const CPoint3& last, const CPoint3& now, double unitFactor);

struct CLearnServices {
  // The command being learned by the current execute list (null: none) and its reset.
  // Empty: null. Provided by: the learn-mode hit intake.
  CVTXcommand* (*LearnedCommand)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the learn-mode hit intake.
  void (*ClearLearned)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the learn-mode hit intake.
  void (*SetLearnPending)(CVTXpart_program* program, int on) = nullptr;
  // The operator's answer whether to remove the learned command: 2 keep it, other
  // non-zero remove it with its subcommands, 0 remove it alone.
  // Empty: 2, the feature is kept. Provided by: the global helpers.
  int (*RemovalQuery)(CVTXpart_program* program) = nullptr;
  // Per arm after a script: requests deleted, parameters recomputed, and a wrist move
  // queued when the active tip's angles changed.
  // Empty: nothing is done. Provided by: the Basic scripting.
  void (*RefreshArmAfterScript)(CVTXpart_program* program, int arm, CVTXcommand* script, bool deleteRequests) = nullptr;
  // Empty: false. Provided by: the Basic scripting.
  bool (*ScriptRanOnArm)(CVTXcommand* script, int arm) = nullptr;
  // ---- the drawn probe ----
  // Empty: false. Provided by: the learn-mode hit intake.
  bool (*LastPosition)(CVTXpart_program* program, CPoint3* last) = nullptr;
  // Empty: false. Provided by: the graphics view.
  bool (*ModelAsksRedraw)(CVTXpart_program* program) = nullptr;
  // Poses the machine model; false when the model cannot take the position.
  // Empty: false. Provided by: the graphics view.
  bool (*PoseMachine)(CVTXpart_program* program, const CPoint3& position, CVTXtip_data* tip) = nullptr;
  // Empty: false. Provided by: the learn-mode hit intake.
  bool (*CheckingExecution)(CVTXpart_program* program) = nullptr;
  // Empty: null. Provided by: the learn-mode hit intake.
  CMachineInterface* (*CurrentMachine)(CVTXpart_program* program) = nullptr;
  // Draws the probe, stores the last position and updates the status bar.
  // Empty: nothing is done. Provided by: the graphics view.
  void (*DrawProbe)(CVTXpart_program* program, const CPoint3& position, CVTXtip_data* tip) = nullptr;
};
CLearnServices& LearnServices();
