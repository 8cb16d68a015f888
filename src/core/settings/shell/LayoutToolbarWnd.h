#pragma once
// The layout toolbar's window: the two fixed view buttons, the save-layout button and a
// separator, then one button per saved layout (command 5958 + slot, item data the
// layout number). Deleting a layout button while customising deletes the layout.
#include "core/settings/LayoutToolbar.h"
#include "platform/ui/CToolBar.h"

class CLayoutToolbarWnd : public CToolBar, public CLayoutToolbarView {
 public:
  static constexpr UINT kFirstLayoutCommand = 5958;
  static constexpr UINT kSaveLayoutCommand = 23060;

  // The state is not owned; the window registers itself as its view and loads the list.
  explicit CLayoutToolbarWnd(CLayoutToolbar& state);
  ~CLayoutToolbarWnd() override;

  // Button 0 or 1: the alternate form's tooltip is string 5240, the normal form's
  // string 23053 or 23054, each the part after the first line break when it has one.
  void SetFixedButtonState(int button, bool alternate);

  void InsertButton(int position, int slot, const CString& tooltip) override;
  void Relayout() override;
  BOOL OnQueryDelete(int position) override;
  void OnToolbarChange() override;

 private:
  CLayoutToolbar& m_state;
};
