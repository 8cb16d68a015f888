#pragma once
// Closes the program's compound file when it goes out of scope, first dropping the
// changes made through it when `revert` is set.
#include "core/program/part_program.h"
#include "platform/ole/Storage.h"

class StorageGuard {
 public:
  StorageGuard(CVTXpart_program* program, bool revert) : m_program(program), m_revert(revert) {}
  ~StorageGuard() {
    if (m_revert && m_program->Storage) m_program->Storage->Revert();
    if (m_program->Storage) {
      m_program->Storage->Release();
      m_program->Storage = nullptr;
    }
  }
  StorageGuard(const StorageGuard&) = delete;
  StorageGuard& operator=(const StorageGuard&) = delete;

 private:
  CVTXpart_program* m_program;  // not owned
  bool m_revert;
};
