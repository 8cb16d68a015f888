// The program's windows as automation sees them (edit window view settings, window
// placements, visibility) and the automation objects the program hands out. The
// windows and the objects belong to later folders, which register the calls; without
// them the getters answer null or 0 and the setters change nothing.
#include "core/program/ProgramAutomation.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "platform/afx/Guid.h"
#include "platform/ole/Bstr.h"

namespace {

CString Number(LONG value) {
  CString text;
  text.Format(L"%d", static_cast<int>(value));
  return text;
}

IDispatch* MakeObject(int kind, CVTXpart_program* program) {
  return ProgramAutomationServices().CreateProgramObject
             ? ProgramAutomationServices().CreateProgramObject(kind, program)
             : nullptr;
}

bool HasEditWindow(CVTXpart_program* p) {
  return ProgramAutomationServices().HasEditWindow && ProgramAutomationServices().HasEditWindow(p);
}
}  // namespace

LONG CVTXpart_program::GetEditViewOption() {
  return HasEditWindow(this) && ProgramAutomationServices().GetEditView
             ? ProgramAutomationServices().GetEditView(this, EDIT_VIEW_OPTION)
             : 0;
}
void CVTXpart_program::SetEditViewOption(LONG value) {
  if (HasEditWindow(this) && ProgramAutomationServices().SetEditView)
    ProgramAutomationServices().SetEditView(this, EDIT_VIEW_OPTION, value);
}
LONG CVTXpart_program::GetEditViewState() {
  return HasEditWindow(this) && ProgramAutomationServices().GetEditView
             ? ProgramAutomationServices().GetEditView(this, EDIT_VIEW_STATE)
             : 0;
}
void CVTXpart_program::SetEditViewState(LONG value) {
  if (HasEditWindow(this) && ProgramAutomationServices().SetEditView)
    ProgramAutomationServices().SetEditView(this, EDIT_VIEW_STATE, value);
}

void CVTXpart_program::SaveWindowPlacements() {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  if (ProgramAutomationServices().GetEditWindowPlacement &&
      ProgramAutomationServices().GetEditWindowPlacement(this, &wp)) {
    const RECT& r = wp.rcNormalPosition;
    EditWindowPlacement.Rect[0] = Number(r.left);
    EditWindowPlacement.Rect[1] = Number(r.top);
    EditWindowPlacement.Rect[2] = Number(r.right);
    EditWindowPlacement.Rect[3] = Number(r.bottom);
    EditWindowPlacement.ShowState = static_cast<int>(wp.showCmd);
    EditWindowPlacement.MinPosition = wp.ptMinPosition;
  }
  wp = WINDOWPLACEMENT{};
  wp.length = sizeof wp;
  if (ProgramAutomationServices().GetGraphicsFramePlacement &&
      ProgramAutomationServices().GetGraphicsFramePlacement(this, &wp)) {
    const RECT& r = wp.rcNormalPosition;
    // The graphics frame keeps its size, not its far corner.
    CadWindowPlacement.Rect[0] = Number(r.left);
    CadWindowPlacement.Rect[1] = Number(r.top);
    CadWindowPlacement.Rect[2] = Number(r.right - r.left);
    CadWindowPlacement.Rect[3] = Number(r.bottom - r.top);
    CadWindowPlacement.ShowState = static_cast<int>(wp.showCmd);
    CadWindowPlacement.MinPosition = wp.ptMinPosition;
  }
}

void CVTXpart_program::SelectLIV() {
  if (ProgramAutomationServices().SelectLiveImageTab) ProgramAutomationServices().SelectLiveImageTab(MainProgram);
}

void CVTXpart_program::ActivateProgram() {
  if (ProgramAutomationServices().ActivateProgramWindow) ProgramAutomationServices().ActivateProgramWindow(this);
}

IDispatch* CVTXpart_program::GetApplicationDispatch() { return MakeObject(AUTOMATION_OBJECT_APPLICATION, this); }
IDispatch* CVTXpart_program::GetPartProgramsDispatch() { return MakeObject(AUTOMATION_OBJECT_PART_PROGRAMS, this); }
IDispatch* CVTXpart_program::GetCadWindowsDispatch() { return MakeObject(AUTOMATION_OBJECT_CAD_WINDOWS, this); }
IDispatch* CVTXpart_program::GetEditWindowDispatch() { return MakeObject(AUTOMATION_OBJECT_EDIT_WINDOW, this); }
IDispatch* CVTXpart_program::GetCommandsDispatch() { return MakeObject(AUTOMATION_OBJECT_COMMANDS, this); }
IDispatch* CVTXpart_program::GetToolsDispatch() { return MakeObject(AUTOMATION_OBJECT_TOOLS, this); }
IDispatch* CVTXpart_program::GetMasterSlaveDialogDispatch() {
  return MakeObject(AUTOMATION_OBJECT_MASTER_SLAVE_DIALOG, this);
}
IDispatch* CVTXpart_program::GetPartProgramSettingsDispatch() {
  return MakeObject(AUTOMATION_OBJECT_PART_PROGRAM_SETTINGS, this);
}
IDispatch* CVTXpart_program::GetOldBasicDispatch() {
  return ProgramAutomationServices().OldBasicDispatch ? ProgramAutomationServices().OldBasicDispatch(this) : nullptr;
}

BSTR CVTXpart_program::GetEditWindowText() {
  const CString text = HasEditWindow(this) && ProgramAutomationServices().EditWindowText
                           ? ProgramAutomationServices().EditWindowText(this)
                           : CString();
  return SysAllocString(text.GetString());
}

int CVTXpart_program::IsEditWindowVisible() {
  return ProgramAutomationServices().IsEditWindowVisible && ProgramAutomationServices().IsEditWindowVisible(MainProgram)
             ? 1
             : 0;
}

int CVTXpart_program::IsVisible() {
  if (IsEditWindowVisible()) return 1;
  return ProgramAutomationServices().IsGraphicsWindowVisible &&
                 ProgramAutomationServices().IsGraphicsWindowVisible(this)
             ? 1
             : 0;
}

void CVTXpart_program::SetVisible(int on) {
  ProgramTrace(L"AUTOMATION: CVTXpart_program::SetVisible - %d\n", on);
  if (HasEditWindow(this)) {
    if (ProgramAutomationServices().ShowEditWindow) ProgramAutomationServices().ShowEditWindow(this, on);
  }
  if (ProgramAutomationServices().ShowGraphicsWindow) ProgramAutomationServices().ShowGraphicsWindow(this, on);
}

int CVTXpart_program::GetExecutionWasCancelled() const { return ExecutionWasCancelled; }

int CVTXpart_program::CreateGuid(GUID* out) {
  if (!out) return 0;
  GUID made{};
  if (FAILED(CoCreateGuid(&made))) return 0;
  *out = made;
  return 1;
}
