#include "core/helpers/CncMachines.h"

#include <sys/stat.h>

#include "core/helpers/HelperServices.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/ProgramPaths.h"

int global_CurrentCncMachine = 0;

namespace {

bool CncMode() { return HelperServices().CncMachineToolMode && HelperServices().CncMachineToolMode(); }

void ReadCurrentMachine() {
  int current = VTXGetProfileInt(L"CNCSettings", L"CurrentMachine", 0);
  global_CurrentCncMachine = current < 0 ? 0 : current;
}

}  // namespace

CString CncMachineName(int index) {
  CString entry;
  entry.Format(L"MachineName_%d", index + 1);
  return VTXGetProfileString(L"CNCServer", entry, L"");
}

void load_CncMachines() {
  ReadCurrentMachine();
  if (!CncMode()) return;
  if (HelperServices().CncListReset) HelperServices().CncListReset();
  int count = VTXGetProfileInt(L"CNCServer", L"NumberMachines", 0);
  int position = 0, selected = 0;
  for (int i = 0; i < count; ++i) {
    CString name = CncMachineName(i);
    if (name.IsEmpty()) continue;
    if (HelperServices().CncListAdd) HelperServices().CncListAdd(name);
    if (i == global_CurrentCncMachine) selected = position;
    ++position;
  }
  if (HelperServices().CncListSelect) HelperServices().CncListSelect(selected);
}

void GetCncMachineDir(CVTXpart_program* program, CString& machineFolder, CString& dataFolder, int create) {
  machineFolder.Empty();
  dataFolder.Empty();
  if (!CncMode() || !program) return;
  CString name;
  if (!(HelperServices().CncProgramMachineName && HelperServices().CncProgramMachineName(program, &name))) {
    if (global_CurrentCncMachine >= VTXGetProfileInt(L"CNCServer", L"NumberMachines", 0)) return;
    name = CncMachineName(global_CurrentCncMachine);
  }
  // A machine name is one folder name: separators and parent references would lead
  // out of the machine data folder.
  if (name.IsEmpty() || name.FindOneOf(L"/\\") >= 0 || name == L"." || name == L"..") return;
  CString base = global_inst_path + L"CncMachineData";
  if (create) mkdir(base.ToUtf8().c_str(), 0755);
  machineFolder = base + L"/" + name;
  if (create) mkdir(machineFolder.ToUtf8().c_str(), 0755);
  dataFolder = CString(L"CncMachineData/") + name + L"/";
}

int IsListedMachineInterface(const void* pointer) {
  auto fn = HelperServices().IsListedMachine;
  return fn && pointer ? fn(pointer) : 0;
}
