// The per-arm state of the program: execute lists, learn arm, arms in use, machine
// interfaces and the objects the probe code registers per arm.
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"

CModalSettingsBase* CVTXpart_program::GetCurrentSettingsForArm(int arm) const {
  if (arm < 1 || arm > 4) {
    ProgramTrace(L"ERROR: CVTXpart_program::GetCurrentSettingsForArm - Invalid Arm - Arm = %d\n", arm);
    return ActiveSettings;
  }
  return CurrentSettingsForArm[arm - 1];
}

CModalSettingsBase* CVTXpart_program::GetArmSettings(int arm, int force) const {
  if (arm < 1 || arm > 4) return nullptr;
  if (!force && CurrentSettingsForArm[arm - 1]) return CurrentSettingsForArm[arm - 1];
  auto find = ProgramServices().FindSettingsOfArm;
  return find ? find(const_cast<CVTXpart_program*>(this), arm) : nullptr;
}

void CVTXpart_program::SetCurrentSettingsForArm(int arm, CModalSettingsBase* list, int depth) {
  if (arm < 1 || arm > 4) {
    ProgramTrace(L"ERROR: CVTXpart_program::SetCurrentSettingsForArm - Invalid Arm Number %d (StackTracker = %d)\n",
                 arm, depth);
    return;
  }
  if (!list) {
    if (arm == 1) {
      ProgramTrace(L"ERROR: Attempt to set arm 1 settings to NULL via SetCurrentSettingsForArm, Stack = %d\n", depth);
      return;
    }
    ProgramTrace(L"MSDEBUG: SetCurrentSettingsForArm - Arm = %d, NewList = %p, Stack = %d\n", arm, nullptr, depth);
    CurrentSettingsForArm[arm - 1] = nullptr;
    return;
  }
  if (list->GetArmNumber() != arm && list != LearnSettings && !list->IsLearnSettings()) {
    ProgramTrace(
        L"ERROR: CVTXpart_program::SetCurrentSettingsForArm - Mismatch on list:  Arm = %d, New List Arm = %d, "
        L"StackTracker = %d\n",
        arm, list->GetArmNumber(), depth);
    return;
  }
  ProgramTrace(L"MSDEBUG: SetCurrentSettingsForArm - Arm = %d, NewList = %p, Stack = %d\n", arm,
               static_cast<void*>(list), depth);
  CurrentSettingsForArm[arm - 1] = list;
}

namespace {
int SetArm(int& slot, int arm, int depth, const wchar_t* what) {
  if (arm < 1 || arm > 4) return 0;
  if (slot != arm) ProgramTrace(L"MSDEBUG:  %s - Changing from %d to %d - Stack = %d\n", what, slot, arm, depth);
  slot = arm;
  return 1;
}
}  // namespace

int CVTXpart_program::SetCurrentLearnArm(int arm, int depth) {
  return SetArm(CurrentLearnArm, arm, depth, L"SetCurrentLearnArm");
}
int CVTXpart_program::TemporarySetCurrentLearnArm(int arm, int depth) {
  return SetArm(CurrentLearnArm, arm, depth, L"TemporarySetCurrentLearnArm");
}
int CVTXpart_program::SetUserSelectedLearnArm(int arm, int depth) {
  return SetArm(UserSelectedLearnArm, arm, depth, L"SetUserSelectedLearnArm");
}

int CVTXpart_program::SetPreferredArm(int arm) {
  if (arm != -1 && (arm < 1 || arm > 4)) return 0;
  PreferredArm = arm;
  return 1;
}

int CVTXpart_program::SetArmEnabled(int arm, int on) {
  int stored = 0;
  if (arm >= 2 && arm <= 4) {
    if (on && !MainProgram->MultipleArms) return 0;
    ArmEnabled[arm - 1] = on ? 1 : 0;
    stored = 1;
  }
  ActiveArmCount = 0;
  for (BYTE e : ArmEnabled) ActiveArmCount += e ? 1 : 0;
  if (ActiveArmCount < 1) ActiveArmCount = 1;
  return stored;
}

