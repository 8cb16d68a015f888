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
  int (*DisplayPrecision)(CVTXpart_program* program) = nullptr;
  // Program units per inch: 25.4 for millimetre programs, 1 for inch programs (the
  // fallback).
  double (*UnitFactor)(CVTXpart_program* program) = nullptr;

  // ---- the program's command-text writer (the edit window or an attached sink) ----
  // Appends one piece to the current line: attribute byte, field kind (0 plain, 1 text
  // field, 2 value field, 5 + n keyword list with item n selected), field flags, the
  // field's data-type code and element index. Returns -1 when nothing was stored.
  int (*WriteCommandText)(CVTXpart_program* program, LPCWSTR text, int attribute, int kind, int flags,
                          int typeCode, int index) = nullptr;
  // Begins a command's lines; the result is handed back by new_command_ex.
  int (*StartCommandText)(CVTXcommand* command) = nullptr;
  void (*NewTextLine)(CVTXpart_program* program) = nullptr;
  void (*EndCommandText)(CVTXpart_program* program) = nullptr;
  // The pieces between these two form one field group (a point's three components).
  void (*BeginFieldGroup)(CVTXcommand* command) = nullptr;
  void (*EndFieldGroup)(CVTXpart_program* program) = nullptr;

  // ---- what the lookup of commands by id needs ----
  // The edit window takes in an edit of the current line not yet read into the program.
  void (*CommitPendingEdit)(CVTXpart_program* program) = nullptr;
  // The option that lets references from a subroutine body reach the calling program.
  int (*SubroutineSearchesCaller)(CVTXpart_program* program) = nullptr;
  // Execute mode of the program's current modal settings (0 while learning).
  int (*ExecuteMode)(CVTXpart_program* program) = nullptr;
  // The command that called a subroutine start during execution, or null.
  CVTXcommand* (*SubroutineCaller)(CVTXcommand* subroutineStart) = nullptr;
  // Parses an id as an expression. -1: not parsed; 0: parsed, but its root is neither
  // a feature reference nor an addition; 1: evaluated with `context`, *found the
  // command of the resulting feature reference (or null).
  int (*EvaluateReferenceId)(CVTXpart_program* program, LPCWSTR id, CVTXcommand* context,
                             CVTXcommand** found) = nullptr;
  // The modal settings' table of feature-reference variables: whether there is one,
  // the id with every bracketed index list evaluated, and the lookup of a name.
  int (*HasFeatureReferenceTable)(CVTXpart_program* program) = nullptr;
  CString (*NormalizeIndexLists)(CVTXpart_program* program, LPCWSTR id) = nullptr;
  CVTXcommand* (*FindFeatureReference)(CVTXpart_program* program, LPCWSTR name) = nullptr;
  // A new search-id proxy for a pattern id (not in the list, owned by the caller), or
  // null when the id is not a valid pattern.
  CVTXcommand* (*CreateSearchIdProxy)(CVTXpart_program* program, LPCWSTR id, int modeSwitch, int mode,
                                      CVTXcommand* start) = nullptr;
  // The outside alignment name that a RECALL alignment command recalls.
  CString (*RecalledAlignmentName)(CVTXcommand* recall) = nullptr;
  // The expression store: whether an expression of `command` refers to `target`'s id,
  // and renaming such references from one id to another.
  int (*ExpressionRefersTo)(CVTXpart_program* program, CVTXcommand* command, CVTXcommand* target) = nullptr;
  void (*RenameExpressionReferences)(CVTXpart_program* program, CVTXcommand* command, LPCWSTR oldId,
                                     LPCWSTR newId) = nullptr;
  // Queues one update of a command's edit-window text.
  void (*QueueCommandTextUpdate)(CVTXcommand* command) = nullptr;
  // The attaching commands of the program, one at a time from index 0: the attach
  // command's unique id and the program holding it; false past the end.
  bool (*AttachingCommand)(CVTXpart_program* program, int index, ULONGLONG* uid,
                           CVTXpart_program** holder) = nullptr;

  // ---- machines, tips and program state read by the point mapping ----
  // The machine of arm 1 of a program (the globally active machine when the program or
  // that machine is missing); the machine of the program's current arm.
  CMachineMappingState* (*Arm1Machine)(CVTXpart_program* program) = nullptr;
  CMachineMappingState* (*CurrentArmMachine)(CVTXpart_program* program) = nullptr;
  // Temperature compensation: switch, mode (setting TempCompAutomatic), calibration in
  // progress, the best-fit scale factor (1 without a scaling alignment), and the part
  // fields of the active TEMPCOMP command of the current arm (false when none).
  int (*TempCompOn)(CVTXpart_program* program) = nullptr;
  int (*TempCompMode)(CVTXpart_program* program) = nullptr;
  int (*TempCompCalibrating)(CVTXpart_program* program) = nullptr;
  double (*BestFitScale)(CVTXpart_program* program) = nullptr;
  bool (*ActiveTempCompPart)(CVTXpart_program* program, CTempCompData* part) = nullptr;
  // The program's CNC link: non-zero when it has a journal file (2) or a CNC interface
  // (1), with the work offset and alignment command filled in.
  int (*CncLink)(CVTXpart_program* program, CPoint3* offset, CVTXcommand** alignment) = nullptr;
  // The transform of the program's active station, or null.
  const CTransform* (*StationTransform)(CVTXpart_program* program) = nullptr;
  // The mirrored-axes test of the program.
  int (*CanUseArm1Machine)(CVTXpart_program* program) = nullptr;
  // Path mode of the current execute list.
  int (*PathMode)(CVTXpart_program* program) = nullptr;
  // The active tip of the nearest preceding LOAD PROBE of the current arm, from the
  // current execute list's command; null when none.
  CVTXtip_data* (*NearestLoadedTip)(CVTXpart_program* program) = nullptr;
  // Tip data: type bits (0x100 a wrist tip), measured offset, removing and adding the
  // tip offset to a position, and the optical offset of a vision tip.
  int (*TipType)(CVTXtip_data* tip) = nullptr;
  void (*TipMeasOffset)(CVTXtip_data* tip, CPoint3* offset) = nullptr;
  void (*TipSubtractOffset)(CVTXtip_data* tip, double* xyz, int flag) = nullptr;
  void (*TipAddOffset)(CVTXtip_data* tip, double* xyz, int flag) = nullptr;
  void (*TipMagnificationOffset)(CVTXtip_data* tip, CPoint3* offset) = nullptr;

  // ---- feature ids ----
  // The edit window is deleting commands (prefix adoption waits).
  int (*EditWindowDeleting)(CVTXpart_program* program) = nullptr;
  // The loop-suffix-in-ids option, the effective mode word and the edit window's bulk
  // update.
  int (*LoopSuffixInIds)(CVTXpart_program* program) = nullptr;
  int (*EffectiveModeWord)(CVTXpart_program* program) = nullptr;
  int (*EditWindowBulk)(CVTXpart_program* program) = nullptr;
  // Loops of the current modal settings: the innermost running loop (null when none),
  // the loop enclosing a running loop, a loop's current pass, and the LOOP end the
  // execution last reached for a loop.
  CVTXcommand* (*RunningLoop)(CVTXpart_program* program) = nullptr;
  CVTXcommand* (*EnclosingLoop)(CVTXcommand* loop) = nullptr;
  int (*LoopPass)(CVTXcommand* loop) = nullptr;
  CVTXcommand* (*LoopEndReached)(CVTXpart_program* program, CVTXcommand* loop) = nullptr;

  // ---- blocks and marking ----
  // A group start's group end (by its unique id) and its show-details setting.
  ULONGLONG (*GroupEndUid)(CVTXcommand* groupStart) = nullptr;
  int (*GroupShowDetails)(CVTXcommand* groupStart) = nullptr;
  // A location axis finds its location header.
  CVTXcommand* (*LocationHeader)(CVTXcommand* axis) = nullptr;
  // The edit window is pasting commands from the clipboard.
  int (*EditWindowPasting)(CVTXpart_program* program) = nullptr;
  // The marking mode of the current modal settings.
  int (*MarkingMode)(CVTXpart_program* program) = nullptr;

  // The program's marking-pass record handed to CVTXcommand::mark.
  int (*MarkingPass)(CVTXpart_program* program) = nullptr;
  // The marked set of the current pass: whether the program keeps one, and whether it
  // holds a unique id; adding one.
  int (*HasMarkedSet)(CVTXpart_program* program) = nullptr;
  int (*MarkedSetContains)(CVTXpart_program* program, ULONGLONG uid) = nullptr;
  void (*MarkedSetAdd)(CVTXpart_program* program, ULONGLONG uid) = nullptr;
  // The comment-marking and mark-following options.
  int (*MarkComments)(CVTXpart_program* program) = nullptr;
  int (*MarkFollowing)(CVTXpart_program* program) = nullptr;
  // The alignment in force at a command (search_up for an alignment).
  CVTXcommand* (*AlignmentInForce)(CVTXcommand* command) = nullptr;
  // Graphics element visibility in the program's view, and showing or hiding it.
  int (*ElementVisible)(CVTXpart_program* program, DWORD element) = nullptr;
  void (*ShowElement)(CVTXpart_program* program, DWORD element, int show) = nullptr;
  // The command that owns a graphics element.
  CVTXcommand* (*ElementCommand)(CVTXpart_program* program, DWORD element) = nullptr;
  // Writes the program's edit-window text again.
  void (*RefreshProgramText)(CVTXpart_program* program) = nullptr;
  // The state word of an arm's modal settings (null when that arm has none).
  DWORD* (*ArmStateWord)(CVTXpart_program* program, int arm) = nullptr;
  // The edit window wraps commands in a new group named by a text; returns the group
  // start (null when it could not).
  CVTXcommand* (*WrapInGroup)(CVTXpart_program* program, CVTXcommand* first, CVTXcommand* last,
                              LPCWSTR name) = nullptr;

  // ---- program storage ----
  // Stores the display precision of the program's current modal settings.
  void (*SetDisplayPrecision)(CVTXpart_program* program, int value) = nullptr;
  // The box of the graphical-analysis grid of a program (null when none).
  struct CAnalysisGrid* (*AnalysisGrid)(CVTXpart_program* program) = nullptr;

  // ---- text tools ----
  // The program's quiet-evaluation flag (expression warnings are not shown).
  int* (*QuietEvaluationFlag)(CVTXpart_program* program) = nullptr;
  // Parses a text as an expression, checks it against a command and, when it passes,
  // reads it as a temporary field expression of the command (field type 0, index
  // 0xFFFF) into *value and removes it again. False when it is no usable expression.
  bool (*EvaluateTextExpression)(CVTXpart_program* program, LPCWSTR text, CVTXcommand* command,
                                 CString* value) = nullptr;
  // A dialog control: whether it exists, its width, the extent of a text in its font
  // (-1 when it cannot be measured), setting its text, and the window's item text.
  int (*ControlExists)(CWnd* window, int id) = nullptr;
  int (*ControlWidth)(CWnd* window, int id) = nullptr;
  int (*TextExtent)(CWnd* window, int id, LPCWSTR text) = nullptr;
  void (*SetControlText)(CWnd* window, int id, LPCWSTR text) = nullptr;

  // ---- CNC machine tools ----
  // CNC machine-tool mode, fixed at start-up.
  int (*CncMachineToolMode)() = nullptr;
  // The main window's CNC machine list box: empty it, add a name, select a position.
  void (*CncListReset)() = nullptr;
  void (*CncListAdd)(LPCWSTR name) = nullptr;
  void (*CncListSelect)(int position) = nullptr;
  // The machine name of the program's CNC interface or CNC journal file (false when
  // it has neither).
  bool (*CncProgramMachineName)(CVTXpart_program* program, CString* name) = nullptr;
  // Whether a pointer is one of the machine interfaces after the first in the global
  // list of machines.
  int (*IsListedMachine)(const void* pointer) = nullptr;

  // ---- sphere from points ----
  // A basic hit of the program (default flags, vector (0, 0, 1), zero offsets) with
  // the point as its measured position; the hits folder registers it.
  CVTXcommand* (*CreateBasicHit)(CVTXpart_program* program, const double* point) = nullptr;

  // ---- auto trigger, windows and forms of later folders (absent: the stated fallback) ----
  // The nominal object of a measured circle, line or slot (null when it has none, the
  // fallback).
  CVTXcommand* (*MeasuredNominal)(CVTXcommand* measured) = nullptr;
  // The main frame's closure readout window: whether it exists, creating it for a
  // program (it registers itself with the main frame) and destroying it (the main
  // frame forgets it). Without the service there is no such window.
  int (*HasClosureWindow)() = nullptr;
  void (*CreateClosureWindow)(CVTXpart_program* program, LPCWSTR title) = nullptr;
  void (*DestroyClosureWindow)() = nullptr;
  // The program's guided task form: 1 when it has one that is live (visible, holding
  // a task, its program showing neither a command dialog nor the guided help), with
  // the form's mode word; 0 (the fallback) when there is none.
  int (*GuidedTaskForm)(CVTXpart_program* program, int* modeWord) = nullptr;
  // The vision focus page of the program's probe toolbox takes a focus value and
  // answers its focus result object; null (the fallback) without a toolbox that has
  // that page.
  class CHALVPFocusResult* (*SetFocusResult)(CVTXpart_program* program, double value) = nullptr;
  // The preview window of the program forgets the dialog and the command it was
  // previewing (when a command dialog closes).
  void (*ForgetPreviewDialog)(CVTXpart_program* program) = nullptr;
  // Refreshes the program's report window (after update 0: from the report data stored
  // in the program file when there is some); nothing without the service.
  void (*RefreshReportWindow)(CVTXpart_program* program, int afterUpdate) = nullptr;

  // ---- modal state at a command (update_global_parameters) ----
  // The tip that a tip-selecting command selects (null: none).
  CVTXtip_data* (*SelectedTip)(CVTXcommand* tipCommand) = nullptr;
  // The move switch (on/off word) of a CLEARP command; 0 without the service.
  int (*ClearanceMoveSwitch)(CVTXcommand* clearancePlane) = nullptr;
  // A feature control frame brings its datum alignments up to date; the settings drop
  // their copy of such datum alignments.
  void (*UpdateDatumAlignments)(CVTXcommand* featureControlFrame) = nullptr;
  void (*DiscardDatumAlignments)(class CModalSettingsBase* settings) = nullptr;
  // The settings' graphics display repaints its window without erasing.
  void (*InvalidateSettingsDisplay)(CModalSettingsBase* settings) = nullptr;
  // The name of the view set that the program's graphics view shows (false without a
  // view), and the main window's view-set box selecting a name.
  bool (*ShownViewSetName)(CVTXpart_program* program, CString* name) = nullptr;
  void (*SelectViewSetName)(LPCWSTR name) = nullptr;
  // The main window's current-settings view is visible; the program's open dialog is
  // the probe utilities dialog.
  int (*CurrentSettingsViewVisible)(CVTXpart_program* program) = nullptr;
  int (*ProbeUtilitiesOpen)(CVTXpart_program* program) = nullptr;
  // ---- end of modal state at a command ----

  // A sink for trace texts in place of the debug terminal (tests).
  void (*DebugPrint)(LPCWSTR text) = nullptr;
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
