#pragma once
#include <vector>

#include "platform/afx/WinTypes.h"
// Services that later parts of the program (the expression language, the edit window,
// the message boxes) offer to the command model. They register themselves here at
// start-up; the command model calls through these points and never includes them.
// An empty point means the service is absent and the documented fallback is used.
class CArchive;
class CString;
class CObject;
class CPoint3;
class CVTXtip_data;
class PostOutFile;
class CVTXPointInfo;
struct CGraphicsRecord;
class CVTXcommand;
class CVTXpart_program;

struct CCommandServices {
  // Stores or loads the field-expression block of a command. Without a table, storing
  // writes an empty block and loading reads and drops the block (see
  // SerializeFieldExpressionsDefault).
  // Empty: nothing is done. Provided by: the expression language.
  void (*SerializeFieldExpressions)(CVTXpart_program* program, CArchive& ar, CVTXcommand* command) = nullptr;
  // Forgets every field expression of a command being deleted.
  // Empty: nothing is done. Provided by: the expression language.
  void (*RemoveCommandFieldExpressions)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
  // Marks every command referred to by the command's field expressions.
  // Empty: nothing is done. Provided by: the expression language.
  void (*MarkExpressionReferences)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
  // The edit window replaces a UID in its saved positions.
  // Empty: nothing is done. Provided by: the edit window.
  void (*ReplaceUID)(CVTXpart_program* program, unsigned long long oldUid, unsigned long long newUid) = nullptr;
  // The edit window forgets a command that is being deleted.
  // Empty: nothing is done. Provided by: the part program.
  void (*OnCommandDeleted)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
  // The program's display option bit 0x1000: polar values in the rotary-table convention.
  // Empty: 0. Provided by: the RIRU export.
  int (*RiruPolarConvention)(CVTXpart_program* program) = nullptr;

  // ---- the current modal settings of a program (the execute list's state) ----
  // The alignment command in force; null means no alignment (values unconverted).
  // Empty: null. Provided by: the alignments.
  CVTXcommand* (*CurrentAlignment)(CVTXpart_program* program) = nullptr;
  // The workplane in force, 0 to 5; 0 without the service.
  // Empty: 0. Provided by: the execution list.
  int (*CurrentWorkplane)(CVTXpart_program* program) = nullptr;
  // Makes a workplane (0 to 5) the current one of the program's current settings.
  // Empty: nothing is done. Provided by: the execution list.
  void (*SetCurrentWorkplane)(CVTXpart_program* program, int workplane) = nullptr;
  // Makes a WORKPLANE command for a plane (0 to 5), not yet linked; the alignments
  // register it. Null without the service.
  // Empty: null. Provided by: the alignments.
  CVTXcommand* (*CreateWorkplaneCommand)(CVTXpart_program* program, int workplane) = nullptr;
  // Non-zero with the active tip's radius in *radius when probe compensation is on
  // and the program has an active tip.
  // Empty: 0. Provided by: the probe data.
  int (*ProbeCompTipRadius)(CVTXpart_program* program, double* radius) = nullptr;
  // The polar-vector compensation mode of the modal settings (0 without the service).
  // Empty: 0. Provided by: the execution list.
  int (*PolarVectorCompMode)(CVTXpart_program* program) = nullptr;
  // The program's automation creation mode (18 and 19 take the workplane's vector).
  // Empty: 0. Provided by: the automation objects.
  int (*AutomationCreationMode)(CVTXpart_program* program) = nullptr;
  // Non-zero while an automation client drives the program.
  // Empty: 0. Provided by: the automation objects.
  int (*AutomationActive)() = nullptr;
  // The graphics view forgets a graphics element (id labels of features).
  // Empty: nothing is done. Provided by: the graphics view.
  void (*DeleteGraphicsElement)(CVTXpart_program* program, unsigned element) = nullptr;

