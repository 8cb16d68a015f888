#pragma once
// Marks an automatic save for its duration: the program writes the current file
// version without asking while it is held.
#include "core/program/part_program.h"

class CAutoSaveGuard {
 public:
  explicit CAutoSaveGuard(CVTXpart_program* program) : m_program(program), m_previous(program->AutoSaveInProgress) {
    program->AutoSaveInProgress = 1;
  }
  ~CAutoSaveGuard() { m_program->AutoSaveInProgress = m_previous; }
  CAutoSaveGuard(const CAutoSaveGuard&) = delete;
  CAutoSaveGuard& operator=(const CAutoSaveGuard&) = delete;

 private:
  CVTXpart_program* m_program;
  int m_previous;
};
