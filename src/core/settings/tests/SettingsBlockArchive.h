#pragma once
// Writes a part program's settings block into memory and reads one back, for tests.
#include <cstdlib>
#include <vector>

#include "core/settings/ProgramSettingsBlock.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CMemFile.h"

inline std::vector<BYTE> WriteSettingsBlock(CVTXpart_program& program) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    SerializeProgramSettings(ar, &program);
    ar.Close();
  }
  const ULONGLONG n = file.GetLength();
  BYTE* data = file.Detach();
  std::vector<BYTE> bytes(data, data + n);
  std::free(data);
  return bytes;
}

// Reads a block; returns the archive exception's cause (endOfFile at the normal end).
inline int ReadSettingsBlock(CVTXpart_program& program, std::vector<BYTE> bytes) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  try {
    SerializeProgramSettings(ar, &program);
  } catch (CArchiveException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return CArchiveException::none;
}
