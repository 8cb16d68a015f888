#include "core/files/OpenPartProgram.h"

#include <unistd.h>

#include <algorithm>

#include "core/Globals.h"
#include "core/callbacks/AutoSaveRecovery.h"
#include "core/command/CommandServices.h"
#include "core/files/File_Header.h"
#include "core/helpers/MachineSelection.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/ProgramStorage.h"
#include "core/helpers/WindowPlacement.h"
#include "core/program/Leapfrog.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramAutomation.h"
#include "core/program/ProgramReset.h"
#include "core/program/part_program.h"
#include "platform/afx/StringHelpers.h"

namespace {

constexpr UINT MSG_ALREADY_OPEN = 3463;
constexpr UINT MSG_SAVE_CURRENT = 1648;
constexpr UINT MSG_READING = 3504;
constexpr UINT MSG_READ = 3465;
constexpr UINT ARM_TOOLBAR_ARM = 1;
constexpr int CUSTOM_COMMAND_PROGRAM_OPENED = -998877;

COpenProgramServices& S() { return OpenProgramServices(); }

void Status(UINT id) {
  if (auto show = CommandServices().ShowStatusMessage) show(AfxLoadString(id));
}

void WaitCursor(int on) {
  if (S().WaitCursor) S().WaitCursor(on);
}

bool EndsWithNoCase(const CString& text, const wchar_t* end) {
  const CString e(end);
  return text.GetLength() >= e.GetLength() && text.Right(e.GetLength()).CompareNoCase(e) == 0;
}

// The first header command of the program's list, or null.
CVTXFile_Header* HeaderOf(CVTXpart_program* p) {
  return p->FirstCommand ? dynamic_cast<CVTXFile_Header*>(p->FirstCommand) : nullptr;
}

// The machine a new program took, and the program that had it before.
struct Binding {
  CMachineInterfaceBase* machine = nullptr;
  CVTXpart_program* previousOwner = nullptr;
};

// Binds the new program's first arm to the named machine (the first free one without
// a name) and takes over what the machine can do.
Binding BindMachine(CVTXpart_program* p, const wchar_t* machineName) {
  CString name = machineName ? CString(machineName) : CString();
  if (name.IsEmpty()) GetFreeMachineName(name);
  Binding b;
  if (!S().FindOrCreateMachine) return b;
  b.machine = S().FindOrCreateMachine(p, name);
  if (!b.machine) return b;
  b.previousOwner = b.machine->GetPartProgram();
  b.machine->SetPartProgram(p);
  if (!p->SetMachineInterfaceForArm(1, b.machine)) {
    b.machine->SetPartProgram(b.previousOwner);
    b.machine = nullptr;
    return b;
  }
  p->Online = S().MachineHasDriver && S().MachineHasDriver(b.machine) ? 1 : 0;
  p->ReadControllerCapabilities();
  b.machine->SetPartProgram(p);
  return b;
}

// A new program that failed to open goes; a machine it took from another program is
// given back instead of going with it.
void DiscardNewProgram(CVTXpart_program* p, const Binding& b, CVTXpart_program* activeOnEntry) {
  if (b.machine && b.previousOwner != p) {
    for (auto& arm : p->MachineInterfaceForArm)
      if (arm == b.machine) arm = nullptr;
    b.machine->SetPartProgram(b.previousOwner);
  }
  if (global_part_program_active == p) global_part_program_active = activeOnEntry;
  const bool closed = OpenProgramServices().CloseDocument && OpenProgramServices().CloseDocument(p);
  if (!closed) delete p;
}

// Whether a command of the program runs on an arm above the first.
bool UsesHigherArm(CVTXpart_program* p) {
  for (CVTXcommand* c = p->FirstCommand; c; c = c->GetNext())
    if (c->GetExecutionArm(false) > ARM_TOOLBAR_ARM) return true;
  return false;
}

void StartAutoSaveTimer(CVTXpart_program* p) {
  const int on = VTXGetProfileInt(L"Option", L"AutoSave", 0);
  if (on && !global_NoAutoSaveMode) {
    if (!p->AutoSaveTimerId) p->AutoSaveTimerId = p->TimerCounter++;
    int minutes = VTXGetProfileInt(L"Option", L"AutoSaveTime", 5);
    if (minutes <= 0) minutes = 5;
    if (S().SetGraphicsTimer) S().SetGraphicsTimer(p, p->AutoSaveTimerId, static_cast<UINT>(minutes) * 60000u);
    p->AutoSaveRunning = 0;
  } else if (p->AutoSaveTimerId) {
    if (auto kill = ProgramResetServices().KillGraphicsTimer) kill(p, p->AutoSaveTimerId);
    p->AutoSaveTimerId = 0;
  }
}

// What every open does last, loaded or not.
void Finish(CVTXpart_program* p) {
  if (p) {
    CMachineInterfaceBase* machine = p->GetMachineInterfaceForArm(1);
    if (p->Online && machine) {
      int* ints = nullptr;
      double* doubles = nullptr;
      int intCount = 0, doubleCount = 0;
      machine->ExecuteCustomCommand(CUSTOM_COMMAND_PROGRAM_OPENED, nullptr, 0, nullptr, 0, &ints, &intCount, &doubles,
                                    &doubleCount);
      delete[] ints;
      delete[] doubles;
    }
    p->LoadingProgram = 0;
    p->SuspendUpdates(false);
  }
}

// The folder (with its separator; empty without one) and the name with its final "."
// of a program file name given with or without "PRG".
void SplitProgramFileName(const CString& fileName, CString& folder, CString& name) {
  const int cut = std::max(fileName.ReverseFind(L'\\'), fileName.ReverseFind(L'/'));
  folder = cut >= 0 ? fileName.Left(cut + 1) : CString();
  name = fileName.Mid(cut + 1);
  if (EndsWithNoCase(name, L"PRG")) name = name.Left(name.GetLength() - 3);
  if (name.IsEmpty() || name.Right(1) != L".") name += L".";
}

}  // namespace

