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
#include "core/callbacks/ClosestTip.h"
#include "core/callbacks/ProbeFiles.h"
#include "core/callbacks/ProbeKinds.h"
#include "core/program/PostOutFile.h"
#include "core/program/VTXsearch_id.h"
#include "geometry/bestfit/BestFitServices.h"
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
  box.RemoveDependents = [](CVTXpart_program* program) { return program ? program->RemoveDependents : 0; };
  box.ConfirmRemoval = [](CVTXpart_program* program) { return program ? program->ConfirmRemoval : 0; };
  driver.SoundOption = [](CVTXpart_program* program) { return program ? program->SoundOptions : 0; };
  BestFitServices().ProgramFlags = [](CVTXpart_program* program) { return program ? program->ProgramFlags : DWORD(0); };
  ProbeKindServices().ArmContactFlag = [](CVTXpart_program* program, int arm) {
    return program && arm >= 1 && arm <= 4 ? program->ArmContactFlag[arm - 1] : 0;
  };
  // Units of a probe file written in millimetres: the program's factor for the time being.
  ProbeFileServices().SetUnitFactor = [](CVTXpart_program* program, double factor, double* previous) {
    if (!program) return;
    if (previous) *previous = program->InchFactor;
    program->InchFactor = factor;
  };
  ClosestTipServices().ReadingOrImporting = [](CVTXpart_program* program) {
    return program && (program->ImportMode != 0 || program->RiruImport != nullptr);
  };
  HelperServices().CreateSearchIdProxy = [](CVTXpart_program* program, LPCWSTR id, int modeSwitch, int mode,
                                            CVTXcommand* start) -> CVTXcommand* {
    if (!program || !id) return nullptr;
    auto proxy = std::make_unique<CVTXsearch_id>(program, CBitVector(), CString(id), modeSwitch, mode, start);
    return proxy->Valid ? proxy.release() : nullptr;
  };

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
