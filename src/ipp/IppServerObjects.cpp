#include "ipp/IppServerObjects.h"

#include "SOURCE/app/ApplicationServices.h"

#include <new>

namespace {

template <class T>
T* CreateOrNull() {
  try {
    return new T;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

template <class T>
void DeleteAndClear(T*& object) {
  delete object;
  object = nullptr;
}

}  // namespace

ToolChanger* global_IppToolChanger = CreateOrNull<ToolChanger>();
Server* global_IppServer = CreateOrNull<Server>();
DME* global_IppDME = CreateOrNull<DME>();
CartCMM* global_IppCartCMM = CreateOrNull<CartCMM>();
KPart* global_IppPart = CreateOrNull<KPart>();

void IPlusPlusDeleteObjects() {
  DeleteAndClear(global_IppPart);
  DeleteAndClear(global_IppCartCMM);
  DeleteAndClear(global_IppDME);
  DeleteAndClear(global_IppServer);
  DeleteAndClear(global_IppToolChanger);
}

// The application releases the object model at exit through its table.
static const bool registered = [] {
  ApplicationServices().ReleaseIppObjects = &IPlusPlusDeleteObjects;
  return true;
}();
