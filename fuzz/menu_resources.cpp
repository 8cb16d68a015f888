// The menus of the resource library: the text form read into menus.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "suite/resources/MenuResource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMenuResourceTable menus;
  std::string error;
  ParseMenuResources(std::string(reinterpret_cast<const char*>(data), size), menus, &error);
  return 0;
}
