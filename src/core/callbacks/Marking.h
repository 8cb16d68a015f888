#pragma once
// Marking the commands of a run, and running one command at once outside a run.
class CVTXcommand;
class CVTXpart_program;
class CVTXtip_data;

// 1 when the command may be marked in the situation the caller has walked the program
// to (machine mode, pending measured feature, tip changes, moves). `markAlignment`:
// the operator's answer to marking features inside alignment blocks in manual mode.
int is_object_markable(CVTXpart_program* program, CVTXcommand* command, int markAlignment);
// Marks every markable command after one question; returns the commands visited.
int mark_all_features(CVTXpart_program* program);
// Runs one command (a feature with its block) at once; with `path` as a simulation that
// draws the probe path. collisionKind 0 switches collision detection on and off, 1
// only on, 3 only off. 1 when the simulation collided.
int execute_command_now(CVTXpart_program* program, CVTXtip_data* tip, int collisionKind, CVTXcommand* command,
                        int path, int runToEnd, void* extra);

// Immediate-execution kinds the commands read while they run.
enum : int {
  IMMEDIATE_PATH_STOP = 4,   // path simulation, stops at the first collision
  IMMEDIATE_PATH_ALL = 5,    // path simulation to the end
  IMMEDIATE_RUN = 7,
  IMMEDIATE_RUN_ALL = 6,
  IMMEDIATE_PATH_EXTRA = 8,  // path simulation with the caller's data
};
int ImmediateKind(int path, int runToEnd, const void* extra);

// What marking and immediate runs need of the execution machinery; each part registers.
struct CMarkingServices {
  // The machine mode of the current modal settings: 0 DCC, 1 manual.
  // Empty: nothing is done. Provided by: the execution list.
  void (*SetMachineMode)(CVTXpart_program* program, int mode) = nullptr;
  // Empty: false. Provided by: the alignments.
  bool (*InsideAlignmentBlock)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
  // Empty: false. Provided by: the path optimisation.
  bool (*Importing)(CVTXpart_program* program) = nullptr;
  // The automation object's stored answer while automation drives the program.
  // Empty: false. Provided by: the automation objects.
  bool (*AutomationAnswer)(int* answer) = nullptr;
  // ---- immediate runs ----
  // Saves or restores execute mode, kind, executing command, feature and machine mode.
  // Empty: null. Provided by: the path optimisation.
  void* (*SaveRunState)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the path optimisation.
  void (*RestoreRunState)(CVTXpart_program* program, void* state) = nullptr;
  // Empty: nothing is done. Provided by: the path optimisation.
  void (*SetCollisionDetection)(CVTXpart_program* program, bool on, CVTXtip_data* tip) = nullptr;
  // Prepares the settings for the command, runs it (and its block and
  // further lists), stopping after a collision when asked; then drives the queue.
  // Empty: nothing is done. Provided by: the path optimisation.
  void (*RunNow)(CVTXpart_program* program, CVTXcommand* command, CVTXtip_data* tip, int kind, bool stopOnCollision) =
      nullptr;
  // Empty: 0. Provided by: the path optimisation.
  int (*CollisionCount)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the path optimisation.
  void (*EndPathSimulation)(CVTXpart_program* program, int kind) = nullptr;
};
CMarkingServices& MarkingServices();