  // The id text shown for a feature (loop indices in brackets); may update displayId.
  // Empty: the id unchanged. Provided by: the flow commands.
  CString (*CalculateId)(CVTXcommand* command, const CString& id, CString& displayId) = nullptr;
  // The program's CAD model tag, put in the top 8 bits of a feature's CAD object ids.
  // Empty: 0. Provided by: the CAD model.
  unsigned (*CadModelTag)(CVTXpart_program* program) = nullptr;
  // The colour value of an index of the colour combo box.
  // Empty: 0. Provided by: the dialog bases and settings pages.
  unsigned (*ColorOfComboIndex)(int index) = nullptr;
  // The program's 16-bit change-confirmation word (masks 2, 0x10, 0x20). Without the
  // service one process-wide word stands in.
  // Empty: null. Provided by: the part program.
  unsigned short* (*ChangeConfirmationWord)(CVTXpart_program* program) = nullptr;

  // The program's offset alignment for repeated parts (null when none).
  // Empty: null. Provided by: the global helpers.
  CVTXcommand* (*OffsetAlignment)(CVTXpart_program* program) = nullptr;
  // The program's default tolerance for its current unit.
  // Empty: 0. Provided by: the dimensions.
  double (*DefaultTolerance)(CVTXpart_program* program) = nullptr;
  // Carries an edit of a measured feature's nominals over to its hits; `before` is
  // the copy kept when the edit began.
  // Empty: nothing is done. Provided by: the measured features.
  void (*CarryNominalChangeToHits)(CVTXcommand* feature, CVTXcommand* before) = nullptr;

  // Non-zero while the program copies commands to or from the clipboard.
  // Empty: 0. Provided by: the edit window.
  int (*ClipboardActive)(CVTXpart_program* program) = nullptr;
  // The number of point groups a vision data object describes.
  // Empty: 0. Provided by: the live image and vision.
  int (*VisionGroupCount)(CObject* visionData) = nullptr;
  // Gives a display-metafile command its three capture values and name.
  // Empty: nothing is done. Provided by: the graphics view.
  void (*SetCaptureValues)(CVTXcommand* metafile, int a, int b, int c, const CString& name) = nullptr;

  // The program's dimension option word (bit 0x800: automatic dimensions use true
  // position). Without the service one process-wide word stands in.
  // Empty: null. Provided by: the dimensions.
  unsigned* (*DimensionOptionWord)(CVTXpart_program* program) = nullptr;
  // The number of decimals of displayed values of the program.
  // Empty: 4. Provided by: the part program.
  int (*Decimals)(CVTXpart_program* program) = nullptr;

  // The dimension type equivalent to a feature control frame's characteristic (0: none).
  // Empty: 0. Provided by: the dimensions.
  int (*FcfDimensionType)(CVTXcommand* frame) = nullptr;
  // The call command that entered a subroutine start, or null.
  // Empty: null. Provided by: the flow commands.
  CVTXcommand* (*SubroutineCallOf)(CVTXcommand* subroutineStart) = nullptr;

  // Whether the command (and its chain) may follow the place without breaking a block.
  // Empty: 0, not here. Provided by: the edit window.
  int (*CanInsertHere)(CVTXcommand* place, CVTXcommand* command) = nullptr;
  // Non-zero while an automation request adds a command with automatic positioning.
  // Empty: 0. Provided by: the automation objects.
  int (*AutomationAutoPosition)() = nullptr;

