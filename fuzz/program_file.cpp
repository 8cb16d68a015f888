// The part-program file as File > Open reads it: a plain program stream or a compound
// file holding one, every command of it, its previous instances and station copies, the
// program settings block and the subroutine index.
#include "core/program/part_program.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ProgramGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::UseFuzzFolders();
  const CString path = CString::FromUtf8(fuzz::WriteFile("FUZZ.PRG", data, size));
  {
    CVTXpart_program program(path);
    if (program.LoadProgram(path)) program.DeleteAllCommands();
    std::vector<CString> names;
    int units = 0;
    program.ReadSubroutineIndex(path.GetString(), names, units);
  }
  fuzz::ClearFolder();
  return 0;
}
