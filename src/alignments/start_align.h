#pragma once
// START ALIGNMENT (type 1): opens an alignment block and owns its result, the
// machine-to-part and CAD-to-part transforms. The steps between it and the END
// ALIGNMENT marker (type 19) change those transforms in program order; every other
// command maps its points through the start command that is current in the modal
// settings when it runs.
//
// Transform kinds of get_alignment / set_alignment: 0 machine-to-part, 2 CAD-to-part;
// get_alignment kind 1 is the machine-to-CAD transform derived from both.
// System pairs of aaforw / aaback: 0 machine <-> part, 1 machine <-> CAD, 2 CAD <-> part.
#include "core/command/command.h"
#include "geometry/core/Transform.h"
#include "platform/afx/CString.h"

class CModalSettingsBase;

// The word that makes a block recall the alignment current when it runs (string 57002);
// compared without regard to case.
extern CString global_current_alignment_keyword;
// The keyword, read from the resource table on first use when it is still empty.
const CString& CurrentAlignmentKeyword();

class CVTXstart_align : public CVTXcommand {
 public:
  enum { kType = 1 };

  // A new alignment of the program: recalls the alignment current now (or the one a
  // RECALL command of the program names) and starts from its transforms; takes a new id.
  explicit CVTXstart_align(CVTXpart_program* program);
  // A holder or equate alignment: the recall text is the keyword, an id or empty; a
  // found alignment's transforms are copied. The id stays empty.
  CVTXstart_align(CVTXpart_program* program, CBitVector flags, CString recall);
  // Twelve values each, in record order (origin, X, Y and Z rows); the recall text is
  // resolved but nothing is copied from the recalled command.
  CVTXstart_align(CVTXpart_program* program, CBitVector flags, const double* cad, const double* machine,
                  CString recall, CString id);
  CVTXstart_align(CVTXpart_program* program, CBitVector flags, const CTransform& cad, const CTransform& machine,
                  CString id);
  // A local frame levelled to a vector (axis 0 +Z, 1 +X, 2 +Y, 3 -Z, 4 -X, 5 -Y), never
  // listed among the alignments; used on the stack by constructions and dimensions.
  CVTXstart_align(CVTXpart_program* program, CBitVector flags, CPoint3 origin, CPoint3 vector, int axis, CString id);
  ~CVTXstart_align() override;

  // ---- file form: the base record, the id, the 24 doubles, the recall reference ----
  void Serialize(CArchive& ar) override;
  int type() override { return kType; }

  // ---- execution and evaluation (start_align_eval.cpp) ----
  int executeprivate(int step, int data) override;
  // Evaluates the block from its incoming transforms through its steps; 1 when a step
  // failed (the transforms then hold what the steps before it produced), else 0.
  int Reevaluate();
  int check_sequence() override;
  int check_align(int& mask) override;
  void left_the_global_group() override;
  void update_machine_coords(CVTXcommand* holder, int scaleFlag, double scale) override;
  void update_cad_coords(CVTXcommand* holder, CTransform* unused) override;
  int UpdateLoopAlignment(CVTXcommand* alignment, CTransform& t, int& a, int& b, int& c, int& d, int& e) override;

  void replace_ptr(CVTXcommand* oldPtr, CVTXcommand* newPtr, int which) override;

  // ---- the alignment dialog (opened through StartAlignServices) ----
  int create_dialog(CDialog*& dialog) override;
  int update_dialog() override;
  CVTXcommand* read_dialog(CDialog* dialog, CVTXcommand** out) override;

  // ---- text (start_align_text.cpp) ----
  void create_text(int mode) override;
  void riru_out(int unused) override;
  int postin(int mode, CStringList* tokens, CStringList* extra) override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  int convert_field_line(LONG line, LONG& position, LONG& index, D_TYPES::D_TYPE& type, LONG& kind) override;
  void WriteRIRUHelperCode(PostOutFile* file) override;
  // The RIRU line of the evaluated alignment: DATSET/MCS or DATSET/TRMATX.
  CString RiruDatumLine();

  DWORD get_help_context() override { return 1555; }
  unsigned int GetImageNumber() override { return 176; }
  CString TypeDescription() override;
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;

  int is_start_block() override { return 1; }
  int is_pointed_to() override { return 1; }
  int is_alignment() override { return 1; }
  int has_cad_coords() override { return 1; }
  int has_machine_coords() override { return 1; }
  int HasCmdPointers() override { return 1; }
  CTransform get_alignment(int kind, int flag) override;
  int set_alignment(int kind, CTransform& t, int flag) override;
  int use_pointer(CVTXcommand* command) override;
  void update_with_offsets() override;
  void markprivate(int n) override;
  void gp(int item, int kind, int system, CVTXcommand* reference, CPoint3& out, int workplane) override;
  void pp(int item, int kind, int system, CVTXcommand* reference, double* in, int workplane) override;
  int is_ready() override;

