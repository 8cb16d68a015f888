#pragma once
// While it lives, commands serialise under the schema the program file was read from
// when that is newer than 525; leaving restores the schema in force before.
#include "core/program/part_program.h"

class SchemaGuard {
 public:
  explicit SchemaGuard(CVTXpart_program* program) : m_program(program), m_saved(program->SchemaNumber) {
    if (program->FileSchema > 525) program->SchemaNumber = program->FileSchema;
  }
  ~SchemaGuard() { m_program->SchemaNumber = m_saved; }
  SchemaGuard(const SchemaGuard&) = delete;
  SchemaGuard& operator=(const SchemaGuard&) = delete;

 private:
  CVTXpart_program* m_program;  // not owned
  int m_saved;
};
