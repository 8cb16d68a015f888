// The execute list answers what core reads of the modal state in force: workplane,
// machine mode, polar-vector compensation, path mode, display precision, the execute
// mode and whether the program executes.
#include "core/callbacks/AutoDimension.h"
#include "core/callbacks/DimensionGroups.h"
#include "core/callbacks/Marking.h"
#include "core/callbacks/HitReports.h"
#include "core/callbacks/MachineErrors.h"
#include "core/callbacks/ProbeFiles.h"
#include "core/callbacks/ProbeKinds.h"
#include "core/command/CommandServices.h"
#include "core/helpers/DriverMessages.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MessageBox.h"
#include "core/program/AutoFeature.h"
#include "core/program/GraphicsServices.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "exec/ModalSettings.h"

namespace {

// The settings in force: the main program's active execute list, else its learn-time
// settings; null without a program.
CModalSettingsBase* BaseInForce(CVTXpart_program* program) {
  if (!program) return nullptr;
  CVTXpart_program* main = program->GetMainProgram() ? program->GetMainProgram() : program;
  return main->ActiveSettings ? main->ActiveSettings : main->GetLearnSettings();
}

CModalSettings* InForce(CVTXpart_program* program) { return dynamic_cast<CModalSettings*>(BaseInForce(program)); }

int MachineModeOf(CVTXpart_program* program) {
  CModalSettings* s = InForce(program);
  return s ? s->m_nMode : 0;
}

int ExecuteModeOf(CVTXpart_program* program) {
  CModalSettingsBase* s = BaseInForce(program);
  return s ? s->ExecuteMode : 0;
}

int ExecutingOf(CVTXpart_program* program) { return ExecuteModeOf(program) != 0 ? 1 : 0; }

const bool kRegistered = [] {
  CCommandServices& c = CommandServices();
  c.CurrentWorkplane = [](CVTXpart_program* p) {
    CModalSettings* s = InForce(p);
    return s ? s->Workplane : 0;
  };
  c.SetCurrentWorkplane = [](CVTXpart_program* p, int workplane) {
    if (CModalSettings* s = InForce(p); s && workplane >= 0 && workplane <= 5) s->Workplane = workplane;
  };
  c.PolarVectorCompMode = [](CVTXpart_program* p) {
    CModalSettings* s = InForce(p);
    return s ? s->PolarVectorComp : 0;
  };
  c.MachineMode = MachineModeOf;

  CommandServices().MachineMode = MachineModeOf;
  MarkingServices().SetMachineMode = [](CVTXpart_program* p, int mode) {
    if (CModalSettings* s = InForce(p)) s->m_nMode = mode;
  };

  CHelperServices& h = HelperServices();
  h.ExecuteMode = ExecuteModeOf;
  h.DisplayPrecision = [](CVTXpart_program* p) {
    CModalSettingsBase* s = BaseInForce(p);
    return s ? s->DisplayPrecision : 3;
  };
  h.SetDisplayPrecision = [](CVTXpart_program* p, int value) {
    if (CModalSettingsBase* s = BaseInForce(p)) s->DisplayPrecision = value;
  };
  h.PathMode = [](CVTXpart_program* p) {
    CModalSettingsBase* s = BaseInForce(p);
    return s ? s->PathMode : 0;
  };

  DriverServices().Executing = ExecutingOf;
  DriverServices().ManualMode = [](CVTXpart_program* p) { return MachineModeOf(p) == 1 ? 1 : 0; };
  DriverServices().Executing = ExecutingOf;
  MessageBoxServices().SettingsArm = [](CVTXpart_program* p) {
    CModalSettingsBase* s = BaseInForce(p);
    return s ? s->GetArmNumber() : 1;
  };

  HelperServices().ExecuteMode = ExecuteModeOf;

  // The execution stack of an arm: from the arm's cached list (the learn settings for
  // arm 1) to the innermost list it runs.
  ProgramServices().FindSettingsOfArm = [](CVTXpart_program* p, int arm) -> CModalSettingsBase* {
    if (!p || arm < 1 || arm > 4) return nullptr;
    CVTXpart_program* main = p->GetMainProgram() ? p->GetMainProgram() : p;
    CModalSettingsBase* s = main->CurrentSettingsForArm[arm - 1];
    if (!s && arm == 1) s = main->LearnSettings;
    while (s && s->GetNextSettings() && s->GetNextSettings()->GetArmNumber() == arm) s = s->GetNextSettings();
    return s;
  };
  HelperServices().ArmStateWord = [](CVTXpart_program* p, int arm) -> DWORD* {
    CModalSettingsBase* s = p && arm >= 1 && arm <= 4 ? p->GetCurrentSettingsForArm(arm) : nullptr;
    return s ? &s->StateFlags : nullptr;
  };
  ProbeKindServices().ProbeKindCache = [](CVTXpart_program* p, int arm) -> unsigned* {
    CModalSettingsBase* s = p && arm >= 1 && arm <= 4 ? p->GetCurrentSettingsForArm(arm) : BaseInForce(p);
    return s ? &s->ProbeKindCache : nullptr;
  };
  MachineErrorRouting().MachineInManual = [](CMachineInterface* machine) {
    auto program = HitReportServices().ProgramOfMachine;
    return MachineModeOf(program ? program(machine) : nullptr) == 1 ? 1 : 0;
  };
  // While a box is open during execution the list waits for the operator.
  MessageBoxServices().WaitingForOperator = [](CVTXpart_program* p) {
    CModalSettingsBase* s = BaseInForce(p);
    return s && (s->StateFlags & SUSPENDED) ? 1 : 0;
  };
  MessageBoxServices().SetWaitingForOperator = [](CVTXpart_program* p, int on) {
    if (CModalSettingsBase* s = BaseInForce(p)) s->StateFlags = on ? (s->StateFlags | SUSPENDED) : (s->StateFlags & ~DWORD(SUSPENDED));
  };
  MessageBoxServices().LearnedFeature = [](CVTXpart_program* p) {
    CModalSettingsBase* s = BaseInForce(p);
    return s ? s->CurrentFeature : nullptr;
  };
  MessageBoxServices().SetLearnedFeature = [](CVTXpart_program* p, CVTXcommand* feature) {
    if (CModalSettingsBase* s = BaseInForce(p)) s->SetFeature(feature);
  };

  CommandServices().CurrentAlignment = [](CVTXpart_program* p) -> CVTXcommand* {
    CModalSettingsBase* s = BaseInForce(p);
    return s ? s->CurrentAlignment : nullptr;
  };

  AutoFeatureServices().ModeValue = [](CModalSettingsBase* settings) {
    auto* s = dynamic_cast<CModalSettings*>(settings);
    return s ? s->m_nMode : 0;
  };
  return true;
}();

}  // namespace
