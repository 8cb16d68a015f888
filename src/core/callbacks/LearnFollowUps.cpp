#include "core/helpers/HelperServices.h"
#include "core/callbacks/LearnFollowUps.h"

#include <cmath>

#include "core/callbacks/MachineErrors.h"
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/program/part_program.h"
#include "core/helpers/UpdateGlobalParameters.h"
#include "core/program/EditWindowServices.h"

namespace {

bool In(int t, int lo, int hi) { return t >= lo && t <= hi; }

bool RemovedAlone(int t) {
  return In(t, 241, 249) || In(t, 270, 286) || In(t, 505, 599) || In(t, 601, 657);
}

bool InProgram(CVTXpart_program* program, CVTXcommand* target) {
  for (CVTXcommand* c = program->GetFirstCommand(); c; c = c->GetNext())
    if (c == target) return true;
  return false;
}

}  // namespace

CLearnServices& LearnServices() {
  static CLearnServices services;
  return services;
}

bool ProbeMovedEnough(const CPoint3& last, const CPoint3& now, double unitFactor) {
  const double dx = now.x - last.x, dy = now.y - last.y, dz = now.z - last.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz) > kProbeMoveThreshold * unitFactor;
}

void cancel_learn_command(CVTXpart_program* program, bool refresh) {
  if (!program) return;
  CVTXcommand* learned = LearnServices().LearnedCommand ? LearnServices().LearnedCommand(program) : nullptr;
  auto finish = [&] {
    if (LearnServices().SetLearnPending) LearnServices().SetLearnPending(program, 0);
    if (LearnServices().ClearLearned) LearnServices().ClearLearned(program);
    update_global_parameters(program, nullptr, 0, 1);
    update_global_parameters(program, program->GetFirstCommand(), 0, 1);
  };
  if (!learned) {
    if (LearnServices().SetLearnPending) LearnServices().SetLearnPending(program, 0);
    return;
  }
  if (!InProgram(program, learned)) return;
  while (program->GetFirstCommand() && program->GetFirstCommand()->GetFlags().Intersects(AUTODELETE)) {
    CVTXcommand* next = program->GetFirstCommand()->GetNext();
    program->RemoveCommand(program->GetFirstCommand());
    program->SetCurrentCommand(next);
  }
  if (learned->feature()) {
    const int answer = LearnServices().RemovalQuery ? LearnServices().RemovalQuery(program) : 2;
    if (answer == 2) return;
    const bool recursive = answer != 0;
    CVTXcommand* before = learned->GetPrev();
    if (RemovedAlone(learned->type())) {
      if (recursive) program->RemoveCommandRecursively(learned);
      else program->RemoveCommand(learned);
    } else {
      // Remove commands from the learned one on until the end of its feature.
      CVTXcommand* c = learned;
      while (c) {
        CVTXcommand* next = c->GetNext();
        const int type = c->type();
        const bool isFeature = c->feature() != 0;
        if (program->GetCurrentCommand() == c) program->CurrentCommand = c->GetPrev();
        if (recursive && isFeature) {
          program->RemoveCommandRecursively(c);
          break;
        }
        program->RemoveCommand(c);
        if (type == 213) break;
        c = next;
      }
    }
    program->CurrentCommand = before;
    if (refresh) RefreshCommandRangeText(before, nullptr, 1);
  }
  finish();
}

void update_arms_after_script(CVTXpart_program* program, CVTXcommand* script, bool deleteRequests) {
  if (!program || !LearnServices().RefreshArmAfterScript) return;
  for (int arm = 1; arm <= 4; ++arm)
    if (!LearnServices().ScriptRanOnArm || LearnServices().ScriptRanOnArm(script, arm))
      LearnServices().RefreshArmAfterScript(program, arm, script, deleteRequests);
}

int animate_probe(CVTXpart_program* program, CPoint3& position, CVTXtip_data* tip, int, int, bool force) {
  if (!program) return 0;
  const bool posed = !LearnServices().PoseMachine || LearnServices().PoseMachine(program, position, tip);
  if (!posed && LearnServices().CheckingExecution && LearnServices().CheckingExecution(program)) {
    CMachineInterface* machine = LearnServices().CurrentMachine ? LearnServices().CurrentMachine(program) : nullptr;
    show_error(machine, static_cast<UINT>(5471), 0, -1);
  }
  CPoint3 last;
  const bool haveLast = LearnServices().LastPosition && LearnServices().LastPosition(program, &last);
  const double factor = HelperServices().UnitFactor ? HelperServices().UnitFactor(program) : 1.0;
  const bool redraw = force || !haveLast || ProbeMovedEnough(last, position, factor) ||
                      (LearnServices().ModelAsksRedraw && LearnServices().ModelAsksRedraw(program));
  if (!redraw) {
    program->UpdateUI(3, 1);
    return 0;
  }
  if (LearnServices().DrawProbe) LearnServices().DrawProbe(program, position, tip);
  return 1;
}
