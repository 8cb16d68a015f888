#include "core/program/NewPartProgram.h"

#include "core/Globals.h"
#include "core/files/File_Header.h"
#include "core/helpers/ProgramPaths.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/part_program.h"
#include "platform/afx/Guid.h"

int NewPartProgram(CVTXpart_program** slot, const CNewProgramChoice& choice) {
  if (!slot) return 0;
  *slot = choice.Program ? choice.Program : new (std::nothrow) CVTXpart_program(nullptr, 0);
  CVTXpart_program* p = *slot;
  if (!p) return 0;
  if (!p->HasProgramGuid) p->HasProgramGuid = SUCCEEDED(CoCreateGuid(&p->ProgramGuid)) ? 1 : 0;
  if (CMachineInterfaceBase* m = choice.Machine) {
    if (m->GetPartProgram() == global_part_program_start || m->GetPartProgram() == p || !p->IsSecondaryProgram) {
      p->MachineInterfaceForArm[0] = m;
      m->SetPartProgram(p);
    }
  }
  p->IsSecondaryProgram = 1;
  p->InchFactor = choice.Millimetres ? 25.4 : 1.0;
  p->Units = choice.Millimetres ? 1 : 0;
  p->ReadOptions();
  global_part_program_active = p;
  if (p->Path.IsEmpty() || p->Path == L".") {
    p->Path = global_user_set_default_part_program_directory.IsEmpty() ? global_inst_path
                                                                       : global_user_set_default_part_program_directory;
    if (!p->Path.IsEmpty() && p->Path.Right(1) != L"\\" && p->Path.Right(1) != L"/") p->Path += L"/";
  }
  p->HeaderText1 = choice.Text1;
  p->HeaderText2 = choice.Text2;
  p->HeaderText3 = choice.Text3;
  int named = 1;
  if (!choice.FromAutomation) {
    p->Name = CVTXpart_program::BuildNameFromTexts(choice.Text1, choice.Text2, choice.Text3);
    for (CVTXpart_program* other = global_part_program_start; other; other = other->NextProgram)
      if (other != p && other->Name.CompareNoCase(p->Name) == 0) {
        p->Name = L".";
        named = 0;
        break;
      }
  }
  auto* header = new CVTXFile_Header(p, choice.Text1, choice.Text2, choice.Text3);
  header->SetUnits(p->Units);
  p->DeleteAllCommands();
  p->FirstCommand = header;
  p->SetCurrentCommand(header);
  return named;
}