COpenProgramServices& OpenProgramServices() {
  static COpenProgramServices services;
  return services;
}

CString ProgramDocumentTitle(const CString& fileName) {
  if (fileName.Right(1) == L".") return fileName + L"PRG";
  if (!EndsWithNoCase(fileName, L".PRG")) return fileName + L".PRG";
  return fileName;
}

int OpenPartProgram(CVTXpart_program** slot, const CString& fileName, BOOL noDuplicateQuestion, BOOL programOnly,
                    BOOL keepCurrentCommands, BOOL intoExisting, const wchar_t* machineName,
                    BOOL applyUserSettings) {
  if (!slot) return 1;
  CVTXpart_program* const onEntry = *slot;
  CVTXpart_program* const activeOnEntry = global_part_program_active;
  if (S().RecordChildFrames && global_part_program_active) S().RecordChildFrames(global_part_program_active);

  CVTXpart_program* p = nullptr;
  Binding binding;
  const bool created = !intoExisting || !onEntry;
  if (created) {
    p = new CVTXpart_program(fileName.GetString());
    *slot = p;
    global_part_program_active = p;
    binding = BindMachine(p, machineName);
  } else {
    p = onEntry;
  }
  // The name the duplicate test compares: folder, name and "PRG".
  CString folder, name;
  SplitProgramFileName(fileName, folder, name);
  const CString fullName = (folder.IsEmpty() ? p->Path : folder) + name + L"PRG";

  bool duplicate = false;
  if (IsPartProgramCurrentlyActive(fullName.GetString(), nullptr) > 1) {
    duplicate = true;
    if (!noDuplicateQuestion &&
        VTXMessageBox(p, AfxLoadString(MSG_ALREADY_OPEN).GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES) {
      // Declined: nothing is opened.
      if (created) {
        *slot = onEntry;
        DiscardNewProgram(p, binding, activeOnEntry);
        p = nullptr;
      }
      Finish(p);
      return 0;
    }
  }
  WaitCursor(1);

  if (!programOnly && !keepCurrentCommands && p->FirstCommand) {
    const int answer = VTXMessageBox(p, AfxLoadString(MSG_SAVE_CURRENT).GetString(), MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES && p->FirstCommand) {
      int result = 0;
      if (duplicate) destroy_objects(p);
      else p->SaveProgram(result);
    }
  }
  if (!keepCurrentCommands) {
    CModalSettingsBase* list = p->ActiveSettings;
    const int mode = list ? list->ExecuteMode : 0;
    if (S().ClearSummaryTree) S().ClearSummaryTree(p);
    if (list) p->SetActiveTip(nullptr, 0);
    if (list) list->ExecuteMode = mode;
  }

  global_part_program_active = p;
  p->SuspendUpdates(true);
  p->LoadingProgram = 1;
  if (S().PrepareVision) S().PrepareVision(p, 0);
  if (applyUserSettings)
    if (auto load = ProgramResetServices().LoadUserSettings) load(p);
  p->SetPath(fileName.GetString());
  if (!p->Path.IsEmpty()) {
    const std::string folder = p->Path.ToUtf8();
    if (::chdir(folder.c_str()) != 0) {
      // A folder that cannot be entered leaves the current folder; the file is read by
      // its full name.
    }
  }

  bool failed = false;
  if (created) {
    if (S().CreateDocument && !S().CreateDocument(p)) failed = true;
  } else if (!programOnly) {
    p->ClearProgramState();
  }
  if (!failed && S().MachineBusy && S().MachineBusy(p)) failed = true;
  if (!failed) {
    // An automatic copy left beside the file is offered before the file is read, so
    // that a restored copy is what opens; nothing is deleted unasked.
    RecoverAutoSavedProgram(p, p->GetProgramFileName());
    if (!deserialize_objects(p, programOnly)) failed = true;
  }
  if (failed) {
    if (created) {
      DiscardNewProgram(p, binding, activeOnEntry);
      p = nullptr;
    }
    refresh_global_combo_boxes(global_part_program_active);
    *slot = onEntry;
    WaitCursor(0);
    Finish(p);
    return 1;
  }

  if (S().PrepareVision) S().PrepareVision(p, 1);
  if (created)
    if (auto title = ProgramAutomationServices().SetDocumentTitle) title(p, ProgramDocumentTitle(fileName));
  if (S().UpdateGraphicsView) S().UpdateGraphicsView(p);
  if (created) {
    if (S().CreateEditWindows && !S().CreateEditWindows(p)) {
      DiscardNewProgram(p, binding, activeOnEntry);
      *slot = onEntry;
      refresh_global_combo_boxes(global_part_program_active);
      WaitCursor(0);
      return 1;
    }
    if (S().ShowProgramBars) S().ShowProgramBars(p);
  } else if (S().RefreshEditWindow) {
    CVTXFile_Header* header = HeaderOf(p);
    S().RefreshEditWindow(p, !keepCurrentCommands && header ? 1 : 0);
  }

  Status(MSG_READING);
  Status(MSG_READ);
  if (S().ShowArmToolbar) S().ShowArmToolbar(p, UsesHigherArm(p) ? 1 : 0);
  p->OpenComplete = 1;
  if (S().ReloadMachineMaps) S().ReloadMachineMaps(p);
  for (int arm = 1; arm <= 2; ++arm) {
    CMachineInterfaceBase* machine = p->GetMachineInterfaceForArm(arm);
    if (machine && HasLeapfrogTransform(p, arm)) ReadLeapfrogTransform(p, arm);
  }
  StartAutoSaveTimer(p);
  if (S().FireOpenPartProgram) S().FireOpenPartProgram(p);
  WaitCursor(0);
  Finish(p);
  return 0;
}

int ReloadProgramCommands(CVTXpart_program* program, const CString& nameWithoutExtension) {
  if (!program) return 0;
  program->DeleteAllCommands();
  program->FirstCommand = nullptr;
  program->CurrentCommand = nullptr;
  // The program reads the other file's commands under that file's name, then takes its
  // own name back.
  CString folder, name;
  SplitProgramFileName(nameWithoutExtension + L"PRG", folder, name);
  const CString ownPath = program->Path, ownName = program->Name;
  if (!folder.IsEmpty()) program->Path = folder;
  program->Name = name;
  const int read = program->LoadFromFile(1, 1);
  program->Path = ownPath;
  program->Name = ownName;
  if (!read || !program->FirstCommand) return 0;
  program->CurrentCommand = program->FirstCommand;
  if (S().RefreshEditWindow) S().RefreshEditWindow(program, 1);
  return 1;
}
