// Per-arm execution state: arms 1..4 in the interface, indexes 0..3 in the arrays.
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/program/part_program.h"

namespace {
enum { EXEC_ON = 0, EXECUTED = 1, EXECUTED_ONCE = 2, STEP = 3, WAITING = 4 };
bool ValidArm(int arm) { return arm >= 1 && arm <= 4; }
int ArmCount(CVTXpart_program* p) {
  const int n = p ? p->ActiveArmCount : 1;
  return n < 1 ? 1 : (n > 4 ? 4 : n);
}
}  // namespace

int CVTXcommand::ArmValue(int which, int arm) { return m_arms.Array(which)[arm - 1]; }
void CVTXcommand::SetArmValue(int which, int arm, int value) { m_arms.Array(which)[arm - 1] = value; }

void CVTXcommand::InitializeMultipleArmFlags() {
  const int multi = CanExecuteOnMultipleArms();
  for (int i = 0; i < 4; ++i) {
    m_arms.execute_on_arm[i] = i == 0 ? 1 : multi;
    m_arms.has_been_executed[i] = m_arms.has_been_executed_once[i] = 0;
    m_arms.step_execute[i] = m_arms.waiting[i] = 0;
  }
}

int CVTXcommand::CanExecuteOnMultipleArms() {
  if (generates_motion() || is_dimension()) return 0;
  const int t = type();
  if (t == 61 || t == 62 || t == 118 || t == 170 || t == 171 || t == 182 || t == 183 || t == 12345) return 0;
  if ((t >= 250 && t <= 261) || (t >= 505 && t <= 599)) return 0;
  return 1;
}

int CVTXcommand::IsMarkedForArm(int arm) {
  if (!ValidArm(arm)) return 0;
  const int t = type();
  if (!m_bChangingArmMarkings && t == 213) {
    for (CVTXcommand* c = GetPrev(); c && !c->is_start_block(); c = c->GetPrev())
      if (c->is_hit() && c->IsMarkedForArm(arm)) return 1;
  }
  if (!m_bChangingArmMarkings && t >= 201 && t <= 210) {
    for (CVTXcommand* c = GetNext(); c && !c->is_end_block(); c = c->GetNext())
      if (c->is_hit() && c->IsMarkedForArm(arm)) return 1;
  }
  return ArmValue(EXEC_ON, arm);
}

void CVTXcommand::SetExecuteOnArm(int arm, int value) {
  if (!ValidArm(arm) || (type() == 12345 && arm > 1) || CommandShouldAlwaysBeMarkedForAllArms()) return;
  if (!CanExecuteOnOneArmOnly() && value == 0) {
    int n = 0;
    for (int a = 1; a <= 4; ++a) n += ArmValue(EXEC_ON, a) ? 1 : 0;
    if (n <= 2) return;
  } else if (value == 1) {
    if (!CanExecuteOnMultipleArms())
      for (int a = 1; a <= 4; ++a) SetArmValue(EXEC_ON, a, 0);
    SetArmValue(EXEC_ON, arm, 1);
    return;
  }
  SetArmValue(EXEC_ON, arm, 0);
  bool any = false;
  for (int a = 1; a <= 4; ++a) any = any || ArmValue(EXEC_ON, a) == 1;
  if (!any) SetArmValue(EXEC_ON, 1, 1);  // a command keeps at least one arm
}

int CVTXcommand::CouldOnlyExecuteOnArmOne(int schema) {
  if (schema == 0 || schema > 600) return 0;
  const int t = type();
  return generates_motion() || t == 61 || t == 62 || t == 118 || t == 170 || (t >= 505 && t <= 599) ? 1 : 0;
}

int CVTXcommand::CommandRequiresSynchronization() {
  return IsMarkedForMoreThanOneArm() && CanExecuteOnMultipleArms() == 1 && (!m_owner || m_owner->PathMode == 0) &&
                 command_branches()
             ? 1
             : 0;
}

int CVTXcommand::NumberOfArmsCommandIsMarkedFor() {
  int n = 0;
  for (int a = 1; a <= ArmCount(m_owner); ++a) n += IsMarkedForArm(a) ? 1 : 0;
  return n;
}

int CVTXcommand::IsMarkedForMoreThanOneArm() { return NumberOfArmsCommandIsMarkedFor() >= 2 ? 1 : 0; }

int CVTXcommand::IsExecutedByArm(int arm) {
  if (CommandRequiresSynchronization()) return arm == GetExecutionArm(false) ? 1 : 0;
  return IsMarkedForArm(arm);
}

int CVTXcommand::IsExecutedByMoreThanOneArm() {
  return CommandRequiresSynchronization() ? 0 : IsMarkedForMoreThanOneArm();
}

