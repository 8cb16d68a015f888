#pragma once
// Registration points through which the part program creates and drives what later
// folders build: execute lists, machine requests, machine interfaces, program-file
// containers and debug traces. Each folder fills its entries at start-up; an empty
// entry means the service is absent and the program does without it.
#include "platform/afx/WinTypes.h"

class CModalSettingsBase;
class CMachineRequestBase;
class CMachineInterfaceBase;
class CVTXpart_program;
class CVTXcommand;
class IStorage;
class CString;
class CParseTree;
class CRiruVar;

struct CProgramServices {
  // The learn-time execute list of a program, for arm 1.
  // Empty: null. Provided by: the execution list.
  CModalSettingsBase* (*CreateLearnSettings)(CVTXpart_program* program) = nullptr;
  // Queues a GoManual (clearance plane 0) or GoClearancePlane (1) request on the
  // program's active list; arm -1 is the list's arm.
  // Empty: null. Provided by: the machine interface.
  CMachineRequestBase* (*QueueFinalMove)(CVTXpart_program* program, int clearancePlane, int arm) = nullptr;
  // Queues the request through which the driver calls a feature back after its last
  // hit (arm -1: the active list's arm).
  // Empty: null. Provided by: the machine interface.
  CMachineRequestBase* (*QueueEndCallBack)(CVTXpart_program* program, CVTXcommand* feature, int arm) = nullptr;
  // The machine interface of an arm that a new program creates (Part of construction).
  // Empty: null. Provided by: the machine interface.
  CMachineInterfaceBase* (*CreateMachineInterface)(CVTXpart_program* program, const CString& name, int armIndex,
                                                   int secondArm) = nullptr;
  // The program's executing state of another arm, searched in the execution stack.
  // Empty: null. Provided by: the execution list.
  CModalSettingsBase* (*FindSettingsOfArm)(CVTXpart_program* program, int arm) = nullptr;
  // Saves a settings block on the settings stack of the program's innermost execution
  // context and answers the token that takes it back (never 0).
  // Empty: 0, nothing is saved (the stack is full or missing). Provided by: the execution context.
  int (*PushSettingsStack)(CVTXpart_program* program, CModalSettingsBase* saved) = nullptr;
  // Takes the block saved under the token off the stack.
  // Empty: null, nothing matches. Provided by: the execution context.
  CModalSettingsBase* (*PopSettingsStack)(CVTXpart_program* program, int token) = nullptr;
  // Marks the commands from `from` to the end command for execution again.
  // Empty: nothing is done. Provided by: the execution list.
  void (*SetUpFlags)(CVTXpart_program* program, CVTXcommand* from, int arm) = nullptr;
  // Field expressions of a command: ready to evaluate, and evaluation.
  // Empty: 0. Provided by: the expression language.
  int (*AreFieldExpressionsReady)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
  // Empty: nothing is done. Provided by: the expression language.
  void (*ApplyFieldExpressions)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
  // Empty: 0. Provided by: the expression language.
  int (*ExpressionsReferenceCommand)(CVTXpart_program* program, CVTXcommand* command, CVTXcommand* referenced) = nullptr;
  // Whether a scan command (type 214) runs in the defined-scan operation mode (its
  // operation-mode component has the id 500021); without the service none does.
  // Empty: 0. Provided by: the scans.
  int (*IsDefinedScan)(CVTXcommand* scan) = nullptr;
  // The program's field-expression table, one field (command, field type, index) at a
  // time: whether it holds an expression, forgetting it, reading a text as the field's
  // expression (kind as the table gives it; evaluate non-zero computes the value) with
  // the value text back, and the kind of the field's entry (-1 when none). Without the
  // table fields hold no expressions.
  // Empty: 0. Provided by: the expression language.
  int (*HasFieldExpression)(CVTXpart_program* program, CVTXcommand* command, int type, int index) = nullptr;
  // Empty: nothing is done. Provided by: the expression language.
  void (*RemoveFieldExpression)(CVTXpart_program* program, CVTXcommand* command, int type, int index) = nullptr;
  // Empty: an empty text. Provided by: the expression language.
  CString (*ReadFieldExpression)(CVTXpart_program* program, CVTXcommand* command, int type, int index,
                                 const CString& text, int kind, int evaluate) = nullptr;
  // Empty: 0. Provided by: the expression language.
  int (*FieldExpressionKind)(CVTXpart_program* program, CVTXcommand* command, int type, int index) = nullptr;
  // The head of a scan's measured hit list (linked through the hits' next links), and
  // making another hit its head. Without the scans a scan has no hits.
  // Empty: null. Provided by: the scans.
  CVTXcommand* (*ScanMeasuredHits)(CVTXcommand* scan) = nullptr;
  // Empty: nothing is done. Provided by: the scans.
  void (*SetScanMeasuredHits)(CVTXcommand* scan, CVTXcommand* first) = nullptr;

