#include "core/settings/shell/SplashView.h"

#include "core/settings/ShellWindows.h"
#include "platform/ui/PicturePopup.h"
#include "suite/resources/ResourceLibrary.h"

void RegisterSplashView() {
  CSplashWnd::CreateView = [](void*) {
    return ShowPicturePopup(CString((ResourceFolder() + "/bitmap1350.png").c_str()));
  };
  CSplashWnd::DestroyView = [] { ClosePicturePopup(); };
}
