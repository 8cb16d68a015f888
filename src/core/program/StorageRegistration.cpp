// Gives the part program the platform's compound files. Kept out of the core object
// library so that core builds and tests without the compound-file library.
#include "core/program/ProgramServices.h"
#include "platform/ole/Storage.h"

namespace {
const bool registered = [] {
  ProgramServices().StgCreateDocfile = [](const wchar_t* name, DWORD mode, DWORD reserved, IStorage** out) {
    return ::StgCreateDocfile(name, mode, reserved, out);
  };
  ProgramServices().StgOpenStorage = [](const wchar_t* name, IStorage* priority, DWORD mode, wchar_t** exclude,
                                        DWORD reserved, IStorage** out) {
    return ::StgOpenStorage(name, priority, mode, exclude, reserved, out);
  };
  ProgramServices().TaskMemFree = [](void* p) { ::CoTaskMemFree(p); };
  return true;
}();
}  // namespace
