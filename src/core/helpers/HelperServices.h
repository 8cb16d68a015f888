#pragma once
// What the global helpers read of the part program's modal state, its windows and the
// machines, offered by the folders that own that state. They register at start-up;
// an empty point means the service is absent and the stated fallback is used.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CMachineMappingState;
class CPoint3;
class CTransform;
class CVTXcommand;
class CVTXpart_program;
class CVTXtip_data;
class CWnd;
struct CTempCompData;

struct CHelperServices {
  // Display precision of the program's current modal settings (normally 1 to 6);
  // 3 without the service or without a program.
  // Empty: 3. Provided by: the execution list.
  int (*DisplayPrecision)(CVTXpart_program* program) = nullptr;
  // Program units per inch: 25.4 for millimetre programs, 1 for inch programs (the
  // fallback).
  // Empty: 1 (inches). Provided by: the part program.
  double (*UnitFactor)(CVTXpart_program* program) = nullptr;

  // ---- the program's command-text writer (the edit window or an attached sink) ----
  // Appends one piece to the current line: attribute byte, field kind (0 plain, 1 text
  // field, 2 value field, 5 + n keyword list with item n selected), field flags, the
  // field's data-type code and element index. Returns -1 when nothing was stored.
  // Empty: 0. Provided by: the part program.
  int (*WriteCommandText)(CVTXpart_program* program, LPCWSTR text, int attribute, int kind, int flags,
                          int typeCode, int index) = nullptr;
  // Begins a command's lines; the result is handed back by new_command_ex.
  // Empty: 0. Provided by: the part program.
  int (*StartCommandText)(CVTXcommand* command) = nullptr;
  // Empty: nothing is done. Provided by: the part program.
  void (*NewTextLine)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the part program.
  void (*EndCommandText)(CVTXpart_program* program) = nullptr;
  // The pieces between these two form one field group (a point's three components).
  // Empty: nothing is done. Provided by: the part program.
  void (*BeginFieldGroup)(CVTXcommand* command) = nullptr;
  // Empty: nothing is done. Provided by: the part program.
  void (*EndFieldGroup)(CVTXpart_program* program) = nullptr;

  // ---- what the lookup of commands by id needs ----
  // The edit window takes in an edit of the current line not yet read into the program.
  // Empty: nothing is done. Provided by: the edit window.
  void (*CommitPendingEdit)(CVTXpart_program* program) = nullptr;
  // The option that lets references from a subroutine body reach the calling program.
  // Empty: 0. Provided by: the flow commands.
  int (*SubroutineSearchesCaller)(CVTXpart_program* program) = nullptr;
  // Execute mode of the program's current modal settings (0 while learning).
  // Empty: 0. Provided by: the execution list.
  int (*ExecuteMode)(CVTXpart_program* program) = nullptr;
  // The command that called a subroutine start during execution, or null.
  // Empty: null. Provided by: the flow commands.
  CVTXcommand* (*SubroutineCaller)(CVTXcommand* subroutineStart) = nullptr;
  // Parses an id as an expression. -1: not parsed; 0: parsed, but its root is neither
  // a feature reference nor an addition; 1: evaluated with `context`, *found the
  // command of the resulting feature reference (or null).
  // Empty: 0. Provided by: the expression language.
  int (*EvaluateReferenceId)(CVTXpart_program* program, LPCWSTR id, CVTXcommand* context,
                             CVTXcommand** found) = nullptr;
  // The modal settings' table of feature-reference variables: whether there is one,
  // the id with every bracketed index list evaluated, and the lookup of a name.
  // Empty: 0. Provided by: the expression language.
  int (*HasFeatureReferenceTable)(CVTXpart_program* program) = nullptr;
  // Empty: an empty text. Provided by: the expression language.
  CString (*NormalizeIndexLists)(CVTXpart_program* program, LPCWSTR id) = nullptr;
  // Empty: null. Provided by: the expression language.
  CVTXcommand* (*FindFeatureReference)(CVTXpart_program* program, LPCWSTR name) = nullptr;
  // A new search-id proxy for a pattern id (not in the list, owned by the caller), or
  // null when the id is not a valid pattern.
  // Empty: null. Provided by: the part program.
  CVTXcommand* (*CreateSearchIdProxy)(CVTXpart_program* program, LPCWSTR id, int modeSwitch, int mode,
                                      CVTXcommand* start) = nullptr;
  // The outside alignment name that a RECALL alignment command recalls.
  // Empty: an empty text. Provided by: the alignments.
  CString (*RecalledAlignmentName)(CVTXcommand* recall) = nullptr;
  // The expression store: whether an expression of `command` refers to `target`'s id,
  // and renaming such references from one id to another.
  // Empty: 0. Provided by: the expression language.
  int (*ExpressionRefersTo)(CVTXpart_program* program, CVTXcommand* command, CVTXcommand* target) = nullptr;
  // Empty: nothing is done. Provided by: the expression language.
  void (*RenameExpressionReferences)(CVTXpart_program* program, CVTXcommand* command, LPCWSTR oldId,
                                     LPCWSTR newId) = nullptr;
  // Queues one update of a command's edit-window text.
  // Empty: nothing is done. Provided by: the edit window.
  void (*QueueCommandTextUpdate)(CVTXcommand* command) = nullptr;
  // The attaching commands of the program, one at a time from index 0: the attach
  // command's unique id and the program holding it; false past the end.
  // Empty: false. Provided by: the flow commands.
  bool (*AttachingCommand)(CVTXpart_program* program, int index, ULONGLONG* uid,
                           CVTXpart_program** holder) = nullptr;

