#include "core/helpers/ExecutionJump.h"

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"

namespace {

constexpr int ATTACH_PROGRAM_TYPE = 22;  // branches into another program, not this list

// Restores the undo stack's suspend switch however the walk ends.
class UndoSuspension {
 public:
  explicit UndoSuspension(CVTXpart_program* program) : m_stack(program ? &program->UndoStack : nullptr) {
    if (!m_stack) return;
    m_saved = m_stack->Suspended;
    m_stack->Suspended = 1;
  }
  ~UndoSuspension() {
    if (m_stack) m_stack->Suspended = m_saved;
  }
  UndoSuspension(const UndoSuspension&) = delete;
  UndoSuspension& operator=(const UndoSuspension&) = delete;

 private:
  CUndoStack* m_stack;
  int m_saved = 0;
};

bool BranchesInList(CVTXcommand* c) { return c->command_branches() && c->type() != ATTACH_PROGRAM_TYPE; }

void ClearPassMarks(CVTXcommand* c) {
  c->sbit(EXECUTED_OUT_OF_ORDER, 0);
  c->sbit(SKIPPED_DURING_EXECUTION, 0);
  c->sbit(SKIPPED_DURING_EXECUTION_BECAUSE_INPUT_SKIPPED, 0);
}

// One command outside the range on a reset: marks gone, never run in this pass.
void ResetOutside(CVTXpart_program* program, CVTXcommand* c, int arm, bool mayClearStraightRun) {
  ClearPassMarks(c);
  if (program && mayClearStraightRun && BranchesInList(c)) program->StraightRun = 0;
  c->ResetOriginalMachineToParts();
  c->SetHasBeenExecutedOnce(arm, 0);
}

}  // namespace

void set_up_flags(int arm, CVTXcommand* first, CVTXcommand* last, int reset, int keepBefore, int keepAfter,
                  int value) {
  if (!first) return;
  CVTXpart_program* program = first->GetOwner();
  UndoSuspension suspend(program);
  HelperTrace(L"Setting up flags for jump in execution to obj=%p, typ=%d, id=%s\n", static_cast<void*>(first),
              first->type(), first->get_id(0, 0).GetString());

  const bool keepNeither = !keepBefore && !keepAfter;
  CModalSettingsBase* settings = program ? program->ActiveSettings : nullptr;
  if (program && reset && !(settings && settings->StepMode) && keepNeither) program->StraightRun = 1;

  // The range to run, `last` included.
  CVTXcommand* c = first;
  for (; c; c = c->GetNext()) {
    c->sbit(EXECUTING, 0);
    c->SetHasBeenExecuted(arm, value);
    if (reset) {
      ClearPassMarks(c);
      if (program && keepNeither && BranchesInList(c)) program->StraightRun = 0;
      c->ResetOriginalMachineToParts();
      c->SetHasBeenExecutedOnce(arm, value);
    }
    c->CallSetupFlagsOnInternalCommands(arm, reset, value);
    if (c == last) break;
  }
  const bool lastMet = c != nullptr;

  if (!keepBefore)
    for (CVTXcommand* b = first->GetPrev(); b; b = b->GetPrev()) {
      b->sbit(EXECUTING, 0);
      if (reset) ResetOutside(program, b, arm, !keepAfter);
      b->CallSetupFlagsOnInternalCommands(arm, reset, value);
      b->SetHasBeenExecuted(arm, 1);
    }

  if (!keepBefore && !keepAfter && last && lastMet)
    for (CVTXcommand* a = last->GetNext(); a; a = a->GetNext()) {
      a->sbit(EXECUTING, 0);
      a->SetHasBeenExecuted(arm, 1);
      if (reset) ResetOutside(program, a, arm, true);
      a->CallSetupFlagsOnInternalCommands(arm, reset, value);
    }
}

int run_next_execute_list(CVTXpart_program* program, int stopOnCancel, int keepRunning) {
  if (!program) return 0;
  CModalSettingsBase* current = program->ActiveSettings;
  CModalSettingsBase* next = current ? current->GetNextSettings() : nullptr;
  if (!next) return 0;
  HelperTrace(L"Switching55 to the next list: old list = %p new list = %p arm=%d,%d\n", static_cast<void*>(current),
              static_cast<void*>(next), current->GetArmNumber(), next->GetArmNumber());

  current->InLoop = 0;
  program->SetCurrentSettings(next, -1, 558332);
  CModalSettingsBase* e = program->ActiveSettings;
  if (!e) return 0;
  e->InLoop = 1;

  for (CVTXcommand* c = e->StartCommand; c; c = c->GetNext()) {
    c->execute(0, 0);
    if (e->GetNextSettings()) run_next_execute_list(program, stopOnCancel, keepRunning);
    while (e->HasRequests()) {
      program->execute_program_loop();
      if (program->ExecutionWasCancelled && stopOnCancel && !keepRunning) break;
    }
    e->DeleteAllRequests();
    if (c == e->EndCommand) break;
  }
  delete e;
  return 0;
}
