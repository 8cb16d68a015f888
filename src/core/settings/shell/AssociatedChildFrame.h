#pragma once
// A child frame of a part program: it adds itself to the program's associated window
// list when made and removes itself when destroyed, so that switching programs hides
// and shows it. InstallChildFrameHost lets the list ask the main frame for its active
// child.
#include "core/settings/AssociatedWindowList.h"
#include "platform/ui/CMDIChildWnd.h"

class CMDIFrameWnd;

class CAssociatedChildFrame : public CMDIChildWnd, public CChildFrameWindow {
 public:
  // The list is not owned; it must outlive the frame (the program owns both).
  CAssociatedChildFrame(CMDIFrameWnd* frame, CAssociatedWindowList* list, const CString& title, int visible = 1);
  ~CAssociatedChildFrame() override;

  bool IsVisible() override { return IsWindowVisible() != FALSE; }
  void Show(bool visible) override { ShowWindow(visible ? TRUE : FALSE); }
  void Activate() override { MDIActivate(); }
  void Maximize() override { MDIMaximize(); }
  void Restore() override { MDIRestore(); }

 private:
  CAssociatedWindowList* m_list;  // not owned
};

// Makes `frame` the main frame whose active child the window lists ask for (null
// uninstalls it).
void InstallChildFrameHost(CMDIFrameWnd* frame);