  // ---- the active probe of the program's current execution list ----
  // Null means the service is absent; the probe folder fills these in.
  struct Probe {
    // The number of tips of the active probe; -1 when there is no active probe.
    // Empty: 0. Provided by: the probe data.
    long (*CountTips)(CVTXpart_program* program) = nullptr;
    // Half the tip's nominal diameter and its probe vector in the current alignment.
    // Empty: nothing is done. Provided by: the probe data.
    void (*TipGeometry)(CVTXpart_program* program, CVTXtip_data* tip, double* radius, CPoint3* vector) = nullptr;
    // The closest tip for an approach (may create a tip for a wrist position) within
    // the search angle.
    // Empty: null. Provided by: the probe data.
    CVTXtip_data* (*ClosestTip)(CVTXpart_program* program, const CPoint3& vector, const CPoint3& point,
                                double searchAngle) = nullptr;
    // Takes a tip out of the active probe's tip list and deletes it.
    // Empty: nothing is done. Provided by: the probe data.
    void (*RemoveTip)(CVTXpart_program* program, CVTXtip_data* tip) = nullptr;
    // The direction held by the root component of the active probe; false without one.
    // Empty: false. Provided by: the probe utilities dialog.
    bool (*RootDirection)(CVTXpart_program* program, CPoint3* direction) = nullptr;
    // Runs the command at once with the tip in path-checking mode; 1 when a problem
    // was recorded.
    // Empty: 0. Provided by: the path optimisation.
    int (*ExecuteCommandNow)(CVTXpart_program* program, CVTXtip_data* tip, int phase, CVTXcommand* command) = nullptr;
    // Distance from a point along a vector to the CAD model; false when nothing is hit.
    // Empty: false. Provided by: the CAD model.
    bool (*PierceCad)(CVTXpart_program* program, const CPoint3& from, const CPoint3& along, double* distance) = nullptr;
    // The probe-kind bits of the arm's active tip, and their display name.
    // Empty: 0. Provided by: the probe data.
    unsigned (*ActiveProbeType)(CVTXpart_program* program, int arm) = nullptr;
    // The program's extra approach angle in degrees.
    // Empty: 0. Provided by: the auto features.
    double (*ExtraApproachAngle)(CVTXpart_program* program) = nullptr;
  } probe;

  // ---- text regeneration and RIRU export ----
  // The display-option word in force (bit 0x40 shows hidden commands).
  // Empty: 0. Provided by: the edit window.
  unsigned (*DisplayOptionWord)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the reports.
  void (*MarkReportOutOfDate)(CVTXpart_program* program) = nullptr;
  // Non-zero while the edit window rebuilds its text (and no text report is made).
  // Empty: 0. Provided by: the edit window.
  int (*EditWindowRebuilding)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the RIRU export.
  int (*ExportingInspectionPlan)(CVTXpart_program* program) = nullptr;
  // The summary tree inserts or refreshes the command's item.
  // Empty: nothing is done. Provided by: the edit window.
  void (*RefreshTreeItem)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
  // Whether RIRU can express a construction of the type from two feature kinds.
  // Empty: 0. Provided by: the RIRU export.
  int (*RiruConstructionConforms)(int type, int kind1, int kind2) = nullptr;
  // Empty: nothing is done. Provided by: the RIRU export.
  void (*RiruWriteLine)(PostOutFile* out, const CString& line) = nullptr;
  // The flat index an array expression selects (nearest ARRAY INDEX command), and the
  // subscript that names flat index n; false without an ARRAY INDEX command.
  // Empty: 0. Provided by: the flow commands.
  int (*FlatArrayIndex)(CVTXcommand* command, const CString& expression) = nullptr;
  // Empty: false. Provided by: the flow commands.
  bool (*ArraySubscript)(CVTXcommand* command, int n, CString& subscript) = nullptr;

  // The measured points, nominal points and nominal vectors of a feature (CAD frame,
  // current alignment); empty lists when it has none.
  // Empty: nothing is done. Provided by: the feature bases.
  void (*FeaturePoints)(CVTXcommand* feature, std::vector<CPoint3>& measured, std::vector<CPoint3>& nominal,
                        std::vector<CPoint3>& vectors) = nullptr;

