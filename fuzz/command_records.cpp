// Command records of every registered type through the archive, as a program file
// holds them: the input picks a type and a schema, the rest is the record. A record
// that reads is stored again.
#include <vector>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/program/part_program.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ProgramGlobals.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CMemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::UseFuzzFolders();
  fuzz::Input in(data, size);
  const auto& types = fuzz::RegisteredCommandTypes();
  if (types.empty()) return 0;
  const int type = types[in.Take<uint16_t>() % types.size()];
  const int schema = 1 + static_cast<int>(in.Take<uint16_t>() % global_VTXSCHEMA);
  std::vector<uint8_t> record = in.Rest();
  {
    CVTXpart_program program;
    program.SchemaNumber = program.FileSchema = schema;
    program.LoadingProgram = 1;
    CVTXcommand* c = CreateCommandByType(&program, type, nullptr);
    if (!c) return 0;
    bool read = false;
    try {
      CMemFile mem(record.empty() ? nullptr : record.data(), static_cast<UINT>(record.size()), 0);
      CArchive ar(&mem, CArchive::load);
      c->Serialize(ar);
      read = true;
    } catch (CException* e) {
      e->Delete();
    }
    program.LoadingProgram = 0;
    if (read) {
      try {
        CMemFile out;
        CArchive ar(&out, CArchive::store);
        c->Serialize(ar);
        ar.Close();
      } catch (CException* e) {
        e->Delete();
      }
    }
    delete c;
    program.DeleteAllCommands();
  }
  fuzz::ClearFolder();
  return 0;
}
