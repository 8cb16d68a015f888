// What the program and command automation objects ask of the program: names and
// paths, the probes, machine and variable objects, message boxes and print set-up.
#include <filesystem>
#include <system_error>

#include "core/Globals.h"
#include "core/helpers/MessageBox.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramAutomation.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "platform/crt/WideCrt.h"
#include "platform/ole/Bstr.h"
#include "platform/ole/Unknown.h"

CProgramAutomationServices& ProgramAutomationServices() {
  static CProgramAutomationServices services;
  return services;
}

namespace {

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

int LastSeparator(const CString& text) { return std::max(text.ReverseFind(L'\\'), text.ReverseFind(L'/')); }

CString WithSeparator(const CString& folder) {
  if (folder.IsEmpty() || IsSeparator(folder[folder.GetLength() - 1])) return folder;
  return folder + L"/";
}

bool EndsWithProgramExtension(const CString& name) {
  const CString tail = name.Right(3);
  return name.GetLength() >= 3 &&
         (tail.CompareNoCase(L"PRG") == 0 || tail.CompareNoCase(L"CAD") == 0 || tail.CompareNoCase(L"ISP") == 0);
}

std::filesystem::path FsPath(const CString& text) { return std::filesystem::path(text.ToUtf8()); }

BSTR ToBstr(const CString& text) { return SysAllocString(text.GetString()); }

// The execute list whose variables automation reads and writes.
CModalSettingsBase* CurrentList(const CVTXpart_program* p) { return p->GetMainProgram()->ActiveSettings; }

}  // namespace

CString CVTXpart_program::GetProgramPathName() const { return Path + Name + L"PRG"; }

CString CVTXpart_program::GetNameWithExtension() const { return Name + L"PRG"; }

BSTR CVTXpart_program::GetFullName() const {
  const CString full = GetProgramPathName();
  std::error_code ec;
  if (!std::filesystem::exists(FsPath(full), ec)) {
    // The file's name as it is on disk, whatever the case of the program's name.
    const CString folder = Path.IsEmpty() ? CString(L".") : Path;
    for (std::filesystem::directory_iterator it(FsPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
      const CString found = CString::FromUtf8(it->path().filename().string());
      if (_wcsicmp(found.GetString(), (Name + L"PRG").GetString()) == 0) return ToBstr(Path + found);
    }
  }
  return ToBstr(full);
}

BSTR CVTXpart_program::GetProgramPath() const {
  std::error_code ec;
  const CString folder = Path.Left(LastSeparator(Path) + 1);
  if (folder.IsEmpty() || !std::filesystem::is_directory(FsPath(folder), ec)) return ToBstr(CString());
  return ToBstr(folder);
}

void CVTXpart_program::SetPath(const wchar_t* fileName) {
  const CString full(fileName ? fileName : L".");
  const int slash = LastSeparator(full);
  const CString folder = slash >= 0 ? full.Left(slash + 1) : WithSeparator(DefaultPartProgramDirectory());
  ProgramTrace(L"AUTOMATION CVTXpart_program::SetPath - %s\n", folder.GetString());
  Path = folder;

  // The name keeps a trailing "." so that Name + "PRG" is the file name.
  CString name = full.Mid(slash + 1);
  if (EndsWithProgramExtension(name)) name = name.Left(name.GetLength() - 3);
  if (name.IsEmpty() || name[name.GetLength() - 1] != L'.') name += L".";
  Name = name;

  if (ProgramAutomationServices().SetDocumentTitle)
    ProgramAutomationServices().SetDocumentTitle(this, WithSeparator(Path) + Name + L"PRG");
}

IDispatch* CVTXpart_program::GetProbes() {
  ProgramTrace(L"AUTOMATION: CVTXpart_program::GetProbes\n");
  if (!ProbesObject && ProgramAutomationServices().CreateProbesObject)
    ProbesObject = ProgramAutomationServices().CreateProbesObject(this);
  if (ProgramAutomationServices().HasProbeUtilitiesDialog && ProgramAutomationServices().CreateProbeUtilitiesDialog &&
      !ProgramAutomationServices().HasProbeUtilitiesDialog(MainProgram))
    ProgramAutomationServices().CreateProbeUtilitiesDialog(MainProgram);
  if (!ProbesObject) return nullptr;
  ProbesObject->AddRef();
  return ProbesObject;
}

IDispatch* CVTXpart_program::GetMachine() {
  CMachineInterfaceBase* machine = GetCurrentMachineInterface();
  if (!machine || !ProgramAutomationServices().IsMachineUsable ||
      !ProgramAutomationServices().IsMachineUsable(machine) || !ProgramAutomationServices().CreateMachineObject)
    return nullptr;
  return ProgramAutomationServices().CreateMachineObject(machine);
}

int CVTXpart_program::MessageBox(const CString& text, const CString& title, int type) {
  ProgramTrace(L"AUTOMATION:  CVTXpart_program::MessageBox - PartProgram: %s, Message %s, Title %s, Type %d",
               GetProgramPathName().GetString(), text.GetString(), title.GetString(), type);
  return VTXMessageBox(MainProgram, text.GetString(), title.GetString(), static_cast<UINT>(type));
}

IDispatch* CVTXpart_program::GetVariable(const CString& name) {
  CModalSettingsBase* list = CurrentList(this);
  CVTXcommand* scope = list && ProgramAutomationServices().ListVariableScope
                           ? ProgramAutomationServices().ListVariableScope(list)
                           : nullptr;
  if (!scope) scope = DefaultVariableScope;
  return ProgramAutomationServices().CreateVariableObject
             ? ProgramAutomationServices().CreateVariableObject(scope, name)
             : nullptr;
}

int CVTXpart_program::SetVariable(const CString& name, IDispatch* value) {
  CModalSettingsBase* list = CurrentList(this);
  CVTXcommand* listScope = list && ProgramAutomationServices().ListVariableScope
                               ? ProgramAutomationServices().ListVariableScope(list)
                               : nullptr;
  if (!listScope && !DefaultVariableScope) return 0;
  if (!value || !ProgramAutomationServices().IsVariableObject || !ProgramAutomationServices().IsVariableObject(value) ||
      !ProgramAutomationServices().AssignVariable)
    return 0;
  // The list reads its variables from the default scope for the duration.
  const bool borrow = !listScope && list && ProgramAutomationServices().SetListVariableScope;
  if (borrow) ProgramAutomationServices().SetListVariableScope(list, DefaultVariableScope);
  const int assigned =
      ProgramAutomationServices().AssignVariable(MainProgram, MainProgram->CurrentCommand, name, value) ? 1 : 0;
  if (borrow) ProgramAutomationServices().SetListVariableScope(list, nullptr);
  return assigned;
}

void CVTXpart_program::PrintSetup() {
  if (ProgramAutomationServices().FrameShowsGraphics && ProgramAutomationServices().FrameShowsGraphics(MainProgram)) {
    if (ProgramAutomationServices().GraphicsPrintSetup) ProgramAutomationServices().GraphicsPrintSetup(this);
  } else if (ProgramAutomationServices().ApplicationPrintSetup) {
    ProgramAutomationServices().ApplicationPrintSetup();
  }
}
