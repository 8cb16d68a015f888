#include "fuzz/ProgramGlobals.h"

#include "core/Globals.h"
#include "core/helpers/ProgramPaths.h"
#include "core/vocabulary/AppGlobals.h"
#include "fuzz/FuzzSupport.h"

namespace fuzz {

void UseFuzzFolders() {
  global_search_order = 0x10;  // the user's probe folder only
  global_loadprobe_user_search_directory = CString::FromUtf8(Folder());
  global_inst_path = CString::FromUtf8(Folder());
}

}  // namespace fuzz
