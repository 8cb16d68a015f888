// Registry text files: what the reader accepts the writer writes back, and that text
// reads back equal (a written file that did not would cost the user every setting of
// its root at the next start).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/registry/RegistryText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CRegistryKeyNode first;
  std::string error;
  if (!RegistryTextRead(text, first, error)) return 0;
  const std::string written = RegistryTextWrite(first);
  CRegistryKeyNode second;
  if (!RegistryTextRead(written, second, error)) {
    std::fprintf(stderr, "a written registry text does not read back: %s\n", error.c_str());
    std::abort();
  }
  if (RegistryTextWrite(second) != written) {
    std::fprintf(stderr, "a written registry text reads back different\n");
    std::abort();
  }
  return 0;
}
