// Save, Save As, automatic save and open: ordered shells over Serialize and LoadFromFile.
#include "core/command/command.h"
#include "core/program/AutoSaveGuard.h"
#include "core/program/ProgramFile.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "suite/GEOMIXU/GEOMIXU.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CMemFile.h"

int CVTXpart_program::SaveProgram(int& result) {
  if (!MainFrameExists) return 1;
  result = 1;
  if (!Path.IsEmpty() && Path.Right(1) != L"\\" && Path.Right(1) != L"/") Path += L"/";
  const int ok = Serialize(result, 0, 1, 1, nullptr);
  if (ok) SaveDccDefaults();
  return ok;
}

int CVTXpart_program::SaveProgramAs(const wchar_t* fileName, int schemaPreset) {
  int result = 1;
  if (fileName && *fileName) {
    SavedFlag = 1;
    // The CAD file goes under the new name too.
    if (CadModel) CADCollSetChanged(CadModel, TRUE);
    Path = CString();
    SetPath(fileName);
    SavedFlag = SaveProgram(result);
    return SavedFlag;
  }
  // Without a file name the save-as dialog chooses one; the dialog belongs to the
  // window layer, which calls this again with the chosen name after setting the
  // version with the preset.
  if (schemaPreset <= 0) return 0;
  const int savedChosen = SaveAsSchemaChosen;
  SaveAsSchemaChosen = 1;
  FileSchema = schemaPreset;
  SaveInOlderSchema = schemaPreset != global_VTXSCHEMA ? 1 : 0;
  SavedFlag = 1;
  if (CadModel) CADCollSetChanged(CadModel, TRUE);
  CloseStorage();
  SavedFlag = SaveProgram(result);
  SaveAsSchemaChosen = savedChosen;
  return SavedFlag;
}

void CVTXpart_program::AutoSave() {
  CAutoSaveGuard guard(this);
  if (AutoSavePending && !AutoSaveRunning) {
    AutoSaveRunning = 1;
    const CString savedName = Name;
    Name = GetAutoSaveFileName(GetProgramFileName());
    // The automatic copy is no save of the program: its marks stay as they were.
    const int savedFlag = SavedFlag, modified = ModifiedFlag;
    const BOOL cadChanged = CadModel ? CADCollChanged(CadModel) : FALSE;
    int result = 1;
    AutoSavePending = Serialize(result, 0, 1, 1, nullptr) ? 0 : 1;
    SavedFlag = savedFlag;
    ModifiedFlag = modified;
    if (CadModel) CADCollSetChanged(CadModel, cadChanged);
    Name = savedName;
    AutoSaveRunning = 0;
  }
}

int CVTXpart_program::LoadProgram(const wchar_t* fileName) {
  if (MainProgram->FirstCommand) return 0;
  if (fileName && *fileName) {
    Name = Path = CString();
    SetPath(fileName);
  }
  int ok = LoadFromFile(0, 0);
  // A read that stopped at a broken command record reported its error; the program
  // is not left half loaded.
  if (ok && ReadingStopped) ok = 0;
  if (ok) {
    ModifiedFlag = 0;
    SavedFlag = 1;
    ReadControllerCapabilities();
  } else {
    ClearProgramState();
    FileSchema = global_VTXSCHEMA;
  }
  return ok;
}

int CVTXpart_program::ReadSubroutineIndex(const wchar_t* fileName, std::vector<CString>& names, int& units) {
  names.clear();
  std::vector<BYTE> bytes;
  bool compound = false, damaged = false;
  if (!fileName || !ProgramFile::ReadContainer(fileName, L"SUBROUTINES", bytes, compound, damaged)) return 0;
  CMemFile mem(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()), 0);
  CArchive ar(&mem, CArchive::load);
  try {
    DWORD version = 0;
    ar >> version;
    if (version != 2) {
      ar.Abort();
      return 0;
    }
    const DWORD_PTR n = ar.ReadCount();
    ar.EnsureAvailable(n, 3);
    std::vector<CString> read;
    for (DWORD_PTR i = 0; i < n; ++i) {
      CString name;
      ar >> name;
      read.push_back(name);
    }
    DWORD u = 0;
    ar >> u;
    names.swap(read);
    units = static_cast<int>(u);
    ar.Abort();
    return 1;
  } catch (CException* e) {
    e->Delete();
    ar.Abort();
    names.clear();
    return 0;
  }
}