  // ---- the program's graphics display ----
  struct Graphics {
    // Empty: 0. Provided by: the graphics view.
    unsigned (*DefaultFeatureColour)(CVTXpart_program* program) = nullptr;
    // The dimension set-up's deviation-colour option (bit 0x4000).
    // Empty: 0. Provided by: the graphics view.
    int (*DeviationColours)(CVTXpart_program* program) = nullptr;
    // Empty: 0. Provided by: the graphics view.
    unsigned (*DeviationColour)(CVTXpart_program* program, double deviation, double plus, double minus) = nullptr;
    // Each answers the new element's handle, 0 on failure.
    // Empty: 0. Provided by: the graphics view.
    unsigned (*AddLabel)(CVTXpart_program* program, const CGraphicsRecord& record, const CPoint3& position,
                         const CString& text, const CPoint3& leader) = nullptr;
    // Empty: 0. Provided by: the graphics view.
    unsigned (*AddPoint)(CVTXpart_program* program, const CGraphicsRecord& record, const CPoint3& point,
                         double size) = nullptr;
    // Empty: 0. Provided by: the global helpers.
    int (*DrawDeviationArrow)(CVTXcommand* command) = nullptr;
    // Non-zero while the first per-arm state word of the program is set.
    // Empty: 0. Provided by: the graphics view.
    int (*ArrowsSuppressed)(CVTXpart_program* program) = nullptr;
  } graphics;

  // The main frame's status bar: the first pane's text, and showing a message there
  // (and in the trace). Absent without a main frame.
  // Empty: an empty text. Provided by: the main frame.
  CString (*StatusText)() = nullptr;
  // Empty: nothing is done. Provided by: the main frame.
  void (*ShowStatusMessage)(const CString& message) = nullptr;
  // The machine mode set by the MODE command in the current settings.
  // Empty: 0. Provided by: the execution list.
  int (*MachineMode)(CVTXpart_program* program) = nullptr;
  // Further parts that forget a command being deleted, called before the command leaves
  // the program's indexes (the execute lists forget it in the command itself).
  struct CommandDeleted {
    // Empty: nothing to forget (no edit window holds the command's lines). Provided by: the edit window.
    void (*EditWindow)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
    // Empty: nothing to forget (no guided bar). Provided by: the guided measurement.
    void (*GuidedBar)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
    // Empty: nothing to forget (nothing drawn). Provided by: the graphics view.
    void (*GraphicsView)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
    // Empty: nothing to forget (no dialog open). Provided by: the dialog bases and settings pages.
    void (*Dialogs)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
  } commandDeleted;

  // Non-zero while the program's message suppression byte is set.
  // Empty: 0. Provided by: the part program.
  int (*MessagesSuppressed)(CVTXpart_program* program) = nullptr;

  // ---- the guided-measurement bar ----
  struct GuidedBar {
    // Empty: 0. Provided by: the guided measurement.
    int (*Active)(CVTXpart_program* program) = nullptr;
    // Non-zero while the program's current feature dialog is busy.
    // Empty: 0. Provided by: the guided measurement.
    int (*DialogBusy)(CVTXpart_program* program) = nullptr;
    // Empty: 0. Provided by: the guided measurement.
    int (*Mode)(CVTXpart_program* program) = nullptr;
    // Empty: 0. Provided by: the guided measurement.
    int (*TakesAll)(CVTXpart_program* program) = nullptr;
    // Non-zero when the bar accepts the command; it then owns it.
    // Empty: 0. Provided by: the guided measurement.
    int (*Offer)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
  } guidedBar;

  // ---- the edit window's cursor and text ----
  struct EditWindow {
    // Each answers 0 when the cursor could not be placed, 99 when a block end is
    // recorded at the cursor.
    // Empty: 0. Provided by: the edit window.
    int (*MoveCursorBefore)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
    // Empty: 0. Provided by: the edit window.
    int (*MoveCursorAfter)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
    // Empty: 0. Provided by: the edit window.
    int (*MoveCursorToCommand)(CVTXpart_program* program, CVTXcommand* command) = nullptr;
    // Empty: 0. Provided by: the edit window.
    int (*ViewOption)(CVTXpart_program* program) = nullptr;
    // Empty: nothing is done. Provided by: the edit window.
    void (*ClearBlockEndCommand)(CVTXpart_program* program) = nullptr;
    // Empty: nothing is done. Provided by: the edit window.
    void (*LoadAlignments)(CVTXpart_program* program) = nullptr;
  } editWindow;

