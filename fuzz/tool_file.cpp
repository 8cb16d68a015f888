// The tool file of the calibration tools, read as the program reads it at start-up and
// written back.
#include "core/program/part_program.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ProgramGlobals.h"
#include "probes/ToolData.h"
#include "probes/ToolFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::UseFuzzFolders();
  fuzz::WriteFile("tool.dat", data, size);
  {
    CVTXpart_program program;
    DeleteAllTools();
    load_tools(&program);
    save_tools(&program);
    DeleteAllTools();
  }
  fuzz::ClearFolder();
  return 0;
}