  // Compound files: the platform's create and open (null: only plain files).
  // Empty: 0. Provided by: the part program.
  HRESULT (*StgCreateDocfile)(const wchar_t* name, DWORD mode, DWORD reserved, IStorage** out) = nullptr;
  // Empty: 0. Provided by: the part program.
  HRESULT (*StgOpenStorage)(const wchar_t* name, IStorage* priority, DWORD mode, wchar_t** exclude, DWORD reserved,
                            IStorage** out) = nullptr;

  // Runs an exporter of the file manager on the saved program file; 0 on failure.
  // Empty: 0. Provided by: the RIRU export.
  int (*RunExport)(CVTXpart_program* program, const CString& source, const CString& target, int code) = nullptr;
  // Frees a name the compound files handed out.
  // Empty: nothing is done. Provided by: the part program.
  void (*TaskMemFree)(void* p) = nullptr;

  // Messages to the operator: the program-file error (text 3477 with the file name and
  // a reason) and a message box by string number (answers the button).
  // Empty: nothing is done. Provided by: the global helpers.
  void (*ReportFileError)(CVTXpart_program* program, const CString& fileName, const CString& reason) = nullptr;
  // Re-derives the commands below a changed alignment (the alignment's two transforms
  // to change from and to); used by the alignment undo record.
  // Empty: nothing is done. Provided by: the global helpers.
  void (*UpdateBelowChangedAlignment)(CVTXpart_program* program, CVTXcommand* alignment, CVTXcommand* following,
                                      const class CTransform& fromA, const class CTransform& fromB,
                                      const class CTransform& toA, const class CTransform& toB, int mode) = nullptr;
  // Blocks of the program file that other folders store: the search-ID references and
  // the points from hits. Without a service each is stored as an empty count.
  // Empty: nothing is done. Provided by: the part program.
  void (*SerializeUsedSearchIds)(CVTXpart_program* program, class CArchive& ar) = nullptr;
  // Empty: nothing is done. Provided by: the measured features.
  void (*SerializePointsFromHits)(CVTXpart_program* program, class CArchive& ar) = nullptr;
  // An ATTACH command finds the program it attaches again (that program is closing).
  // Empty: nothing is done. Provided by: the flow commands.
  void (*ReresolveAttach)(CVTXpart_program* program, CVTXcommand* attach) = nullptr;
  // The debug terminal.
  // Empty: nothing is done. Provided by: the part program.
  void (*Trace)(const wchar_t* text) = nullptr;
  // The dialog of a subroutine start: created modeless and filled from the command, and
  // read back into it.
  // Empty: null. Provided by: the part program.
  class CDialog* (*CreateSubroutineDialog)(CVTXpart_program* program, CVTXcommand* start) = nullptr;
  // Empty: nothing is done. Provided by: the part program.
  void (*ReadSubroutineDialog)(class CDialog* dialog, CVTXcommand* start) = nullptr;
  // ---- the expression language (absent: no text parses and no variable exists) ----
  // A tree of a text, freed by the caller with FreeExpression; null when it does not parse.
  // Empty: null. Provided by: the expression language.
  CParseTree* (*ParseExpression)(const CString& text) = nullptr;
  // Empty: nothing is done. Provided by: the expression language.
  void (*FreeExpression)(CParseTree* tree) = nullptr;
  // 0 when the tree is the ID of a command of the program (or a data reference to a feature).
  // Empty: 0. Provided by: the expression language.
  int (*IsFreeName)(CParseTree* tree, CVTXcommand* context) = nullptr;
  // 0 when some identifier of the tree cannot be resolved at the command.
  // Empty: 0. Provided by: the expression language.
  int (*ValidateReferences)(CParseTree* tree, CVTXcommand* context) = nullptr;
  // 1 when a value can be assigned to what the tree names, seen from the command.
  // Empty: 0. Provided by: the expression language.
  int (*IsValidDataReference)(CParseTree* tree, CVTXcommand* context) = nullptr;
  // The tree's value in the context of the command; 0 when it cannot be evaluated.
  // Empty: 0. Provided by: the expression language.
  int (*EvaluateExpression)(CParseTree* tree, CRiruVar& value, CVTXcommand* context) = nullptr;
  // Stores the value into what the tree names (a variable is created when missing).
  // Empty: 0. Provided by: the expression language.
  int (*EvaluateDataReference)(CParseTree* tree, const CRiruVar& value, CVTXcommand* context) = nullptr;
  // Empty: 0. Provided by: the expression language.
  int (*RefersToId)(CParseTree* tree, const CString& id) = nullptr;
  // 1 when the tree referred to the old ID; the expression's text with the new ID in `text`.
  // Empty: 0. Provided by: the expression language.
  int (*ReplaceId)(CParseTree* tree, const CString& oldId, const CString& newId, CString& text) = nullptr;
  // The name with the expression inside each "[...]" replaced by its value at the command.
  // Empty: the name unchanged. Provided by: the expression language.
  CString (*EvaluateNameIndices)(const CString& name, CVTXcommand* context) = nullptr;
  // Equal ignoring case, or one name is the other followed by "." or "["; the outputs
  // tell which side carries the suffix.
  // Empty: 0. Provided by: the expression language.
  int (*MatchVariableNames)(const CString& first, const CString& second, int& side, int& matched) = nullptr;
  // The display text of a value.
  // Empty: an empty text. Provided by: the expression language.
  CString (*FormatValue)(const CRiruVar& value) = nullptr;
  // Variables of an execute list: -1 when the list has no variable table; else 1 when
  // the variable exists (its value, or the element the suffix "[...]" selects, read into
  // `value`) and 0 when not.
  // Empty: 0. Provided by: the expression language.
  int (*GetListVariable)(CModalSettingsBase* list, const CString& name, const CString& suffix, CVTXcommand* context,
                         CRiruVar& value) = nullptr;
  // Stores a value, creating the variable when missing; -1 when the list has no table.
  // Empty: 0. Provided by: the expression language.
  int (*SetListVariable)(CModalSettingsBase* list, const CString& name, const CRiruVar& value, const CString& suffix,
                         CVTXcommand* context) = nullptr;
  // The program's temporary variable table: created empty when the program has none
  // (1 when created), and deleted with the program's pointer cleared.
  // Empty: 0. Provided by: the expression language.
  int (*CreateTemporaryVariables)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the expression language.
  void (*DeleteTemporaryVariables)(CVTXpart_program* program) = nullptr;

