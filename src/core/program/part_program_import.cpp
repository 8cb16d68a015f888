// Importing CAD models, inspection plans and programs of other languages into the
// program through the file manager.
#include <filesystem>
#include <system_error>

#include "core/program/ProgramAutomation.h"
#include "core/files/FileManager.h"
#include "core/program/ImportServices.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"

CProgramImportServices& ProgramImportServices() {
  static CProgramImportServices services;
  return services;
}

namespace {

CString Resource(UINT id) {
  CString text;
  if (!text.LoadString(id)) text.Empty();
  return text;
}

bool EndsWithProgramExtension(const CString& text) {
  const CString tail = text.Right(3);
  return text.GetLength() >= 3 &&
         (tail.CompareNoCase(L"PRG") == 0 || tail.CompareNoCase(L"CAD") == 0 || tail.CompareNoCase(L"ISP") == 0);
}

int LastSeparator(const CString& text) { return std::max(text.ReverseFind(L'\\'), text.ReverseFind(L'/')); }

// The text up to and including its last dot; a dot is appended when the file name
// part has none.
CString BaseName(const CString& text) {
  const int dot = text.ReverseFind(L'.');
  if (dot > LastSeparator(text)) return text.Left(dot + 1);
  return text + L".";
}

void SetStatus(const CString& text) {
  if (auto set = ProgramAutomationServices().SetStatusText) set(text);
}

bool FileExists(const CString& path) {
  std::error_code ec;
  return !path.IsEmpty() && std::filesystem::exists(std::filesystem::path(path.ToUtf8()), ec);
}

// Asks for the name of an unnamed program; empty when cancelled.
CString AskProgramName() {
  auto show = FileManagerServices().ShowFileDialog;
  if (!show) return CString();
  CImportFileDialogRequest request;
  request.DefaultExtension = L"prg";
  request.Filter = Resource(5119);
  request.Title = Resource(1368);
  request.FilterIndex = 2;
  request.Flags = FILE_DIALOG_FILE_MUST_EXIST | FILE_DIALOG_PATH_MUST_EXIST;
  CString chosen;
  int index = request.FilterIndex;
  return show(request, chosen, index) ? chosen : CString();
}

}  // namespace

int CVTXpart_program::Import(const CString& fileText, int importType) {
  ProgramTrace(L"AUTOMATION: CVTXpart_program::Import - %s, Name: %s\n", GetProgramPathName().GetString(),
               fileText.GetString());
  CVTXpart_program* main = MainProgram;
  if (ProgramImportServices().ShowGraphicsPage) ProgramImportServices().ShowGraphicsPage(main);

  int type = importType == IMPORT_DETECT ? -1 : importType;
  int merge = 0;
  CString base;
  CString list;
  bool chosen = true;
  if (EndsWithProgramExtension(fileText)) {
    base = BaseName(fileText);
    if (type == IMPORT_CAD_LINK || type == IMPORT_CAD_LINK2) {
      list = L".";  // the CAD links take no file
    } else {
      int cadFileExists = 0;
      chosen = CFileManager::ChooseImportFile(main, base, list, merge, type, cadFileExists) == 0;
    }
  } else {
    list = fileText;
    if (main->Name == L".") {
      base = AskProgramName();
      chosen = !base.IsEmpty();
    } else {
      base = main->Path + main->Name;
    }
    if (chosen && importType == IMPORT_DETECT) type = CFileManager::ImportTypeFromExtension(main, list);
    if (chosen && type == -1) chosen = false;
    // A named program merges only into a model it has; an unnamed one always asks.
    if (chosen && (main->Name == L"." || main->CadModel)) merge = CFileManager::AskImportMerge(type);
    // Cancel in the merge question cancels the import.
    if (merge == -1) chosen = false;
  }

  int result = 0;
  if (chosen) {
    const int dot = base.ReverseFind(L'.');
    if (dot >= 0) base = base.Left(dot + 1);
    SetPath(base.GetString());

    HWND desktop = ProgramImportServices().DesktopWindow ? ProgramImportServices().DesktopWindow() : nullptr;
    const CString format = Resource(1373);
    int status = 0;  // the importers' record of what was imported, kept across the files
    int files = 0;
    int start = 0;
    while (start <= list.GetLength()) {
      int bar = list.Find(L'|', start);
      if (bar < 0) bar = list.GetLength();
      const CString file = list.Mid(start, bar - start);
      start = bar + 1;
      if (file.IsEmpty()) continue;
      CString line;
      if (format.IsEmpty()) line = file;
      else line.Format(format.GetString(), file.GetString());
      SetStatus(line);
      if (type == IMPORT_DETECT) type = CFileManager::ImportTypeFromExtension(main, file);
      const int exists = FileExists(file) ? 1 : 0;
      int named = 0;
      result = CFileManager::ImportFile(main, file, desktop, type, merge, 0, exists, status, named, files > 0,
                                        0) == 0;
      merge = 1;  // every later file is merged into the model
      ++files;
    }

    if (files > 1) {
      if (ProgramImportServices().WriteCadFile)
        ProgramImportServices().WriteCadFile(main, main->Path + main->Name + L"CAD");
      RedrawCadModel(0, 0);
      ScaleGraphicsToFit();
    }
    if (result) {
      if (ProgramImportServices().RepaintDesktop) ProgramImportServices().RepaintDesktop();
      DrawSimulatedCameraImage();
      ModelSizeStale = 1;
    }
  }

  if (CadModel && ProgramImportServices().NotifyGuidedBarCadModel)
    ProgramImportServices().NotifyGuidedBarCadModel(this);
  SetStatus(CString());
  return result ? 1 : 0;
}
