#pragma once
// An old form end marker: read from old files and dropped.
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/vocabulary/Vocabulary.h"

class CVTXend_zelos_form : public CVTXcommand {
 public:
  explicit CVTXend_zelos_form(CVTXpart_program* program) : CVTXcommand(program) { }
  CVTXend_zelos_form(CVTXpart_program* program, CBitVector flags) : CVTXcommand(program, flags) { }
  int type() override { return 12351; }
  CVTXcommand* handleDeprecatedCommand() override {
    delete this;
    return nullptr;
  }
};
