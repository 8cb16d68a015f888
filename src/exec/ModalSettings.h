#pragma once
// The execute list: the modal state of one arm at one execution level, its range of
// commands and its queue of machine requests. An execution creates one; deleting it
// ends the execution as its EndCondition says.
#include "core/program/ModalSettingsBase.h"

class CVTXcommand;
class CVTXpart_program;

class CModalSettings : public CModalSettingsBase {
 public:
  // The learn-time settings of a program (arm 1, not executing).
  static CModalSettings* CreateLearnSettings(CVTXpart_program* program);
  // A new execute list for the commands start..end on an arm, one level in from the
  // arm's current list. It is announced to the machine interface, whose timer then
  // runs the program's execution loop. Null for a missing program or start command.
  static CModalSettings* StartExecution(CVTXpart_program* program, CVTXcommand* start, CVTXcommand* end, int arm,
                                        int stepMode);

  // Ends the execution at once: outstanding requests are completed as cancelled and
  // the list is deleted. The caller must not use the list afterwards.
  void Cancel();
  ~CModalSettings() override;

  int GetArmNumber() const override;
  CModalSettingsBase* GetParentSettings() const override { return m_parent; }
  CModalSettingsBase* GetNextSettings() const override { return m_next; }
  int IsLearnSettings() const override { return m_learn; }
  void StopExecutionWindow(int queueRequested) override;

  // ---- machine parameters (set by the parameter commands) ----
  // Distances in program units unless stated; speeds in percent of the machine's top
  // speed, or in mm/s while the program's AbsoluteSpeeds option is on.
  float m_fPrehit = 0.0f;
  float m_fRetract = 0.0f;
  float m_fCheck = 0.0f;            // check distance
  float m_fFindHolePercent = 1.0f;  // find-hole check percentage
  double m_dMoveSpeed = 20.0;
  double m_dTouchSpeed = 2.0;
  double m_dScanSpeed = 10.0;
  double m_dManRetract = 0.0;  // manual retract distance, millimetres
  int m_nMode = 0;             // execution mode: 0 DCC, 1 MANUAL
  int m_nFlyMode = 0;          // fly mode switch
  CVTXcommand* m_pDimFormat = nullptr;  // the DIMENSION FORMAT in force, not owned
  CVTXcommand* m_pCol132 = nullptr;     // the 132-column command, not owned
  // A new list starts from the parameters of the list it runs inside.
  void CopyMachineParameters(const CModalSettings& from);
  // The settings commands of a program use now, as the full execute list; null when
  // the program has none.
  static CModalSettings* Current(CVTXpart_program* program);
  // Clears every list's pointer to a command that is being destroyed.
  static void ForgetParameterCommand(CVTXpart_program* program, CVTXcommand* command);
  // ---- end of machine parameters ----


  // ---- modal state at a command (update_global_parameters) ----
  // What the modal commands set and the update puts back to its default when no
  // command of the kind stands above the command (the machine parameters above are
  // the others). Command references are not owned.
  // Stores the probe file command in force; the tag only names the caller in traces.
  void SetActiveProbe(CVTXcommand* probe, int tag) { ActiveProbe = probe; }
  CVTXcommand* LastUpdateCommand = nullptr;  // the command the state was last brought to
  CVTXcommand* RecalledViewSet = nullptr;    // RECALL VIEWSET in force
  int RmeasMode = 0;                         // RMEAS MODE
  int Workplane = 0;                         // WORKPLANE code
  int PolarVectorComp = 0;                   // POLARVECTORCOMP on (1) or off
  CVTXcommand* DimensionStart = nullptr;     // the open location or true-position start
  int Clamp = 0;                             // CLAMP value
  CVTXcommand* ClearancePlane = nullptr;     // CLEARP in force
  CVTXcommand* ClearancePlaneInUse = nullptr;  // the plane moves go through
  int ClearanceOn = 0;                       // the clearance plane's move switch
  int DatumDefinition = 0;                   // DATDEF word
  int ProbeComp = 1;                         // PROBECOMP on (1) or off
  int TriggerTolWord = 0;                    // TRIGGERTOLERANCE word and value
  double TriggerTolValue = 0.0;
  CVTXcommand* AutoTrigger = nullptr;        // AUTOTRIGGER in force
  CVTXcommand* VideoSetup = nullptr;         // VIDEOSETUP in force
  CVTXcommand* ArrayIndex = nullptr;         // ARRAY INDEX in force
  CVTXcommand* Statistics = nullptr;         // STATISTICS in force
  CVTXcommand* RetroOnlyCommand = nullptr;   // RETROLINEAR ONLY in force
  CVTXcommand* PosReportCommand = nullptr;   // POSITIVE REPORTING in force
  int IgnoreMotionErrors = 0;                // IGNOREMOTIONERRORS word
  int DefaultDisplayPrecision = 4;           // DisplayPrecision without DISPLAYPRECISION
  void* ProbeReference[2] = {};              // further probe records a LOADPROBE leaves, not owned
  // ---- end of modal state at a command ----

 private:
  CModalSettings(CVTXpart_program* program, int arm, int learn);
  CModalSettings* m_parent = nullptr;  // not owned
  CModalSettings* m_next = nullptr;    // not owned: the inner list deletes itself
  int m_learn = 0;
};

// What the execute lists reach in later areas.
struct CExecuteListServices {
  // A new list is announced to the machine interface, whose timer then runs it.
  // Empty: the list is not run. Provided by: the machine interface.
  void (*ListStarted)(CModalSettings* list) = nullptr;
  // An ended list loses its timer.
  // Empty: nothing is stopped. Provided by: the machine interface.
  void (*ListEnded)(CModalSettings* list) = nullptr;
  // Stop is pressed on the execution window.
  // Empty: nothing is done. Provided by: the execution window.
  void (*StopPressed)(CModalSettings* list, int queueRequested) = nullptr;
};

// The process-wide table, filled during start-up and only read afterwards.
CExecuteListServices& ExecuteListServices();