  CString get_id(int unused, int withIndex) override;
  CString GetDisplayID(int flag) override;
  void SetDisplayID(CString id) override { display_id = id; }
  void set_id(CString id) override;

  void aaforw(int kind, int pair, double* in, double* out, int workplane, CVTXcommand* command) override;
  void aaback(int kind, int pair, double* in, double* out, int workplane, CVTXcommand* command) override;
  void draw_element(short mode) override;
  int command_branches() override;
  int CommandRequiresSynchronization() override;
  int predecessors(CList<CVTXcommand*, CVTXcommand*>& list) override;
  void GetDependentCommands(CArray<CVTXcommand*, CVTXcommand*>& list) override;

  // The steps of the block: the commands after this one while their type is 1 to 18.
  template <class F>
  void ForEachStep(F f) {
    for (CVTXcommand* c = GetNext(); c; c = c->GetNext()) {
      const int t = c->type();
      if (t < 1 || t > 18) break;
      if (!f(c)) break;
    }
  }

  CTransform cad_to_part;
  CTransform machine_to_part;
  BYTE dialog_copies_valid = 0;
  CTransform incoming_machine_to_part;
  CTransform dialog_machine_to_part;
  CTransform incoming_cad_to_part;
  CTransform dialog_cad_to_part;
  CTransform evaluation_cad_to_part;
  CVTXcommand* recalled_alignment = nullptr;       // not owned
  CVTXcommand* saved_current_alignment = nullptr;  // not owned
  CString id;
  CString display_id;
  int32_t execute_data = 0;
  int32_t previous_sequence = 0;
  int32_t datum_statement_counter = 0;
  BYTE check_in_progress = 0;
  BYTE recalls_current = 0;
  // Set once the block's datum statements were written in RIRU-mode text.
  int32_t datum_statements_written = 0;

 protected:
  int m_idTaken = 0;  // the id came from the program's alignment counter

 private:
  void InitMembers();
  // An older file's recall expression GetSetting("Current Alignment"), removed; 1 when
  // it was there.
  int ReadRecallExpression();
  // The nearest alignment above this command (above the program's current command
  // while this one is not linked yet); with sameArmsOnly one marked for the same arms.
  CVTXcommand* NearestAlignmentAbove(int sameArmsOnly);
  void WriteRiruText(CVTXpart_program* program);
  // Resolves a recall text: the keyword, an id searched over the whole program, or empty.
  void ResolveRecall(const CString& recall);
  // The part end of pairs 1 and 2 taken in the alignment `command` was recorded under.
  bool UsesRecordedAlignment(CVTXcommand* command);
  void ToRecorded(double* v, int kind, int workplane, CVTXcommand* command, bool forwards);
};

// What the alignment block needs of later parts of the program.
struct CStartAlignServices {
  // The expression store removes a recall field driven by GetSetting("Current
  // Alignment") from the command; 1 when it was there.
  // Empty: 0. Provided by: the expression language.
  int (*TakeCurrentAlignmentExpression)(CVTXpart_program* program, CVTXcommand* alignment) = nullptr;
  // Evaluates the field expressions of a command (during execution, before each step).
  // Empty: nothing is done. Provided by: the expression language.
  void (*EvaluateStepExpressions)(CVTXpart_program* program, CVTXcommand* step) = nullptr;
  // The loop running in the current settings puts an alignment back to the transforms
  // it kept before applying its offsets.
  // Empty: nothing is done. Provided by: the flow commands.
  void (*RestoreLoopAlignment)(CVTXpart_program* program, CVTXcommand* alignment) = nullptr;
  // The program's alignment dialog; 1 when it could not be created.
  // Empty: 0. Provided by: the alignment dialog.
  int (*OpenAlignmentDialog)(CVTXpart_program* program, CVTXstart_align* alignment) = nullptr;
  // The open alignment dialog shows the alignment's id and recalled alignment; 1 when
  // no dialog is open.
  // Empty: 0. Provided by: the alignment dialog.
  int (*UpdateAlignmentDialog)(CVTXpart_program* program, CVTXstart_align* alignment) = nullptr;
  // Writes the datum statements of a block's RIRU-mode text from its first step.
  // Empty: nothing is done. Provided by: the RIRU export.
  void (*WriteAlignmentRiruDatums)(CVTXpart_program* program, CVTXcommand* firstStep, int hasRecall) = nullptr;
};
CStartAlignServices& StartAlignServices();

// ---- the alignment context of a program ----
// The modal settings in force (the active execute list, else the learn settings).
CModalSettingsBase* AlignmentSettings(CVTXpart_program* program);
CVTXcommand* CurrentAlignmentOf(CVTXpart_program* program);
void SetCurrentAlignmentOf(CVTXpart_program* program, CVTXcommand* alignment);
int ProgramExecuteMode(CVTXpart_program* program);
