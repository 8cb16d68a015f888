// Which tip is active: the executing list's while a list runs (path modes 0 to 3), the
// machine interface's of the arm otherwise.
#include "core/program/MachineInterfaceBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "probes/TipData.h"

namespace {

// The main list executes in a path mode that measures with the list's tip.
bool ListsHoldTheTips(const CVTXpart_program* program, const CModalSettingsBase* settings) {
  const CVTXpart_program* main = program->GetMainProgram();
  const CModalSettingsBase* active = main->ActiveSettings;
  if (!active || active == main->LearnSettings || !active->ExecuteMode) return false;
  return settings && settings != main->LearnSettings && settings->PathMode >= 0 && settings->PathMode <= 3;
}

}  // namespace

CVTXtip_data* CVTXpart_program::GetActiveTip() const {
  if (ActiveSettings && ActiveSettings != LearnSettings && ActiveSettings->ExecuteMode) return ActiveSettings->ActiveTip;
  CMachineInterfaceBase* machine = GetCurrentMachineInterface();
  return machine ? machine->ActiveTip : nullptr;
}

CVTXtip_data* CVTXpart_program::GetActiveTipForArm(int arm, int callerTag) const {
  CModalSettingsBase* settings = GetArmSettings(arm, 0);
  if (MainProgram != this)
    ProgramTrace(L"CVTXpart_program::GetActiveTipForArm iArm=%d iCallIndex=%d pSettings=%p partprogram=%p this=%p\n",
                 arm, callerTag, static_cast<void*>(settings), static_cast<void*>(MainProgram),
                 static_cast<const void*>(this));
  if (ListsHoldTheTips(this, settings)) return settings->ActiveTip;
  CMachineInterfaceBase* machine = GetMachineInterfaceForArm(arm);
  return machine ? machine->ActiveTip : nullptr;
}

int CVTXpart_program::SetActiveTip(CVTXtip_data* tip, int allLevels) {
  if (tip == GetActiveTip()) return 1;
  const int current = GetCurrentArmNumber();
  if (tip && tip->GetTipArmNumber() != current) {
    ProgramTrace(L"CVTXpart_program::SetActiveTip tip number=%d Arm Number=%d\n", tip->GetTipArmNumber(), current);
    return 0;
  }
  const CModalSettingsBase* mainList = MainProgram->ActiveSettings;
  if (mainList && mainList != MainProgram->LearnSettings && mainList->ExecuteMode && mainList->PathMode >= 0 &&
      mainList->PathMode <= 3) {
    CModalSettingsBase* settings = tip ? GetArmSettings(tip->GetTipArmNumber(), 0) : MainProgram->ActiveSettings;
    if (!settings) return 0;
    const int arm = settings->GetArmNumber();
    settings->ActiveTip = tip;
    if (allLevels)
      for (CModalSettingsBase* outer = settings->GetParentSettings(); outer; outer = outer->GetParentSettings())
        if (outer->GetArmNumber() == arm) outer->ActiveTip = tip;
    return 1;
  }
  CMachineInterfaceBase* machine =
      tip ? GetMachineInterfaceForArm(tip->GetTipArmNumber()) : GetCurrentMachineInterface();
  if (!machine) return 0;
  machine->ActiveTip = tip;
  return 1;
}

void CVTXpart_program::SetActiveTipForArm(int arm, CVTXtip_data* tip) {
  if (tip == GetActiveTipForArm(arm, 0)) return;
  if (tip && tip->GetTipArmNumber() != arm) return;
  const CModalSettingsBase* mainList = MainProgram->ActiveSettings;
  if (mainList && mainList != MainProgram->LearnSettings && mainList->ExecuteMode && mainList->PathMode >= 0 &&
      mainList->PathMode <= 3) {
    if (CModalSettingsBase* settings = GetArmSettings(arm, 0)) settings->ActiveTip = tip;
    return;
  }
  if (CMachineInterfaceBase* machine = GetMachineInterfaceForArm(arm)) machine->ActiveTip = tip;
}

int CVTXpart_program::TemporarySetActiveTip(int arm, CVTXtip_data* tip, int /*flag*/) {
  CModalSettingsBase* settings = GetArmSettings(arm, 0);
  if (!settings) return 0;
  if (tip && tip->GetPartProgram() != this) {
    ProgramTrace(L"In %S, trying to set active tip=%p with tip partprogram=%p in active partprogram=%p\n",
                 "CVTXpart_program::TemporarySetActiveTip", static_cast<void*>(tip),
                 static_cast<void*>(tip->GetPartProgram()), static_cast<void*>(global_part_program_active));
    return 0;
  }
  settings->ActiveTip = tip;
  return 1;
}