  // ---- machines, tips and program state read by the point mapping ----
  // The machine of arm 1 of a program (the globally active machine when the program or
  // that machine is missing); the machine of the program's current arm.
  // Empty: null. Provided by: the compensation.
  CMachineMappingState* (*Arm1Machine)(CVTXpart_program* program) = nullptr;
  // Empty: null. Provided by: the compensation.
  CMachineMappingState* (*CurrentArmMachine)(CVTXpart_program* program) = nullptr;
  // Temperature compensation: switch, mode (setting TempCompAutomatic), calibration in
  // progress, the best-fit scale factor (1 without a scaling alignment), and the part
  // fields of the active TEMPCOMP command of the current arm (false when none).
  // Empty: 0. Provided by: the compensation.
  int (*TempCompOn)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the compensation.
  int (*TempCompMode)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the compensation.
  int (*TempCompCalibrating)(CVTXpart_program* program) = nullptr;
  // Empty: 1. Provided by: the compensation.
  double (*BestFitScale)(CVTXpart_program* program) = nullptr;
  // Empty: false. Provided by: the compensation.
  bool (*ActiveTempCompPart)(CVTXpart_program* program, CTempCompData* part) = nullptr;
  // The program's CNC link: non-zero when it has a journal file (2) or a CNC interface
  // (1), with the work offset and alignment command filled in.
  // Empty: 0. Provided by: the CNC interface.
  int (*CncLink)(CVTXpart_program* program, CPoint3* offset, CVTXcommand** alignment) = nullptr;
  // The transform of the program's active station, or null.
  // Empty: null. Provided by: the part program.
  const CTransform* (*StationTransform)(CVTXpart_program* program) = nullptr;
  // The mirrored-axes test of the program.
  // Empty: 0. Provided by: the compensation.
  int (*CanUseArm1Machine)(CVTXpart_program* program) = nullptr;
  // Path mode of the current execute list.
  // Empty: 0. Provided by: the execution list.
  int (*PathMode)(CVTXpart_program* program) = nullptr;
  // The active tip of the nearest preceding LOAD PROBE of the current arm, from the
  // current execute list's command; null when none.
  // Empty: null. Provided by: the probe data.
  CVTXtip_data* (*NearestLoadedTip)(CVTXpart_program* program) = nullptr;
  // Tip data: type bits (0x100 a wrist tip), measured offset, removing and adding the
  // tip offset to a position, and the optical offset of a vision tip.
  // Empty: 0. Provided by: the probe data.
  int (*TipType)(CVTXtip_data* tip) = nullptr;
  // Empty: nothing is done. Provided by: the probe data.
  void (*TipMeasOffset)(CVTXtip_data* tip, CPoint3* offset) = nullptr;
  // Empty: nothing is done. Provided by: the probe data.
  void (*TipSubtractOffset)(CVTXtip_data* tip, double* xyz, int flag) = nullptr;
  // Empty: nothing is done. Provided by: the probe data.
  void (*TipAddOffset)(CVTXtip_data* tip, double* xyz, int flag) = nullptr;
  // Empty: nothing is done. Provided by: the live image and vision.
  void (*TipMagnificationOffset)(CVTXtip_data* tip, CPoint3* offset) = nullptr;