int CVTXpart_program::GetArmModeRequest(int arm) const {
  if (arm == -1) return ArmModeRequest[1] ? ArmModeRequest[1] : ArmModeRequest[2];
  return arm >= 1 && arm <= 4 ? ArmModeRequest[arm - 1] : 0;
}

int CVTXpart_program::SetArmModeRequest(int arm, int value) {
  if (arm < 1 || arm > 4) return 0;
  ArmModeRequest[arm - 1] = value;
  return 1;
}

int CVTXpart_program::SetMachineInterfaceForArm(int arm, CMachineInterfaceBase* mi) {
  if (arm < 1 || arm > 4) return 0;
  if (mi && IsSecondaryProgram && mi->GetPartProgram() != this && mi->GetPartProgram() != global_part_program_start)
    return 0;
  MachineInterfaceForArm[arm - 1] = mi;
  return 1;
}

int CVTXpart_program::RegisterArmObject(void* object, void* owner) {
  for (int i = 0; i < 4; ++i)
    if (ArmObjects[i] == object) return i;
  if (ArmObjectCount >= 5) return -1;
  for (int i = 0; i < 4; ++i)
    if (!ArmObjects[i]) {
      ArmObjects[i] = object;
      ArmObjectOwners[i] = owner;
      ++ArmObjectCount;
      return i;
    }
  return -1;
}

void CVTXpart_program::UnregisterArmObject(void* object) {
  for (int i = 0; i < 4; ++i)
    if (object && ArmObjects[i] == object) {
      ArmObjects[i] = ArmObjectOwners[i] = nullptr;
      --ArmObjectCount;
    }
}

void* CVTXpart_program::FindArmObjectFor(void* owner) const {
  if (ArmObjectCount <= 0) return nullptr;
  for (int i = 0; i < 4; ++i)
    if (ArmObjects[i] && ArmObjectOwners[i] == owner) return ArmObjects[i];
  return nullptr;
}

int CVTXpart_program::IsOwnerTakenByOtherArmObject(void* owner, void* object, int* index) const {
  if (!owner) return 0;
  for (int i = 0; i < 4; ++i)
    if (ArmObjects[i] && ArmObjects[i] != object && ArmObjectOwners[i] == owner) {
      if (index) *index = i;
      return 1;
    }
  return 0;
}

void CVTXpart_program::ResetExecutionFrom(CVTXcommand* c) {
  CModalSettingsBase* e = MainProgram->ActiveSettings;
  if (!c || !e) return;
  const int arm = e->GetArmNumber();
  for (CVTXcommand* x = c; x; x = x->GetNext()) {
    const bool keep = !x->GetFlags().Intersects(EXECUTING) && x->GetHasBeenExecuted(arm) && x->bit(EXECUTED_OUT_OF_ORDER);
    if (!keep) {
      x->sbit(EXECUTING, 0);
      const int arms = x->CommandRequiresSynchronization() ? -1 : arm;
      x->SetHasBeenExecuted(arms, 0);
      x->SetHasBeenExecutedOnce(arm, 0);
      if (arms == -1)
        for (int a = 1; a <= 4; ++a) x->SetHasBeenExecutedOnce(a, 0);
    }
    if (x == e->ExecutingCommand) break;
  }
  if (c != e->OutOfOrderCommand) SetExecutingCommand(e, c, 1);
}

