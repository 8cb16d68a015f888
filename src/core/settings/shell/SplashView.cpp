#include "core/settings/ShellServices.h"
#include "core/settings/shell/SplashView.h"

#include "core/settings/ShellWindows.h"
#include "platform/ui/PicturePopup.h"
#include "suite/resources/ResourceLibrary.h"

void RegisterSplashView() {
  ShellServices().splash.CreateView = [](void*) {
    return ShowPicturePopup(CString((ResourceFolder() + "/bitmap1350.png").c_str()));
  };
  ShellServices().splash.DestroyView = [] { ClosePicturePopup(); };
}

namespace {
const bool kRegistered = (RegisterSplashView(), true);
}  // namespace
