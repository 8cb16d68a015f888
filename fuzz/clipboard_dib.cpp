// Clipboard bitmaps (packed device-independent bitmaps) written as bitmap files: the
// input is the clipboard's block.
#include <cstdint>

#include "MENU/ClipboardBitmapFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteDibAsBitmapFile(data, size, fuzz::WPathOf("clipboard.bmp"));
  fuzz::ClearFolder();
  return 0;
}
