// The global helpers answer the part program's and the commands' messages to the
// operator through the one message box, report program-file errors with the archive
// error message, ask whether a learned feature goes with its sub-commands and carry an
// undone alignment change down the program.
#include "core/callbacks/AlignmentFollowUps.h"
#include "core/callbacks/CommandCopies.h"
#include "core/callbacks/LearnFollowUps.h"
#include "core/command/CommandServices.h"
#include "core/helpers/MessageBox.h"
#include "core/program/ProgramServices.h"
#include "geometry/core/Transform.h"

namespace {

// A message by string number, or the given text with that number as its message id.
int AskOperator(CVTXpart_program* program, unsigned stringId, const wchar_t* text, unsigned style) {
  if (text && *text) return VTXMessageBox(program, text, style, nullptr, stringId);
  return VTXMessageBox(program, stringId, style);
}

const bool kRegistered = [] {
  auto& p = ProgramServices();
  p.ReportFileError = report_program_file_error;
  CommandServices().MessageBox = AskOperator;
  LearnServices().RemovalQuery = ConfirmRemoveLearnedFeature;
  // The alignment undo record carries a change down again: no question, the machine
  // coordinates follow.
  p.UpdateBelowChangedAlignment = [](CVTXpart_program* program, CVTXcommand* alignment, CVTXcommand* following,
                                     const CTransform& fromA, const CTransform& fromB, const CTransform& toA,
                                     const CTransform& toB, int mode) {
    CTransform oldCad = fromA, oldPart = fromB, newCad = toA, newPart = toB;
    update_below_changed_alignment(program, alignment, following, oldCad, oldPart, newCad, newPart, 1, mode, 0);
  };
  return true;
}();

}  // namespace