void CVTXpart_program::GetEnclosingBlock(CVTXcommand* c, CVTXcommand*& first, CVTXcommand*& last) const {
  first = last = c;
  const CModalSettingsBase* e = MainProgram->ActiveSettings;
  if (!c || !e) return;
  CVTXcommand* start = e->StartCommand ? e->StartCommand : MainProgram->FirstCommand;
  CVTXcommand* end = e->EndCommand;
  bool inside = false;
  for (CVTXcommand* x = start; x; x = x->GetNext()) {
    if (x == c) inside = true;
    if (x == end || inside) break;
  }
  if (!inside) {
    first = start;
    last = end;
    return;
  }
  auto stop = [](CVTXcommand* x) { return x->is_alignment() || x->type() == 61; };
  if (c != end)
    for (last = c->GetNext(); last && !stop(last) && last != end; last = last->GetNext()) {
    }
  if (!last) last = end;
  if (c != start)
    for (first = c->GetPrev(); first && !stop(first) && first != start; first = first->GetPrev()) {
    }
  if (!first) first = start;
}

// ---------------------------------------------------------------- switching

namespace {
int ArmOfList(const CModalSettingsBase* list) { return list ? list->GetArmNumber() : -1; }
}  // namespace

int CVTXpart_program::SetCurrentSettings(CModalSettingsBase* list, int arm, int tag) {
  if (arm <= 0) arm = list ? list->GetArmNumber() : (ActiveSettings ? ActiveSettings->GetArmNumber() : 0);
  if (arm > 0 && list && list != LearnSettings && list != GetCurrentSettingsForArm(arm)) {
    ProgramTrace(L"MSDEBUG:NewSetting for Arm%d active Execlist=%p old =%p STack = %d\n", arm,
                 static_cast<void*>(list), static_cast<void*>(GetCurrentSettingsForArm(arm)), tag);
    SetCurrentSettingsForArm(arm, list, tag);
  }
  if (list != ActiveSettings)
    ProgramTrace(L"MSDEBUG:Settings changed from %p to %p - Arm%d to Arm%d UAR=%d Stack = %d\n",
                 static_cast<void*>(ActiveSettings), static_cast<void*>(list), ArmOfList(ActiveSettings),
                 ArmOfList(list), list == LearnSettings ? 1 : 0, tag);
  ActiveSettings = list;
  SyncActiveState();
  return 1;
}

void CVTXpart_program::SetTemporarySettings(CModalSettingsBase* list, int arm, int tag) {
  if (!list && arm >= 1 && arm <= 4) {
    if (arm > 1) CurrentSettingsForArm[arm - 1] = nullptr;
    ActiveSettings = nullptr;
    SyncActiveState();
    return;
  }
  if (arm <= 0) arm = list ? list->GetArmNumber() : 0;
  if (arm > 0 && list && list != LearnSettings && list != GetCurrentSettingsForArm(arm)) {
    ProgramTrace(L"MSDEBUG:NewSetting for Arm%d active Execlist=%p old =%p Stack = %d\n", arm,
                 static_cast<void*>(list), static_cast<void*>(GetCurrentSettingsForArm(arm)), tag);
    SetCurrentSettingsForArm(arm, list, tag);
  }
  if (list != ActiveSettings)
    ProgramTrace(L"MSDEBUG:TemporarySettings changed from %p to %p - Arm%d to Arm%d Stack = %d\n",
                 static_cast<void*>(ActiveSettings), static_cast<void*>(list), ArmOfList(ActiveSettings),
                 ArmOfList(list), tag);
  ActiveSettings = list;
  SyncActiveState();
}

