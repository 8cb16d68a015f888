#include "core/helpers/search_UID.h"

#include "core/program/part_program.h"

CVTXcommand* search_UID(CVTXpart_program* program, ULONGLONG uid) {
  if (!program || uid == 0) return nullptr;
  return program->UIDIndex.Find(uid);
}

int GetPRGSchema(CVTXpart_program* program) { return program ? program->SchemaNumber : 0; }
