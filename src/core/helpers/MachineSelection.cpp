#include "core/helpers/MachineSelection.h"

#include "INTERFAC/MachineInterface.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/ui/CDialog.h"

namespace {

// A machine object that belongs to no program or to the program-start object.
bool IsFree(const CMachineInterface* m) {
  CVTXpart_program* owner = m->GetPartProgram();
  return !owner || owner == global_part_program_start;
}

CString OfflineName() { return S_OFFLINE.IsEmpty() ? CString(L"OFFLINE") : S_OFFLINE; }

// "Offline" as the combo box shows it: the first letter kept, the rest lower case.
CString OfflineEntry() {
  const CString name = OfflineName();
  CString rest = name.Mid(1);
  rest.MakeLower();
  return name.Left(1) + rest;
}

CMachineInterface* NewOfflineMachine(CVTXpart_program* program) {
  auto create = ProgramServices().CreateMachineInterface;
  CMachineInterface* m = create ? dynamic_cast<CMachineInterface*>(create(program, OfflineName(), 1, 0)) : nullptr;
  if (m) m->MachineNumber = -1;
  return m;
}

// Before a program takes another machine object, its own off-line arm-1 object goes.
void DropOwnOfflineMachine(CVTXpart_program* program, CMachineInterface* taken) {
  CMachineInterface* own = program ? MachineInterfaceOf(program, 1) : nullptr;
  if (!own || own == taken || own->MachineNumber >= 1 || own == global_machine_start) return;
  program->MachineInterfaceForArm[0] = nullptr;
  delete own;
}

}  // namespace

CMachineInterface* FindOrCreateMachine(const CString& name, CVTXpart_program* program) {
  CMachineInterface* startArm1 = global_part_program_start ? MachineInterfaceOf(global_part_program_start, 1) : nullptr;
  CMachineInterface* m = NextMachine(global_machine_start);
  while (m) {
    CMachineInterface* next = NextMachine(m);
    CVTXpart_program* owner = m->GetPartProgram();
    const bool othersOwn = owner && owner != global_part_program_start;
    if (othersOwn && !(owner == program && m->MultiArmConnection == 0)) {
      m = next;
      continue;
    }
    if (m->GetName().CompareNoCase(name) != 0) {
      m = next;
      continue;
    }
    if (owner != global_part_program_start || m == startArm1 || m->MachineNumber > 0) {
      DropOwnOfflineMachine(program, m);
      return m;
    }
    // Left over from a closed program.
    delete m;
    m = next;
  }
  return NewOfflineMachine(program);
}

void FillMachineCombo(CDialog* dialog, int comboId) {
  if (!dialog) return;
  const CString offline = OfflineEntry();
  bool cmm1InUse = false;
  for (CMachineInterface* m = NextMachine(global_machine_start); m; m = NextMachine(m)) {
    if (m->GetDriver() && !m->RemoteSlave && IsFree(m) && m->GetName().CompareNoCase(offline) != 0) {
      CString shown = m->GetName();
      if (!S_CFET_MACHINE.IsEmpty()) shown.Replace(L"CMM", S_CFET_MACHINE.GetString());
      dialog->AddListItem(comboId, shown, false, reinterpret_cast<DWORD_PTR>(m));
    } else if (m->GetName().CompareNoCase(L"CMM1") == 0 && m->GetPartProgram()) {
      cmm1InUse = true;
    }
  }
  const int offlineIndex = dialog->AddListItem(comboId, offline, false, 0);
  dialog->SetCurSel(comboId, cmm1InUse && dialog->GetListCount(comboId) > 1 ? offlineIndex : 0);
}

CMachineInterface* MachineFromCombo(CDialog* dialog, int comboId, CVTXpart_program* program) {
  const int selected = dialog ? dialog->GetCurSel(comboId) : -1;
  if (selected < 0) return NewOfflineMachine(program);
  CString name = dialog->GetListItemText(comboId, selected);
  if (!S_CFET_MACHINE.IsEmpty()) name.Replace(S_CFET_MACHINE.GetString(), L"CMM");
  if (name == OfflineEntry()) name = OfflineName();
  return FindOrCreateMachine(name, program);
}

void GetFreeMachineName(CString& name) {
  for (CMachineInterface* m = NextMachine(global_machine_start); m; m = NextMachine(m)) {
    if (IsFree(m) && m->GetName().CompareNoCase(OfflineName()) != 0 && !m->RemoteSlave &&
        m->MultiArmConnection == 0 && m->GetDriver()) {
      name = m->GetName();
      return;
    }
  }
  name = OfflineName();
}

int IsOpenPartProgram(CVTXpart_program* program) {
  for (CVTXpart_program* p = global_part_program_start; p; p = p->NextProgram)
    if (p == program) return 1;
  return 0;
}

CString CMachineInterface::GetDriverVersion() const {
  if (GetDriver()) return DriverVersionText;
  CMachineInterface* arm1 = MachineInterfaceOf(m_program, 1);
  return arm1 && arm1 != this && arm1->GetDriver() ? arm1->DriverVersionText : CString();
}