int CVTXcommand::IsExecutedByArmOnly(int arm) {
  if (!ValidArm(arm) || !ArmValue(EXEC_ON, arm)) return 0;
  for (int a = 1; a <= 4; ++a)
    if (a != arm && ArmValue(EXEC_ON, a)) return 0;
  return 1;
}

int CVTXcommand::GetExecutionArm(bool all) {
  if (all && CanExecuteOnMultipleArms() == 1) {
    int mask = 0;
    for (int a = 1; a <= 4; ++a)
      if (IsMarkedForArm(a)) mask |= 1 << (a - 1);
    return mask;
  }
  for (int a = 1; a <= 4; ++a)
    if (IsMarkedForArm(a)) return a;
  return 1;
}

int CVTXcommand::CommandExecutionArmsMatchMyExecutionArms(CVTXcommand* other) {
  for (int a = 1; a <= 4; ++a)
    if ((other->IsMarkedForArm(a) != 0) != (IsMarkedForArm(a) != 0)) return 0;
  return 1;
}

int CVTXcommand::CommandHasExecutionArmInCommon(CVTXcommand* other) {
  for (int a = 1; a <= 4; ++a)
    if (IsExecutedByArm(a) && other->IsExecutedByArm(a)) return 1;
  return 0;
}

void CVTXcommand::MatchExecutionArmsToMine(CVTXcommand* other) {
  if (CanExecuteOnMultipleArms() == 1 && other->CanExecuteOnMultipleArms() == 1) {
    for (int a = 1; a <= 4; ++a)
      if (IsMarkedForArm(a)) other->SetExecuteOnArm(a, 1);
    for (int a = 1; a <= 4; ++a)
      if (!IsMarkedForArm(a)) other->SetExecuteOnArm(a, 0);
    return;
  }
  int first = 1;
  for (int a = 1; a <= 4; ++a)
    if (IsMarkedForArm(a)) { first = a; break; }
  other->SetExecuteOnArm(first, 1);
  for (int a = 1; a <= 4; ++a)
    if (a != first) other->SetExecuteOnArm(a, 0);
}

int CVTXcommand::BlockIsMarkedForMultipleArms() {
  const bool opens = is_start_block() != 0;
  const bool closes = !opens && is_end_block();
  if (!opens && !closes) return 0;
  int used = 0;
  for (CVTXcommand* c = opens ? GetNext() : GetPrev(); c; c = opens ? c->GetNext() : c->GetPrev()) {
    const bool cOpens = c->is_start_block() != 0;
    const bool cCloses = !cOpens && c->is_end_block();
    if (!cOpens && !cCloses) {
      used |= 1 << (c->GetExecutionArm(false) - 1);
      continue;
    }
    if ((opens && cOpens) || (closes && cCloses)) return 0;
    if (!CommandExecutionArmsMatchMyExecutionArms(c)) MatchExecutionArmsToMine(c);
    int n = 0;
    for (int a = 0; a < 4; ++a) n += (used >> a) & 1;
    return n >= 2 ? used : 0;
  }
  return 0;
}

void CVTXcommand::SetHasBeenExecuted(int arm, int value) {
  if (ValidArm(arm)) {
    SetArmValue(EXECUTED, arm, value);
  } else if (arm == -1) {
    for (int a = 1; a <= 4; ++a)
      if (IsMarkedForArm(a)) SetArmValue(EXECUTED, a, value);
  }
}

int CVTXcommand::GetHasBeenExecuted(int arm) { return ValidArm(arm) ? ArmValue(EXECUTED, arm) : 0; }

void CVTXcommand::SetHasBeenExecutedOnce(int arm, int value) {
  if (ValidArm(arm)) SetArmValue(EXECUTED_ONCE, arm, value);
  else if (arm == -1)
    for (int a = 1; a <= 4; ++a) SetArmValue(EXECUTED_ONCE, a, value);
}

int CVTXcommand::GetHasBeenExecutedOnce(int arm) {
  if (arm == -1) {
    for (int a = 1; a <= 4; ++a)
      if (ArmValue(EXECUTED_ONCE, a)) return 1;
    return 0;
  }
  return ValidArm(arm) ? ArmValue(EXECUTED_ONCE, arm) : 0;
}

void CVTXcommand::SetStepExecuteMode(int arm, int value) { if (ValidArm(arm)) SetArmValue(STEP, arm, value); }
int CVTXcommand::GetStepExecuteMode(int arm) { return ValidArm(arm) ? ArmValue(STEP, arm) : 0; }
void CVTXcommand::SetWaitingForExecution(int arm, int value) { if (ValidArm(arm)) SetArmValue(WAITING, arm, value); }
int CVTXcommand::GetWaitingForExecution(int arm) { return ValidArm(arm) ? ArmValue(WAITING, arm) : 0; }
