// The preview picture records of a program file, chosen and expanded as the open dialog
// asks for them, and turned into a bitmap.
#include "core/files/ProgramPreviewReader.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ProgramGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const int wanted = in.Take<uint8_t>() % 6;
  const std::vector<uint8_t> records = in.Rest();
  std::vector<BYTE> picture;
  if (CProgramPreviewReader::ReadRecords(records.data(), records.size(), wanted, 96, 96, picture) && !picture.empty())
    if (HBITMAP bitmap = PreviewToBitmap(96, 96, static_cast<DWORD>(picture.size()), picture.data())) DeleteObject(bitmap);
  return 0;
}