  // ---- feature ids ----
  // The edit window is deleting commands (prefix adoption waits).
  // Empty: 0. Provided by: the edit window.
  int (*EditWindowDeleting)(CVTXpart_program* program) = nullptr;
  // The loop-suffix-in-ids option, the effective mode word and the edit window's bulk
  // update.
  // Empty: 0. Provided by: the flow commands.
  int (*LoopSuffixInIds)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the edit window.
  int (*EffectiveModeWord)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the edit window.
  int (*EditWindowBulk)(CVTXpart_program* program) = nullptr;
  // Loops of the current modal settings: the innermost running loop (null when none),
  // the loop enclosing a running loop, a loop's current pass, and the LOOP end the
  // execution last reached for a loop.
  // Empty: null. Provided by: the flow commands.
  CVTXcommand* (*RunningLoop)(CVTXpart_program* program) = nullptr;
  // Empty: null. Provided by: the flow commands.
  CVTXcommand* (*EnclosingLoop)(CVTXcommand* loop) = nullptr;
  // Empty: 0. Provided by: the flow commands.
  int (*LoopPass)(CVTXcommand* loop) = nullptr;
  // Empty: null. Provided by: the flow commands.
  CVTXcommand* (*LoopEndReached)(CVTXpart_program* program, CVTXcommand* loop) = nullptr;

  // ---- blocks and marking ----
  // A group start's group end (by its unique id) and its show-details setting.
  // Empty: 0. Provided by: the flow commands.
  ULONGLONG (*GroupEndUid)(CVTXcommand* groupStart) = nullptr;
  // Empty: 0. Provided by: the flow commands.
  int (*GroupShowDetails)(CVTXcommand* groupStart) = nullptr;
  // A location axis finds its location header.
  // Empty: null. Provided by: the dimensions.
  CVTXcommand* (*LocationHeader)(CVTXcommand* axis) = nullptr;
  // The edit window is pasting commands from the clipboard.
  // Empty: 0. Provided by: the edit window.
  int (*EditWindowPasting)(CVTXpart_program* program) = nullptr;
  // The marking mode of the current modal settings.
  // Empty: 0. Provided by: the expression language.
  int (*MarkingMode)(CVTXpart_program* program) = nullptr;

  // The program's marking-pass record handed to CVTXcommand::mark.
  // Empty: 0. Provided by: the expression language.
  int (*MarkingPass)(CVTXpart_program* program) = nullptr;
  // The marked set of the current pass: whether the program keeps one, and whether it
  // holds a unique id; adding one.
  // Empty: 0. Provided by: the expression language.
  int (*HasMarkedSet)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the expression language.
  int (*MarkedSetContains)(CVTXpart_program* program, ULONGLONG uid) = nullptr;
  // Empty: nothing is done. Provided by: the expression language.
  void (*MarkedSetAdd)(CVTXpart_program* program, ULONGLONG uid) = nullptr;
  // The comment-marking and mark-following options.
  // Empty: 0. Provided by: the expression language.
  int (*MarkComments)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the expression language.
  int (*MarkFollowing)(CVTXpart_program* program) = nullptr;
  // The alignment in force at a command (search_up for an alignment).
  // Empty: null. Provided by: the alignments.
  CVTXcommand* (*AlignmentInForce)(CVTXcommand* command) = nullptr;
  // Graphics element visibility in the program's view, and showing or hiding it.
  // Empty: 0. Provided by: the graphics view.
  int (*ElementVisible)(CVTXpart_program* program, DWORD element) = nullptr;
  // Empty: nothing is done. Provided by: the graphics view.
  void (*ShowElement)(CVTXpart_program* program, DWORD element, int show) = nullptr;
  // The command that owns a graphics element.
  // Empty: null. Provided by: the graphics view.
  CVTXcommand* (*ElementCommand)(CVTXpart_program* program, DWORD element) = nullptr;
  // Writes the program's edit-window text again.
  // Empty: nothing is done. Provided by: the edit window.
  void (*RefreshProgramText)(CVTXpart_program* program) = nullptr;
  // The state word of an arm's modal settings (null when that arm has none).
  // Empty: null. Provided by: the execution list.
  DWORD* (*ArmStateWord)(CVTXpart_program* program, int arm) = nullptr;
  // The edit window wraps commands in a new group named by a text; returns the group
  // start (null when it could not).
  // Empty: null. Provided by: the flow commands.
  CVTXcommand* (*WrapInGroup)(CVTXpart_program* program, CVTXcommand* first, CVTXcommand* last,
                              LPCWSTR name) = nullptr;

