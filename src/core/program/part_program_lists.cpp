// The main frame's drop-down lists of view sets, alignments and planes.
#include "core/command/command.h"
#include "core/helpers/CncMachines.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/MainFrameLists.h"
#include "core/program/UiRefresh.h"
#include "core/program/part_program.h"

namespace {

constexpr int kViewSetType = 50;
constexpr int kStartAlignmentType = 1;
constexpr int kPlaneKind = 7;

CString Resource(UINT id) {
  CString text;
  if (!text.LoadString(id)) text.Empty();
  return text;
}

}  // namespace

CMainFrameLists CVTXpart_program::BuildMainFrameLists() const {
  CMainFrameLists lists;
  lists.Planes.push_back({Resource(2040), nullptr});
  lists.Alignments.push_back({Resource(4953), nullptr});
  if (StartupViewSet) lists.ViewSets.push_back({StartupViewSet->get_id(0, 0), StartupViewSet});
  for (CVTXcommand* c = MainProgram->GetFirstCommand(); c; c = c->GetNext()) {
    if (c->type() == kViewSetType) lists.ViewSets.push_back({c->get_id(0, 0), c});
    else if (c->type() == kStartAlignmentType) lists.Alignments.push_back({c->get_id(0, 0), c});
    else if (c->feature() == kPlaneKind) lists.Planes.push_back({c->get_id(0, 0), c});
  }
  return lists;
}

void CVTXpart_program::FillMainFrameLists() {
  if (this != global_part_program_active) return;
  if (UiRefreshServices().SetToolbarProgram) UiRefreshServices().SetToolbarProgram(this, GetMachineInterfaceForArm(1));
  if (UiRefreshServices().FillMainFrameLists) UiRefreshServices().FillMainFrameLists(this, BuildMainFrameLists());
  if (UiRefreshServices().LoadExternalAlignments) UiRefreshServices().LoadExternalAlignments(this);
  MainFrameListIndex[0] = MainFrameListIndex[1] = -1;
  MainFrameListText.Empty();
  CMachineInterfaceBase* machine = GetCurrentMachineInterface();
  if (!machine) machine = GetMachineInterfaceForArm(1);
  if (machine) {
    machine->ListIndex = -1;
    machine->ListText.Empty();
  }
  MainFrameRememberedPosition[0] = MainFrameRememberedPosition[1] = -1;
  load_CncMachines();
}
