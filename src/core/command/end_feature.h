#pragma once
// Closes the hits of a measured feature; queues the request that makes the driver call the
// feature back after its last hit.
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/vocabulary/Vocabulary.h"


class CVTXend_feature : public CVTXcommand {
 public:
  explicit CVTXend_feature(CVTXpart_program* program) : CVTXcommand(program) { Link(); }
  CVTXend_feature(CVTXpart_program* program, CBitVector flags) : CVTXcommand(program, flags) { Link(); }
  int type() override { return 213; }
  CString TypeDescription() override { return S_TV_END_FEAT; }
  DWORD get_help_context() override { return 73; }
  unsigned int GetImageNumber() override { return 0; }
  int is_end_block() override { return 1; }
  int can_insert_in_fet() override { return 1; }
  int generates_motion() override { return 1; }
  int stop_step_mode() override { return 0; }
  void markprivate(int) override { sbit(MARKED, 1); }
  int is_measured_feature_command(int a, int) override { return a == 0 ? 1 : 0; }
  int CommandRequiresSynchronization() override;
  int is_ready() override;
  int executeprivate(int a, int b) override;
  void create_text(int mode) override;
  // The dialog of the feature the marker closes.
  int create_dialog(CDialog*& dialog) override;
  // Kind 1: the line "ENDMES".
  void postout(int kind, PostOutFile* file) override;
  // Kind 1: a measured set above computes. Always 0.
  int postin(int kind, CStringList* tokens, CStringList* echo) override;
  // After a scan: whatever the scan answers.
  int IsSupportedBySchema(int schema) override;
  // Hits of this feature were taken by two or more arms.
  bool HitsOnSeveralArms();

  int Done = 0;
  int ArmDone[4] = {};
  CVTXcommand* LinkedFeature = nullptr;  // not owned

 private:
  void Link();
};
