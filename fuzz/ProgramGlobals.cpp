#include "fuzz/ProgramGlobals.h"

#include "core/Globals.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/helpers/ProgramPaths.h"
#include "core/vocabulary/AppGlobals.h"
#include "fuzz/FuzzSupport.h"

namespace fuzz {

void UseFuzzFolders() {
  global_search_order = 0x10;  // the user's probe folder only
  global_loadprobe_user_search_directory = CString::FromUtf8(Folder());
  global_inst_path = CString::FromUtf8(Folder());
}

const std::vector<int>& RegisteredCommandTypes() {
  static const std::vector<int> types = [] {
    std::vector<int> t;
    for (int type = 0; type < 65536; ++type) {
      uint32_t size = 0;
      CreateCommandByType(nullptr, type, &size);
      if (size) t.push_back(type);
    }
    return t;
  }();
  return types;
}

}  // namespace fuzz
