#include "core/helpers/ReapplyModalState.h"

#include <vector>

#include "core/command/command.h"
#include "core/helpers/UpdateGlobalParameters.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"

namespace {

constexpr int LOOP_START = 70, LOOP_END = 71;
constexpr int REAPPLY_PROBE_STEP = -999;

// Re-derives one list's modal state while it is the active settings; the caller puts
// the previous settings back.
void ReapplyForList(CVTXpart_program* program, CModalSettingsBase* list, int arm, int deleteRequests) {
  program->SetTemporarySettings(list, arm, 0);
  if (deleteRequests) list->DeleteAllRequests();
  update_global_parameters(program, nullptr, 0, 0);
  if (list->ExecutingCommand) update_global_parameters(program, list->ExecutingCommand, 0, 0);
}

}  // namespace

void ReapplyModalStateForArms(CVTXpart_program* program, CVTXcommand* command, int deleteRequests) {
  if (!program || !command) return;
  CModalSettingsBase* saved = program->ActiveSettings;
  std::vector<CModalSettingsBase*> lists;
  for (int arm = 1; arm <= 4; ++arm) {
    if (!command->IsExecutedByArm(arm) && !command->IsMarkedForArm(arm)) continue;
    CModalSettingsBase* list = program->GetArmSettings(arm, 0);
    if (!list) continue;
    ReapplyForList(program, list, arm, deleteRequests);
    lists.push_back(list);
  }
  program->SetTemporarySettings(saved, saved ? saved->GetArmNumber() : -1, 0);

  for (CModalSettingsBase* list : lists) {
    CVTXcommand* executing = list->ExecutingCommand;
    if (executing && (executing->type() == LOOP_START || executing->type() == LOOP_END)) continue;
    if (CVTXcommand* probe = list->ActiveProbe) probe->execute(REAPPLY_PROBE_STEP, 0);
  }
}

namespace {
const bool registered = [] {
  ProgramServices().ReapplyModalStateForArms = ReapplyModalStateForArms;
  return true;
}();
}  // namespace
