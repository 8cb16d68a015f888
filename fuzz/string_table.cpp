// String tables of the resource libraries: the text form read into a table, and every
// text of it formatted as the program formats message texts.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "suite/resources/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CStringTable table;
  table.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
  for (UINT id = 0; id < 64; ++id) table.Find(id);
  const std::string path = fuzz::WriteFile("strings.txt", data, size);
  CStringTable fromFile;
  fromFile.Load(path);
  return 0;
}
