// Resetting the program to an unnamed default program (an automation call).
#include <filesystem>
#include <system_error>

#include "core/program/EditWindowServices.h"
#include "core/program/CommandTextSink.h"
#include "core/program/ProgramReset.h"
#include "core/program/part_program.h"

CProgramResetServices& ProgramResetServices() {
  static CProgramResetServices services;
  return services;
}

namespace {

constexpr UINT kCloseEditFrame = 4431;        // ends any in-place edit and closes the frame
constexpr UINT kApplicationTitle = 0xE000;  // the application's title string

// Files that cannot be deleted are left alone.
void DeleteIfPresent(const CString& path) {
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::path(std::wstring(path.GetString())), ignored);
}

}  // namespace

int CVTXpart_program::ResetToUnnamedProgram() {
  CVTXpart_program* m = MainProgram;
  if (m->EditWindow && m->EditWindow->GetWnd()) m->EditWindow->RunCommand(kCloseEditFrame);
  if (ProgramResetServices().LoadUserSettings) ProgramResetServices().LoadUserSettings(m);
  ClearProgramState();
  if (ProgramResetServices().SetMainFrameTitle) {
    CString title;
    title.LoadString(kApplicationTitle);
    ProgramResetServices().SetMainFrameTitle(title);
  }
  if (m->AutoSaveTimerId) {
    if (ProgramResetServices().KillGraphicsTimer) ProgramResetServices().KillGraphicsTimer(m, m->AutoSaveTimerId);
    m->AutoSaveTimerId = 0;
  }
  const CString autoSave = m->Path + GetAutoSaveFileName(m->Name);
  DeleteIfPresent(autoSave + L"PRG");
  DeleteIfPresent(autoSave + L"CAD");
  m->Name = L".";
  m->HeaderPartName = L"Default name";
  m->HeaderSerialNumber = L"999";
  m->HeaderRevisionNumber = L"1";
  m->HeaderStatsCount = 1;
  m->LockMarkedSets = 0;
  return 1;
}