  // ---- program storage ----
  // Stores the display precision of the program's current modal settings.
  // Empty: nothing is done. Provided by: the execution list.
  void (*SetDisplayPrecision)(CVTXpart_program* program, int value) = nullptr;
  // The box of the graphical-analysis grid of a program (null when none).
  // Empty: null. Provided by: the graphical analysis.
  struct CAnalysisGrid* (*AnalysisGrid)(CVTXpart_program* program) = nullptr;

  // ---- text tools ----
  // The program's quiet-evaluation flag (expression warnings are not shown).
  // Empty: null. Provided by: the expression language.
  int* (*QuietEvaluationFlag)(CVTXpart_program* program) = nullptr;
  // Parses a text as an expression, checks it against a command and, when it passes,
  // reads it as a temporary field expression of the command (field type 0, index
  // 0xFFFF) into *value and removes it again. False when it is no usable expression.
  // Empty: false. Provided by: the expression language.
  bool (*EvaluateTextExpression)(CVTXpart_program* program, LPCWSTR text, CVTXcommand* command,
                                 CString* value) = nullptr;
  // A dialog control: whether it exists, its width, the extent of a text in its font
  // (-1 when it cannot be measured), setting its text, and the window's item text.
  // Empty: 0. Provided by: the main frame.
  int (*ControlExists)(CWnd* window, int id) = nullptr;
  // Empty: 0. Provided by: the main frame.
  int (*ControlWidth)(CWnd* window, int id) = nullptr;
  // Empty: 0. Provided by: the main frame.
  int (*TextExtent)(CWnd* window, int id, LPCWSTR text) = nullptr;
  // Empty: nothing is done. Provided by: the main frame.
  void (*SetControlText)(CWnd* window, int id, LPCWSTR text) = nullptr;

  // ---- CNC machine tools ----
  // CNC machine-tool mode, fixed at start-up.
  // Empty: 0. Provided by: the CNC interface.
  int (*CncMachineToolMode)() = nullptr;
  // The main window's CNC machine list box: empty it, add a name, select a position.
  // Empty: nothing is done. Provided by: the CNC interface.
  void (*CncListReset)() = nullptr;
  // Empty: nothing is done. Provided by: the CNC interface.
  void (*CncListAdd)(LPCWSTR name) = nullptr;
  // Empty: nothing is done. Provided by: the CNC interface.
  void (*CncListSelect)(int position) = nullptr;
  // The machine name of the program's CNC interface or CNC journal file (false when
  // it has neither).
  // Empty: false. Provided by: the CNC interface.
  bool (*CncProgramMachineName)(CVTXpart_program* program, CString* name) = nullptr;
  // Whether a pointer is one of the machine interfaces after the first in the global
  // list of machines.
  // Empty: 0. Provided by: the machine interface.
  int (*IsListedMachine)(const void* pointer) = nullptr;

  // ---- sphere from points ----
  // A basic hit of the program (default flags, vector (0, 0, 1), zero offsets) with
  // the point as its measured position; the hits folder registers it.
  // Empty: null. Provided by: the measured features.
  CVTXcommand* (*CreateBasicHit)(CVTXpart_program* program, const double* point) = nullptr;

