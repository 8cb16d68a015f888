#include "core/settings/shell/AssociatedChildFrame.h"

#include "platform/ui/CMDIFrameWnd.h"

namespace {

CMDIFrameWnd* g_mainFrame = nullptr;  // not owned

CChildFrameWindow* ActiveChild(bool* maximized) {
  if (!g_mainFrame) {
    if (maximized) *maximized = false;
    return nullptr;
  }
  return dynamic_cast<CAssociatedChildFrame*>(g_mainFrame->MDIGetActive(maximized));
}

}  // namespace

CAssociatedChildFrame::CAssociatedChildFrame(CMDIFrameWnd* frame, CAssociatedWindowList* list, const CString& title,
                                             int visible)
    : CMDIChildWnd(frame, title), m_list(list) {
  if (m_list) m_list->Add(this, visible);
}

CAssociatedChildFrame::~CAssociatedChildFrame() {
  if (m_list) m_list->Remove(this);
}

void InstallChildFrameHost(CMDIFrameWnd* frame) {
  g_mainFrame = frame;
  ChildFrameHost().ActiveChild = frame ? &ActiveChild : nullptr;
}
