// Export of the program in another format through the file manager's exporters.
#include <sys/stat.h>

#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"

int CVTXpart_program::ExportCodeFor(const CString& targetName, int exportCode) {
  if (exportCode == 11) return 19;
  if (exportCode == 12) return 22;
  const int dot = targetName.ReverseFind(L'.');
  if (dot < 0) return 0;
  CString ext = targetName.Mid(dot + 1);
  ext.MakeUpper();
  struct Row {
    const wchar_t* ext;
    int code;
  };
  static const Row kRows[] = {{L"DMS", 1}, {L"DMI", 1}, {L"RIRU", 1}, {L"IGS", 2},  {L"STP", 11},
                              {L"VDA", 12}, {L"DXF", 16}, {L"AVL", 5}, {L"TSC", 6}, {L"BAS", 7},
                              {L"TXT", 8},  {L"DES", 9},  {L"AS3", 20}};
  for (const Row& r : kRows)
    if (ext == r.ext) return r.code;
  return 0;
}

bool CVTXpart_program::Export(const CString& targetName, int exportCode) {
  const CString source = GetProgramFileName();
  ProgramTrace(L"AUTOMATION: CVTXpart_program::Export - %s, Name: %s\n", source.GetString(), targetName.GetString());
  auto run = ProgramServices().RunExport;
  if (targetName.IsEmpty() || !run) return false;  // the export dialog and the exporters belong to the windows
  const int code = ExportCodeFor(targetName, exportCode);
  if (code == 0) return false;
  struct stat st {};
  if (::stat(targetName.ToUtf8().c_str(), &st) == 0)
    if (auto ask = ProgramServices().MessageBox) {
      CString text;
      text.Format(L"%s already exists. Do you want to replace it?", targetName.GetString());
      if (ask(this, 3507, text, 4) == 7) return false;  // No
    }
  for (CVTXpart_program* p = global_part_program_active; p; p = p->NextProgram)
    if (p->GetProgramFileName().CompareNoCase(source) == 0) {
      int result = 0;
      p->SaveProgram(result);
      break;
    }
  return run(MainProgram, source, targetName, code) != 0;
}
