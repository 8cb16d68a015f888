// Probe files: the component tree, the tips and the qualification settings, read as a
// LOAD PROBE command loads its probe file; the probe is then written back (into the
// probe folder only).
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ProgramGlobals.h"
#include "probes/load_probes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::UseFuzzFolders();
  fuzz::WriteFile("FUZZ.PRB", data, size);
  {
    CVTXpart_program program;
    CVTXload_probes probe(&program, CBitVector(), L"FUZZ");
    probe.load_tips(false, true, false, false);
    probe.save_tips();
    SetActiveProbe(&program, nullptr);
  }
  fuzz::ClearFolder();
  return 0;
}
