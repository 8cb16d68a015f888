// CAD collections: the CAD file beside a program, read as a program open reads it, then
// written back.
#include "fuzz/FuzzSupport.h"
#include "suite/GEOMIXU/GEOMIXU.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const int schema = 1 + in.Take<uint16_t>() % 3091;
  const std::vector<uint8_t> file = in.Rest();
  const CString path = CString::FromUtf8(fuzz::WriteFile("FUZZ.CAD", file.data(), file.size()));
  if (CADCOLL c = CADCollCreateFromArchive(path.GetString(), schema)) {
    CADCollToArchive(c, fuzz::WPathOf("AGAIN.CAD").GetString(), schema);
    CADCollDestroy(c);
  }
  fuzz::ClearFolder();
  return 0;
}
