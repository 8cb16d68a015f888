// The part program answers its unit factor (program units per inch) to the helpers
// that scale lengths, the decimals of its displayed values, its active arm and station,
// its undo stack and its message state to the message box, and gives the RIRU export
// its output file.
#include "core/callbacks/LearnFollowUps.h"
#include "core/command/CommandServices.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProgramStorage.h"
#include "core/callbacks/HitReports.h"
#include "core/helpers/DriverMessages.h"
#include "core/program/PostOutFile.h"
#include "core/program/UndoMarker.h"
#include "core/program/part_program.h"

namespace {

double UnitFactorOf(CVTXpart_program* program) {
  if (!program) return 1.0;
  CVTXpart_program* main = program->GetMainProgram() ? program->GetMainProgram() : program;
  return main->InchFactor > 0.0 ? main->InchFactor : 1.0;
}

const bool kRegistered = [] {
  HelperServices().UnitFactor = UnitFactorOf;
  LearnServices().UnitFactor = UnitFactorOf;
  CommandServices().Decimals = GetDecimals;
  CMessageBoxServices& box = MessageBoxServices();
  box.SetActiveArm = [](CVTXpart_program* program, int arm, int tag) {
    if (program) program->SetActiveArm(arm, tag);
  };
  box.NestingCount = [](CVTXpart_program* program) { return program ? &program->MessageBoxNesting : nullptr; };
  box.QuietOperation = [](CVTXpart_program* program) { return program ? program->QuietOperation : 0; };
  box.UndoRunning = [](CVTXpart_program* program) { return program ? program->UndoStack.UndoInProgress : 0; };
  box.UndoSuspendWord = [](CVTXpart_program* program) { return program ? &program->UndoStack.Suspended : nullptr; };

  CDriverServices& driver = DriverServices();
  driver.ActiveArm = [](CVTXpart_program* program) { return program ? program->GetCurrentArmNumber() : 1; };
  driver.SwitchToArm = [](CVTXpart_program* program, int arm) {
    if (program) program->SetActiveArm(arm, 0);
  };
  driver.PushUndoMarker = [](CVTXpart_program* program) {
    if (program && !program->UndoStack.Suspended) program->UndoStack.Push(new CUndoMarker(program));
  };
  HitReportServices().CurrentArm = [](CVTXpart_program* program) { return program ? program->GetCurrentArmNumber() : 1; };

  HelperServices().StationTransform = [](CVTXpart_program* program) {
    return program ? program->getTransformForStation(program->ActiveStationIndex) : nullptr;
  };

  CCommandServices& commands = CommandServices();
  commands.ChangeConfirmationWord = [](CVTXpart_program* program) {
    return program ? &program->ChangeConfirmationWord : nullptr;
  };
  commands.MessagesSuppressed = [](CVTXpart_program* program) { return program ? int(program->MessageSuppression) : 0; };
  commands.post.Append = [](PostOutFile* file, const CString& text) {
    if (file) file->CurrentLine += text;
  };
  commands.post.WriteLine = [](PostOutFile* file, const CString& line) {
    if (!file) return;
    file->CurrentLine += line;
    file->WriteLine();
  };
  return true;
}();

}  // namespace
