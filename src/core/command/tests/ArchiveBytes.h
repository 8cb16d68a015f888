#pragma once

// Stores a command into bytes and loads it back, for tests of the program-file form.

#include <vector>

#include "core/command/command.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"

namespace command_tests {

typedef std::vector<unsigned char> Bytes;

// A command, or any other stored object.
template <class T>
Bytes Store(T& c) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    c.Serialize(ar);
    ar.Close();
  }
  Bytes out(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

template <class T>
void Load(T& c, const Bytes& bytes) {
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  c.Serialize(ar);
}

}  // namespace command_tests
