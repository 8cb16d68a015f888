#pragma once
// The execute list as the part program reads and writes it: the modal state of one
// arm at one execution level and its queue of machine requests. The execution folder
// derives the full execute list from it; the program reaches the rest of it through
// the virtual operations.
#include <memory>

#include "core/values/RiruVar.h"
#include "platform/afx/WinTypes.h"

class CVTXcommand;
class CMachineRequestBase;
class CVTXpart_program;

// StateFlags bits.
enum : DWORD {
  LIST_NO_STEP_A = 0x8,   // step mode does not apply (0x8 or 0x10)
  LIST_NO_STEP_B = 0x10,
  SUSPENDED = 0x40,       // a modal interaction or an out-of-band run is in progress
  SCRIPT_DRIVEN = 0x80,
  LIST_DEFERRED = 0x200,
  ENDING = 0x400,
  END_WITH_PENDING = 0x1000,
};

class CModalSettingsBase {
 public:
  explicit CModalSettingsBase(CVTXpart_program* program) : Program(program) {}
  // Deleting an execute list unlinks it from its program and ends its execution as
  // its EndCondition says.
  virtual ~CModalSettingsBase() = default;
  CModalSettingsBase(const CModalSettingsBase&) = delete;
  CModalSettingsBase& operator=(const CModalSettingsBase&) = delete;

  // The arm (1 to 4) the list belongs to; 1 without a second arm.
  virtual int GetArmNumber() const { return Arm; }
  // One execution level out / in for the same arm; null when none.
  virtual CModalSettingsBase* GetParentSettings() const { return nullptr; }
  virtual CModalSettingsBase* GetNextSettings() const { return nullptr; }
  virtual void SetFeature(CVTXcommand* feature) { CurrentFeature = feature; }
  virtual void SetCurrentAlignment(CVTXcommand* alignment, int deletePrevious, int recompute) {
    CurrentAlignment = alignment;
  }
  // Presses Stop on the execution window; nothing without one.
  virtual void StopExecutionWindow(int queueRequested) {}
  // Non-zero when this is the learn-time settings of a program.
  virtual int IsLearnSettings() const { return 0; }

  // Unlinks a request from the queue, moving every pointer into the queue that
  // pointed at it, and deletes it.
  void DeleteRequest(CMachineRequestBase* r);
  // Links a new request after RequestTail.
  void AppendRequest(CMachineRequestBase* r);
  // Deletes every request, always the head.
  void DeleteAllRequests();
  int HasRequests() const { return RequestHead != nullptr; }

  CVTXpart_program* Program;  // not owned

  // ---- request queue (owned: the requests) ----
  CMachineRequestBase* RequestHead = nullptr;
  CMachineRequestBase* RequestTail = nullptr;
  CMachineRequestBase* CurrentRequest = nullptr;
  CMachineRequestBase* ActiveRequest = nullptr;
  CMachineRequestBase* AlternateHead = nullptr;

  // ---- commands (not owned) ----
  CVTXcommand* ExecutingCommand = nullptr;
  CVTXcommand* ReportingCommand = nullptr;
  CVTXcommand* StartCommand = nullptr;
  CVTXcommand* EndCommand = nullptr;
  CVTXcommand* PendingOutOfOrderCommand = nullptr;
  CVTXcommand* OutOfOrderCommand = nullptr;
  CVTXcommand* JumpTarget = nullptr;
  CVTXcommand* CurrentLoop = nullptr;
  CVTXcommand* CurrentAlignment = nullptr;
  CVTXcommand* ActiveProbe = nullptr;
  CVTXcommand* CurrentFeature = nullptr;
  unsigned ProbeKindCache = 0;  // the probe-kind bits last worked out for this list's tip
  CVTXcommand* ErrorLabel[2] = {};
  CVTXcommand* FeatureErrorTarget = nullptr;
  CVTXcommand* ErrorTrackingTarget = nullptr;
  CVTXcommand* DialogCommand = nullptr;
  CVTXcommand* GapOnlyCommand = nullptr;  // the current GAP ONLY command
  // The I++ server's command lists, linked through the commands' next links. The
  // execution loop runs them while the server runs and deletes their finished heads.
  CVTXcommand* IppHead = nullptr;
  CVTXcommand* IppTail = nullptr;
  CVTXcommand* IppCursor = nullptr;      // the next command to run
  CVTXcommand* FastIppHead = nullptr;    // run before the normal list
  CVTXcommand* FastIppCursor = nullptr;
  class CVTXtip_data* ActiveTip = nullptr;  // the tip this list measures with, not owned
  void* ExecuteDialog = nullptr;  // the execution window while it is open, not owned

  // ---- state words ----
  int Arm = 1;
  int PathMode = 0;
  int PathComplete = 0;
  int Paused = 0;
  int ExecuteMode = 0;  // 0 learn, 1 executing, 2 simulating or creating a path, 8 nested
  int StepMode = 0;     // 0 off, 1 stopped, 2 step one command, other: run to the end
  DWORD StateFlags = 0;
  int EndCondition = 0;  // 1 normal end, 2 path creation complete
  int ClearancePlaneState = 0;
  int DccMotionQueued = 0;
  int SyncState = 0;
  int ErrorVariableSet = 0;
  // The variables of this execution, owned; null until an assignment makes one.
  std::unique_ptr<CBoundRiruVarTree> VariableTable;
  // The command whose variables automation reaches through this list (null: none), not owned.
  CVTXcommand* VariableScope = nullptr;
  BYTE InLoop = 0;
  UINT_PTR TimerId = 0;
  int DisplayPrecision = 4;
  int BusyWord = 0;  // the dialog record's busy word
  BYTE ReportOutput = 0;  // the run's report output; off while the status window reports

  // ---- auto trigger (global helpers) ----
  int AutoTriggerOn = 0;        // take the hit within AutoTriggerDist of the target line
  int TriggerPlaneOn = 0;       // take the hit where the probe crosses the feature's trigger plane
  int AutoTriggerBeep = 0;      // beep how far the probe still is while no hit is taken
  double AutoTriggerDist = 0.0; // program units
  // ---- end of auto trigger ----
};

// The list's executing command, with the summary-tree highlight moved when asked.
void SetExecutingCommand(CModalSettingsBase* list, CVTXcommand* command, int highlight);
void SetReportingCommand(CModalSettingsBase* list, CVTXcommand* command);
