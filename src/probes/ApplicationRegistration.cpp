// The tools of the tool list are deleted when the application ends.
#include "SOURCE/app/ApplicationServices.h"
#include "probes/ToolData.h"

namespace {
const bool registered = [] {
  ApplicationServices().DeleteTools = &DeleteAllTools;
  return true;
}();
}  // namespace
