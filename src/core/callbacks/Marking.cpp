#include "core/callbacks/Marking.h"
#include "core/callbacks/ProgramMessages.h"

#include <map>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/program/part_program.h"
#include "core/helpers/UpdateGlobalParameters.h"

namespace {

// The pending-feature state: set while the measured feature being walked cannot be
// marked, so that its hits and end are not marked either.
std::map<CVTXpart_program*, bool>& Pending() {
  static std::map<CVTXpart_program*, bool> pending;
  return pending;
}

int Mode(CVTXpart_program* program) {
  return CommandServices().MachineMode ? CommandServices().MachineMode(program) : 0;
}

void Update(CVTXpart_program* program, CVTXcommand* at) {
  update_global_parameters(program, at, 0, 1);
}

bool IsMove(CVTXcommand* c) { return c->type() >= 150 && c->type() <= 162; }

// The mode rule of features: DCC yes; manual unless inside an alignment block without
// the operator's yes; any other mode no.
bool ModeAllows(CVTXpart_program* program, CVTXcommand* c, int answer) {
  const int mode = Mode(program);
  if (mode == 0) return true;
  if (mode != 1) return false;
  return !(answer == 0 && MarkingServices().InsideAlignmentBlock && MarkingServices().InsideAlignmentBlock(program, c));
}

// Restores the pending-feature state after a look-ahead.
class PendingGuard {
 public:
  explicit PendingGuard(CVTXpart_program* p) : m_p(p), m_saved(Pending()[p]) {}
  ~PendingGuard() { Pending()[m_p] = m_saved; }

 private:
  CVTXpart_program* m_p;
  bool m_saved;
};

}  // namespace

CMarkingServices& MarkingServices() {
  static CMarkingServices services;
  return services;
}

int ImmediateKind(int path, int runToEnd, const void* extra) {
  if (path) return runToEnd ? IMMEDIATE_PATH_ALL : extra ? IMMEDIATE_PATH_EXTRA : IMMEDIATE_PATH_STOP;
  return runToEnd ? IMMEDIATE_RUN_ALL : IMMEDIATE_RUN;
}

int is_object_markable(CVTXpart_program* program, CVTXcommand* c, int answer) {
  if (!c) return 0;
  bool& pending = Pending()[program];
  if (c->is_hit()) return pending ? 0 : 1;
  if (c->type() == 172) return 1;
  if (IsMove(c)) {
    if (pending) return 0;
    if (answer) return 1;
    if (Mode(program) == 1) return 0;
    PendingGuard guard(program);
    CVTXcommand* found = nullptr;
    for (CVTXcommand* n = c->GetNext(); n && !IsMove(n); n = n->GetNext()) {
      if (n->type() == 103) continue;
      Update(program, n);
      if (n->type() == 213) break;
      if (n->feature() && n->can_be_unmarked()) {
        found = n;
        break;
      }
    }
    return !found || is_object_markable(program, found, answer) ? 1 : 0;
  }
  if (!c->is_measured_feature_command(0, 0)) {
    if (c->feature() && c->can_be_unmarked()) return ModeAllows(program, c, answer) ? 1 : 0;
    if (!c->changes_tip()) return c->can_be_unmarked() ? 1 : 0;
    if (answer) return 1;
    PendingGuard guard(program);
    for (CVTXcommand* n = c->GetNext(); n && !n->changes_tip(); n = n->GetNext()) {
      Update(program, n);
      if (n->generates_motion() && n->type() != 151 && is_object_markable(program, n, answer)) return 1;
    }
    return 0;
  }
  if (c->is_measured_feature_command(1, 0)) {
    if (!ModeAllows(program, c, answer)) {
      pending = true;
      return 0;
    }
    return 1;
  }
  if (pending) {
    pending = false;
    return 0;
  }
  return 1;
}

int mark_all_features(CVTXpart_program* program) {
  if (!program) return 0;
  const bool importing = MarkingServices().Importing && MarkingServices().Importing(program);
  int answer = 0;
  if (importing) {
    if (MarkingServices().SetMachineMode) MarkingServices().SetMachineMode(program, 0);
    answer = 1;
  } else if (!(CommandServices().AutomationActive && CommandServices().AutomationActive() &&
               MarkingServices().AutomationAnswer && MarkingServices().AutomationAnswer(&answer))) {
    CString text;
    text.LoadString(25172);
    answer = ShowProgramMessage(program, 25172, text, 4) == 6 ? 1 : 0;
  }
  if (!importing) Update(program, nullptr);
  Pending()[program] = false;
  int count = 0;
  for (CVTXcommand* c = program->GetFirstCommand(); c; c = c->GetNext(), ++count) {
    if (!importing) Update(program, c);
    if (is_object_markable(program, c, answer) && !(c->type() == 725 && c->should_print())) c->sbit(MARKED, 1);
  }
  Pending().erase(program);
  return count;
}

int execute_command_now(CVTXpart_program* program, CVTXtip_data* tip, int collisionKind, CVTXcommand* command,
                        int path, int runToEnd, void* extra) {
  if (!program || !command) return 0;
  void* state = MarkingServices().SaveRunState ? MarkingServices().SaveRunState(program) : nullptr;
  const int kind = ImmediateKind(path, runToEnd, extra);
  if (path && (collisionKind == 0 || collisionKind == 1) && MarkingServices().SetCollisionDetection)
    MarkingServices().SetCollisionDetection(program, true, tip);
  if (MarkingServices().RunNow) MarkingServices().RunNow(program, command, tip, kind, path && !runToEnd);
  if (path) {
    if ((collisionKind == 0 || collisionKind == 3) && MarkingServices().SetCollisionDetection)
      MarkingServices().SetCollisionDetection(program, false, tip);
    if (MarkingServices().EndPathSimulation) MarkingServices().EndPathSimulation(program, kind);
  }
  const int collided = MarkingServices().CollisionCount && MarkingServices().CollisionCount(program) ? 1 : 0;
  if (MarkingServices().RestoreRunState) MarkingServices().RestoreRunState(program, state);
  return collided;
}