  // ---- search-ID proxies ----
  // A feature an execute list has named at run time (its table of named feature
  // references); null when the list keeps none or has no such name.
  // Empty: null. Provided by: the expression language.
  CVTXcommand* (*FindNamedFeatureReference)(CModalSettingsBase* list, const CString& name) = nullptr;
  // An attach command brings a feature of the attached program into the calling
  // program's coordinates until it leaves the frame again.
  // Empty: nothing is done. Provided by: the flow commands.
  void (*EnterAttachedFrame)(CVTXcommand* attach, CVTXcommand* feature) = nullptr;
  // Empty: nothing is done. Provided by: the flow commands.
  void (*LeaveAttachedFrame)(CVTXcommand* attach, CVTXcommand* feature) = nullptr;
  // The count a scan command (types 211 and 212) stores.
  // Empty: 0. Provided by: the scans.
  int (*ScanStoredCount)(CVTXcommand* scan) = nullptr;

  // ---- execution ----
  // Re-derives the modal state of every arm the command runs on up to that arm's
  // executing command (dropping the arm's queued requests when asked).
  // Empty: nothing is done. Provided by: the global helpers.
  void (*ReapplyModalStateForArms)(CVTXpart_program* program, CVTXcommand* command, int deleteRequests) = nullptr;

  // ---- the current command's followers ----
  // The main frame's guided-measurement bar is live: its window is visible, its program
  // has no dialog in the third dialog slot and no live-view mode, and it has a current
  // task. Empty: 0 (no bar; the current command moves alone). Provided by: the guided measurement.
  int (*GuidedBarLive)(CVTXpart_program* program) = nullptr;
  // The bar is busy: visible with a task in progress in a mode other than 1.
  // Empty: 0 (not busy). Provided by: the guided measurement.
  int (*GuidedBarBusy)(CVTXpart_program* program) = nullptr;
  // Offers the bar the command that is to become current; non-zero when the bar takes
  // the cursor move over itself. Empty: 0 (the move goes ahead). Provided by: the guided measurement.
  int (*GuidedBarTakesMove)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
  // The edit window's view state (0: the command-text view).
  // Empty: 0. Provided by: the edit window.
  int (*EditWindowViewState)(CVTXpart_program* program) = nullptr;
  // Starts (or restarts) an edit-window timer; the id of the running timer.
  // Empty: 0, no timer runs. Provided by: the edit window.
  UINT_PTR (*StartEditWindowTimer)(CVTXpart_program* program, UINT_PTR id, UINT milliseconds) = nullptr;
  // Stops an edit-window timer. Empty: nothing to stop (no timer ran). Provided by: the edit window.
  void (*KillEditWindowTimer)(CVTXpart_program* program, UINT_PTR id) = nullptr;
};

// The process-wide table, filled during start-up and only read afterwards.
CProgramServices& ProgramServices();

// Writes one line to the debug terminal (nothing without a terminal).
void ProgramTrace(const wchar_t* format, ...);