void CVTXpart_program::SetActiveArm(int arm, int tag) {
  CVTXpart_program* m = MainProgram;
  CModalSettingsBase* t = m->GetArmSettings(arm, 0);
  CModalSettingsBase* a = m->ActiveSettings;
  CModalSettingsBase* l = LearnSettings;
  const int mode = a ? a->ExecuteMode : 0;
  if (t && t == l) {
    if (a != l) {
      ProgramTrace(L"MSDEBUG: Switching to learn time settings for arm %d - stack = %d execute_mode=%x\n", arm, tag,
                   mode);
      SetCurrentSettings(t, arm, tag);
    }
    if (CurrentLearnArm != UserSelectedLearnArm) {
      ProgramTrace(L"MSDEBUG: SetActiveArm switching learn time arm from %d to %d - stack = %d execute_mode=%x\n",
                   CurrentLearnArm, UserSelectedLearnArm, tag, mode);
      SetCurrentLearnArm(UserSelectedLearnArm, tag);
    }
  } else if (t) {
    if (a) {
      int from = a == l ? CurrentLearnArm : a->GetArmNumber();
      if (a == l) SetCurrentLearnArm(UserSelectedLearnArm, tag);
      if (from != 0 && from != arm) {
        if (a == l && from > 1) SetTemporarySettings(nullptr, from, tag);
        ProgramTrace(L"MSDEBUG: SetActiveArm switch from arm=%d to arm=%d, stacktracker=%d\n", from, arm, tag);
      }
    }
    if (t != m->ActiveSettings) {
      ProgramTrace(L"MSDEBUG: Changing settings from SetActiveArm - stack = %d\n", tag);
      SetCurrentSettings(t, arm, tag);
    }
  } else if (a == l) {
    if (CurrentLearnArm != arm) {
      ProgramTrace(L"MSDEBUG: SetActiveArm switching learn time arm from %d to %d - stack = %d\n", CurrentLearnArm,
                   arm, tag);
      SetCurrentLearnArm(arm, tag);
    }
  } else {
    CModalSettingsBase* before = m->ActiveSettings;
    SetCurrentSettings(l, arm, tag);
    if (CurrentLearnArm != arm) SetCurrentLearnArm(arm, tag);
    ProgramTrace(L"MSDEBUG:  CVTXpart_program::SetActiveArm - Make Learn time settings active in execute mode arm %d "
                 L"stack=%d global_modal_settings switched from %p to %p\n",
                 arm, tag, static_cast<void*>(before), static_cast<void*>(l));
  }
}

int CVTXpart_program::TemporarySetActiveArm(int arm, int tag) {
  CVTXpart_program* m = MainProgram;
  CModalSettingsBase* a = m->ActiveSettings;
  CModalSettingsBase* l = LearnSettings;
  const int before = !a || a == l ? CurrentLearnArm : a->GetArmNumber();
  CModalSettingsBase* t = m->GetArmSettings(arm, 0);
  if (t && t == l) {
    if (a != l) SetTemporarySettings(t, arm, tag);
    TemporarySetCurrentLearnArm(UserSelectedLearnArm, tag);
    TemporarySetCurrentLearnArm(arm, tag);
  } else if (t) {
    if (a && a == l && before > 1 && before != arm) SetTemporarySettings(nullptr, before, tag);
    if (t != m->ActiveSettings) {
      ProgramTrace(L"MSDEBUG: Changing settings from TemporarySetActiveArm - stack = %d\n", tag);
      SetTemporarySettings(t, arm, tag);
    }
  } else if (a == l) {
    TemporarySetCurrentLearnArm(arm, tag);
  } else {
    SetTemporarySettings(l, arm, tag);
    TemporarySetCurrentLearnArm(arm, tag);
  }
  return before;
}

CMachineInterfaceBase* CVTXpart_program::GetCurrentMachineInterface() const {
  const int arm = ActiveSettings ? GetCurrentArmNumber() : 1;
  return GetMachineInterfaceForArm(arm);
}

int CVTXpart_program::PushActiveSettings(CModalSettingsBase* list) {
  auto push = ProgramServices().PushSettingsStack;
  const int token = push ? push(this, MainProgram->ActiveSettings) : 0;
  if (!token) return 0;
  SetCurrentSettings(list, 0, 50);
  return token;
}

int CVTXpart_program::PushArmSettings(int arm) {
  CModalSettingsBase* list = GetArmSettings(arm, 0);
  return list ? PushActiveSettings(list) : 0;
}

CModalSettingsBase* CVTXpart_program::PopActiveSettings(int token) {
  auto pop = ProgramServices().PopSettingsStack;
  CModalSettingsBase* saved = pop && token ? pop(this, token) : nullptr;
  if (saved) SetCurrentSettings(saved, 0, 51);
  return saved;
}
