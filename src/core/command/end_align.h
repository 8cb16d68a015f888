#pragma once
// Closes an alignment block. Its operations reach the alignment current in the active
// settings (the block's START ALIGNMENT once it ran).
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/vocabulary/Vocabulary.h"

class CModalSettingsBase;

class CVTXend_align : public CVTXcommand {
 public:
  explicit CVTXend_align(CVTXpart_program* program) : CVTXcommand(program) { }
  CVTXend_align(CVTXpart_program* program, CBitVector flags) : CVTXcommand(program, flags) { }
  int type() override { return 19; }
  CString TypeDescription() override { return S_TV_END_ALIGN; }
  DWORD get_help_context() override { return 1556; }
  unsigned int GetImageNumber() override { return 0; }
  int is_end_block() override { return 1; }
  int can_insert_in_aln() override { return 1; }
  void create_text(int mode) override;
  // Kind 1: the writer's current point and vector are taken into the current alignment.
  void postout(int kind, PostOutFile* file) override;
  // Kinds 1 and 4: the block just read is evaluated again. Always 0.
  int postin(int kind, CStringList* tokens, CStringList* echo) override;
  // The current alignment's dialog; 1 without opening one while another command dialog
  // is open or when there is no current alignment.
  int create_dialog(CDialog*& dialog) override;
  void update_with_offsets() override;

 private:
  CModalSettingsBase* Settings() const;
  CVTXcommand* CurrentAlignment() const;
  bool WritingRiruFile() const;
  // Whether the first SAVE ALIGNMENT below, before the next block, saves alignment `id`.
  bool SavedBelow(const CString& id);
  // Evaluates the current alignment again when it is a START ALIGNMENT.
  int ReevaluateCurrent();
};
