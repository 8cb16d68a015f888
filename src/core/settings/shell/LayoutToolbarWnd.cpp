#include "core/settings/shell/LayoutToolbarWnd.h"

#include "core/settings/ShellServices.h"
#include <QToolBar>

namespace {

CString TooltipOf(UINT stringId) {
  CString text;
  text.LoadString(stringId);
  const int lineBreak = text.Find(L'\n');
  return lineBreak >= 0 ? text.Mid(lineBreak + 1) : text;
}


}  // namespace


CLayoutToolbarWnd::CLayoutToolbarWnd(CLayoutToolbar& state) : m_state(state) {
  for (int button = 0; button < 2; ++button) CToolBar::InsertButton(button, kFixedCommands[button], CString());
  CToolBar::InsertButton(2, kSaveLayoutCommand, TooltipOf(kSaveLayoutCommand));
  InsertSeparator(3);
  SetFixedButtonState(0, false);
  SetFixedButtonState(1, false);
  m_state.SetView(this);
  m_state.LoadList();
}

CLayoutToolbarWnd::~CLayoutToolbarWnd() { m_state.SetView(nullptr); }

void CLayoutToolbarWnd::SetFixedButtonState(int button, bool alternate) {
  if (button < 0 || button > 1) return;
  SetButtonImage(button, alternate ? kImageBase : button);
  SetButtonTooltip(button, TooltipOf(alternate ? 5240 : kFixedCommands[button]));
  if (!ShellServices().layoutToolbar.EditWindowDocked || !ShellServices().layoutToolbar.EditWindowDocked()) m_fixedState[button] = alternate ? 0 : 1;
}

void CLayoutToolbarWnd::InsertButton(int position, int slot, const CString& tooltip) {
  CToolBar::InsertButton(position, kFirstLayoutCommand + static_cast<UINT>(slot), tooltip,
                         static_cast<DWORD_PTR>(slot + 1));
}

void CLayoutToolbarWnd::Relayout() {
  Window()->adjustSize();
  Window()->update();
}

BOOL CLayoutToolbarWnd::OnQueryDelete(int position) {
  return m_state.QueryDelete(position, static_cast<int>(GetItemData(position))) ? TRUE : FALSE;
}

void CLayoutToolbarWnd::OnToolbarChange() { m_state.OnToolbarChange(); }

