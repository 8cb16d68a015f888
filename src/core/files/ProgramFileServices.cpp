#include "core/files/ProgramFileServices.h"

#include <algorithm>
#include <memory>

#include "core/Globals.h"
#include "core/callbacks/AutoSaveRecovery.h"
#include "core/helpers/Marking.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramFileAccess.h"
#include "platform/afx/CFileException.h"
#include "platform/crt/RecycleBin.h"


int GetOpenProgramHeader(CVTXpart_program* program, CHeaderTexts& texts) {
  if (!program) return 0;
  for (CVTXcommand* c = program->GetMainProgram()->FirstCommand; c; c = c->GetNext()) {
    if (c->type() != 12345) continue;
    static_cast<CVTXFile_Header*>(c)->GetDescription(texts);
    return 1;
  }
  return 0;
}

int ReadHeaderCommandFromFile(CVTXpart_program* program, const CString& fileName, CVTXcommand*& command) {
  command = nullptr;
  if (!program) return 0;
  CProgramFileAccess reader(program);
  command = reader.ReadHeaderCommand(fileName);
  return command ? 1 : 0;
}

int ReadHeaderTextsFromFile(CVTXpart_program* program, const CString& fileName, CHeaderTexts& texts) {
  CVTXcommand* read = nullptr;
  if (!ReadHeaderCommandFromFile(program, fileName, read)) return 0;
  std::unique_ptr<CVTXcommand> command(read);
  auto* header = dynamic_cast<CVTXFile_Header*>(command.get());
  if (!header) return 0;
  header->GetDescription(texts);
  return 1;
}

int GetHeaderUnits(CVTXpart_program* program, int, int& units) {
  if (!program || !IsPartProgramValid(program)) return 0;
  CVTXcommand* first = program->GetMainProgram()->FirstCommand;
  if (!first || first->type() != 12345) return 0;
  units = static_cast<CVTXFile_Header*>(first)->GetUnits();
  return 1;
}

void SetHeaderTexts(CHeaderTexts& texts, const CString& partName, const CString& revision, const CString& serial,
                    const CString& programFileName) {
  texts.PartName = partName;
  texts.RevisionNumber = revision;
  texts.SerialNumber = serial;
  texts.ProgramFileName = programFileName;
}

void ProgramDisplayName(const CString& path, CString& text, int) {
  const int cut = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  CString base = path.Mid(cut + 1);
  const int dot = base.ReverseFind(L'.');
  if (dot >= 0) base = base.Left(dot);
  text = global_file_path_Key + L" \\ " + base + L".PRG";
}

int DeleteProgramFiles(CVTXpart_program* program, const CString& name, int withCad) {
  CString folder;
  if (withCad && program) folder = program->GetMainProgram()->Path;
  const CString file = withCad ? folder + name + L".PRG" : name;
  if (!MoveFileToRecycleBin(file.GetString())) return 0;
  if (withCad) MoveFileToRecycleBin((folder + name + L".CAD").GetString());
  return 1;
}

CString FileErrorText(CString& text, const CFileException* error, CString& cause, CString& systemCode) {
  const int causeNumber = error ? error->m_cause : 0;
  const long code = error ? static_cast<long>(error->m_lOsError) : 0;
  cause.Format(L"%d", causeNumber);
  systemCode.Format(L"%ld", code);
  text = cause;
  return text;
}

namespace {
// The auto-save recovery names the copy it offers by the texts of its header.
const bool registered = [] {
  AutoSaveServices().ReadProgramHeaderTexts = [](CVTXpart_program* program, const CString& path, CString texts[4]) {
    CHeaderTexts read;
    if (!ReadHeaderTextsFromFile(program, path, read)) return false;
    texts[0] = read.PartName;
    texts[1] = read.RevisionNumber;
    texts[2] = read.SerialNumber;
    texts[3] = read.ProgramFileName;
    return true;
  };
  return true;
}();
}  // namespace
