// The global helpers answer the part program's and the commands' messages to the
// operator through the one message box, report program-file errors with the archive
// error message, and ask whether a learned feature goes with its sub-commands.
#include "core/callbacks/CommandCopies.h"
#include "core/callbacks/LearnFollowUps.h"
#include "core/command/CommandServices.h"
#include "core/helpers/MessageBox.h"
#include "core/program/ProgramServices.h"

namespace {

// A message by string number, or the given text with that number as its message id.
int AskOperator(CVTXpart_program* program, UINT stringId, const wchar_t* text, UINT style) {
  if (text && *text) return VTXMessageBox(program, text, style, nullptr, stringId);
  return VTXMessageBox(program, stringId, style);
}

const bool kRegistered = [] {
  auto& p = ProgramServices();
  p.ReportFileError = report_program_file_error;
  p.MessageBox = [](CVTXpart_program* program, UINT stringId, const CString& text, UINT style) {
    return AskOperator(program, stringId, text.GetString(), style);
  };
  CommandServices().MessageBox = [](unsigned stringId, const wchar_t* text, unsigned style) {
    return AskOperator(nullptr, stringId, text, style);
  };
  LearnServices().RemovalQuery = ConfirmRemoveLearnedFeature;
  return true;
}();

}  // namespace