  // The expression-reference tracker notes a command against a feature id.
  // Empty: nothing is done. Provided by: the expression language.
  void (*NoteExpressionReference)(CVTXpart_program* program, CVTXcommand* command, const CString& id) = nullptr;
  // Copies a screen capture's three values, name and picture to another capture command.
  // Empty: nothing is done. Provided by: the graphics view.
  void (*CopyCapture)(CVTXcommand* from, CVTXcommand* to) = nullptr;

  // ---- the post-output file and RIRU import ----
  struct Post {
    // Appends to the file's current line; writes a whole line.
    // Empty: nothing is done. Provided by: the part program.
    void (*Append)(PostOutFile* file, const CString& text) = nullptr;
    // Empty: nothing is done. Provided by: the part program.
    void (*WriteLine)(PostOutFile* file, const CString& line) = nullptr;
    // True when the file lists features, with its report alignment.
    // Empty: false. Provided by: the RIRU export.
    bool (*FeatureListAlignment)(PostOutFile* file, CVTXcommand** reportAlignment) = nullptr;
    // A RIRU label turned into an id, and a RIRU value (a number or a variable).
    // Empty: the label unchanged. Provided by: the RIRU import.
    CString (*RiruLabelToId)(const CString& label) = nullptr;
    // Empty: the token read as a number. Provided by: the RIRU import.
    double (*ReadRiruValue)(CVTXcommand* command, const CString& token, int fieldCode, int variableFieldCode) = nullptr;
    // The CAD export: name and colour of an exported CAD object.
    // Empty: nothing is done. Provided by: the CAD model.
    void (*NameCadObject)(DWORD cadObject, const CString& name) = nullptr;
    // Empty: nothing is done. Provided by: the CAD model.
    void (*ColourCadObject)(DWORD cadObject, DWORD colour) = nullptr;
  } post;

  // The display name of a feature kind (the value of `feature`) in the program's table
  // of feature-type names; empty without the service.
  // Empty: an empty text. Provided by: the command vocabulary.
  CString (*FeatureTypeName)(CVTXpart_program* program, int featureKind) = nullptr;
  // A deviation converted for display by the dimension-information conversion with the
  // program's display factor; the value unchanged without the service.
  // Empty: 0. Provided by: the dimensions.
  double (*DimInfoDisplayValue)(CVTXpart_program* program, double value) = nullptr;
  // The command's text of a text kind (2: the text the statistics output shows); empty
  // without the service.
  // Empty: an empty text. Provided by: the statistics.
  CString (*CommandText)(CVTXcommand* command, int kind) = nullptr;

  // Shows a message of the program (the string number's text, or the text when one is
  // given; null program: the box has no program); answers the button pressed.
  // Empty: IDCANCEL. Provided by: the global helpers.
  int (*MessageBox)(CVTXpart_program* program, unsigned stringId, const wchar_t* text, unsigned style) = nullptr;

  // Evaluates a START ALIGNMENT block again (the alignments register it). With
  // lookUpSaved, a block that recalls the current alignment first looks up the alignment
  // above it. -1 when the command is no START ALIGNMENT, else 1 when a step failed, 0.
  // Empty: 0. Provided by: the alignments.
  int (*ReevaluateStartAlignment)(CVTXcommand* alignment, int lookUpSaved) = nullptr;
};

// The process-wide service table, filled during start-up and only read afterwards.
CCommandServices& CommandServices();

// The field-expression block when no expression table is registered: storing writes
// the count 0; loading reads the block in the program-file layout of schema S and
// drops its entries, so that the record after it is read correctly.
void SerializeFieldExpressionsDefault(CVTXpart_program* program, CArchive& ar, CVTXcommand* command);
