#pragma once
// An old report end marker: read from old files and dropped.
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/vocabulary/Vocabulary.h"

class CVTXend_zelos_report : public CVTXcommand {
 public:
  explicit CVTXend_zelos_report(CVTXpart_program* program) : CVTXcommand(program) { }
  CVTXend_zelos_report(CVTXpart_program* program, CBitVector flags) : CVTXcommand(program, flags) { }
  int type() override { return 12349; }
  CVTXcommand* handleDeprecatedCommand() override {
    delete this;
    return nullptr;
  }
};
