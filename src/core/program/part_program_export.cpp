// Export of the program in another format through the file manager's exporters.
#include <sys/stat.h>

#include "core/program/ProgramAutomation.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "platform/win/Messages.h"
#include "core/command/CommandServices.h"

int CVTXpart_program::ExportCodeFor(const CString& targetName, int exportCode) {
  if (exportCode == 11) return 19;
  if (exportCode == 12) return 22;
  // Without a dot the whole name is taken as the extension.
  CString ext = targetName.Mid(targetName.ReverseFind(L'.') + 1);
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
  if (!run) return false;  // the exporters belong to the file manager
  CString target = targetName;
  int code = 0;
  if (exportCode == 11 || exportCode == 12 || !target.IsEmpty()) {
    code = ExportCodeFor(target, exportCode);
  } else if (!ProgramAutomationServices().ChooseExportTarget ||
             !ProgramAutomationServices().ChooseExportTarget(MainProgram, target, code)) {
    return false;
  }
  if (code == 0 || target.IsEmpty()) return false;
  struct stat st {};
  // An existing file is replaced only when the operator says Yes; with no one to ask
  // it is kept.
  if (::stat(target.ToUtf8().c_str(), &st) == 0) {
    auto ask = CommandServices().MessageBox;
    CString text;
    text.Format(L"%s already exists. Do you want to replace it?", target.GetString());
    if (!ask || ask(this, 3507, text.GetString(), 4) != 6) return false;  // anything but Yes
  }
  // RIRU output asks for its options first; without the sheet the options stand.
  if (code == 1 && ProgramAutomationServices().ShowRiruExportOptions &&
      !ProgramAutomationServices().ShowRiruExportOptions(this))
    return false;
  for (CVTXpart_program* p = global_part_program_active; p; p = p->NextProgram)
    if (p->GetProgramFileName().CompareNoCase(source) == 0) {
      int result = 0;
      p->SaveProgram(result);
      break;
    }
  const bool ran = run(MainProgram, source, target, code) != 0;
  constexpr UINT kExportDone = WM_USER + 266;
  if (ProgramAutomationServices().PostGraphicsWindowMessage)
    ProgramAutomationServices().PostGraphicsWindowMessage(MainProgram, kExportDone);
  if (ProgramAutomationServices().SetStatusText) ProgramAutomationServices().SetStatusText(CString());
  return ran;
}
