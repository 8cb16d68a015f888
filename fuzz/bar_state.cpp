// The main frame's bar-state record ("gbarstate.dat" and the named layouts).
#include "SOURCE/MAINFRM/BarState.h"
#include "fuzz/FuzzSupport.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CMemFile.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<BYTE> bytes(data, data + size);
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  CBarStateRecord record;
  try {
    record.Read(ar);
  } catch (CException* e) {
    e->Delete();
  }
  return 0;
}
