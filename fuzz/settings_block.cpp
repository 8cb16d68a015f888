// The program settings block at the end of a program file, read as the program file
// reader reads it for a schema the input picks; a block that reads is written again.
#include <vector>

#include "core/program/part_program.h"
#include "core/settings/ProgramSettingsBlock.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ProgramGlobals.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CMemFile.h"

namespace {

void Block(CArchive& ar, CVTXpart_program* p) { SerializeProgramSettings(ar, p); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::UseFuzzFolders();
  fuzz::Input in(data, size);
  const int schema = 1 + static_cast<int>(in.Take<uint16_t>() % global_VTXSCHEMA);
  std::vector<uint8_t> block = in.Rest();
  CVTXpart_program program;
  program.SchemaNumber = program.FileSchema = schema;
  bool read = false;
  try {
    CMemFile mem(block.empty() ? nullptr : block.data(), static_cast<UINT>(block.size()), 0);
    CArchive ar(&mem, CArchive::load);
    Block(ar, &program);
    read = true;
  } catch (CException* e) {
    e->Delete();
  }
  if (read) {
    try {
      CMemFile out;
      CArchive ar(&out, CArchive::store);
      Block(ar, &program);
      ar.Close();
    } catch (CException* e) {
      e->Delete();
    }
  }
  fuzz::ClearFolder();
  return 0;
}
