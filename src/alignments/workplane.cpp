#include "alignments/workplane.h"

#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "platform/afx/CArchive.h"

#include <new>

namespace {
constexpr int SET_WORKPLANE = 21;
const bool kRegistered = RegisterCommandClass<CVTXworkplane>(SET_WORKPLANE);
}  // namespace

CVTXworkplane::CVTXworkplane(CVTXpart_program* program, CBitVector flags, int workplane)
    : CVTXcommand(program, flags), plane(workplane) {}

void CVTXworkplane::Serialize(CArchive& ar) {
  CVTXcommand::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<int32_t>(plane);
  } else {
    int32_t value = 0;
    ar >> value;
    plane = value;
  }
}

int CVTXworkplane::type() { return SET_WORKPLANE; }

int CVTXworkplane::get_workplane() { return plane; }

namespace {
// The change-workplane dialog of the command model makes its command through this.
const bool kCreatorRegistered = [] {
  CommandServices().CreateWorkplaneCommand = [](CVTXpart_program* program, int workplane) -> CVTXcommand* {
    return new (std::nothrow) CVTXworkplane(program, CBitVector(), workplane);
  };
  return true;
}();
}  // namespace