  // ---- auto trigger, windows and forms of later folders (absent: the stated fallback) ----
  // The nominal object of a measured circle, line or slot (null when it has none, the
  // fallback).
  // Empty: null. Provided by: the measured features.
  CVTXcommand* (*MeasuredNominal)(CVTXcommand* measured) = nullptr;
  // The main frame's closure readout window: whether it exists, creating it for a
  // program (it registers itself with the main frame) and destroying it (the main
  // frame forgets it). Without the service there is no such window.
  // Empty: 0. Provided by: the global helpers.
  int (*HasClosureWindow)() = nullptr;
  // Empty: nothing is done. Provided by: the global helpers.
  void (*CreateClosureWindow)(CVTXpart_program* program, LPCWSTR title) = nullptr;
  // Empty: nothing is done. Provided by: the global helpers.
  void (*DestroyClosureWindow)() = nullptr;
  // The program's guided task form: 1 when it has one that is live (visible, holding
  // a task, its program showing neither a command dialog nor the guided help), with
  // the form's mode word; 0 (the fallback) when there is none.
  // Empty: 0. Provided by: the guided measurement.
  int (*GuidedTaskForm)(CVTXpart_program* program, int* modeWord) = nullptr;
  // The vision focus page of the program's probe toolbox takes a focus value and
  // answers its focus result object; null (the fallback) without a toolbox that has
  // that page.
  // Empty: null. Provided by: the live image and vision.
  class CHALVPFocusResult* (*SetFocusResult)(CVTXpart_program* program, double value) = nullptr;
  // The preview window of the program forgets the dialog and the command it was
  // previewing (when a command dialog closes).
  // Empty: nothing is done. Provided by: the dimensions.
  void (*ForgetPreviewDialog)(CVTXpart_program* program) = nullptr;
  // Refreshes the program's report window (after update 0: from the report data stored
  // in the program file when there is some); nothing without the service.
  // Empty: nothing is done. Provided by: the reports.
  void (*RefreshReportWindow)(CVTXpart_program* program, int afterUpdate) = nullptr;

  // ---- modal state at a command (update_global_parameters) ----
  // The tip that a tip-selecting command selects (null: none).
  // Empty: null. Provided by: the probe data.
  CVTXtip_data* (*SelectedTip)(CVTXcommand* tipCommand) = nullptr;
  // The move switch (on/off word) of a CLEARP command; 0 without the service.
  // Empty: 0. Provided by: the path optimisation.
  int (*ClearanceMoveSwitch)(CVTXcommand* clearancePlane) = nullptr;
  // A feature control frame brings its datum alignments up to date; the settings drop
  // their copy of such datum alignments.
  // Empty: nothing is done. Provided by: the dimensions.
  void (*UpdateDatumAlignments)(CVTXcommand* featureControlFrame) = nullptr;
  // Empty: nothing is done. Provided by: the dimensions.
  void (*DiscardDatumAlignments)(class CModalSettingsBase* settings) = nullptr;
  // The settings' graphics display repaints its window without erasing.
  // Empty: nothing is done. Provided by: the main frame.
  void (*InvalidateSettingsDisplay)(CModalSettingsBase* settings) = nullptr;
  // The name of the view set that the program's graphics view shows (false without a
  // view), and the main window's view-set box selecting a name.
  // Empty: false. Provided by: the graphics view.
  bool (*ShownViewSetName)(CVTXpart_program* program, CString* name) = nullptr;
  // Empty: nothing is done. Provided by: the graphics view.
  void (*SelectViewSetName)(LPCWSTR name) = nullptr;
  // The main window's current-settings view is visible; the program's open dialog is
  // the probe utilities dialog.
  // Empty: 0. Provided by: the main frame.
  int (*CurrentSettingsViewVisible)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the probe utilities dialog.
  int (*ProbeUtilitiesOpen)(CVTXpart_program* program) = nullptr;
  // ---- end of modal state at a command ----

  // A sink for trace texts in place of the debug terminal (tests).
  // Empty: the text goes to the debug terminal. Provided by: the tests.
  void (*DebugPrint)(LPCWSTR text) = nullptr;
  // ---- settings of the program ----
  // Moves a value stored under an old section and entry to the setting now registered
  // under the new ones.
  // Empty: nothing is moved. Provided by: the application object.
  void (*MigrateINISetting)(LPCWSTR oldSection, LPCWSTR oldEntry, int kind, BOOL anyUser, BOOL perComputer,
                            LPCWSTR newSection, LPCWSTR newEntry) = nullptr;
};

// The process-wide table, filled during start-up and only read afterwards.
CHelperServices& HelperServices();

// The registered answers with their fallbacks.
int ProgramDisplayPrecision(CVTXpart_program* program);
double ProgramUnitFactor(CVTXpart_program* program);
// One trace text to the registered sink, else to the debug terminal (shown only while
// debugging output is on).
void HelperTraceText(LPCWSTR text);
template <class... Args>
void HelperTrace(LPCWSTR format, Args&&... args) {
  CString text;
  text.Format(format, static_cast<Args&&>(args)...);
  HelperTraceText(text);
}
