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

  // The fixed buttons minimise and maximise the edit window's frame.
  static constexpr UINT kFixedCommands[2] = {23053, 23054};
  // First image of the bar's own images; the alternate form of a fixed button shows it.
  static constexpr int kImageBase = 3;

  // Button 0 or 1: the alternate form shows the image base and string 5240 as tooltip,
  // the normal form the button's own image and string 23053 or 23054 (each the part
  // after the first line break when it has one). The state becomes 0 (alternate) or 1
  // (normal) unless the active program's edit window is docked.
  void SetFixedButtonState(int button, bool alternate);
  // 1 when the fixed button shows its normal form.
  int FixedButtonState(int button) const { return button == 0 || button == 1 ? m_fixedState[button] : 0; }
  // Whether the active part program's edit window is docked; set by the edit window.

  void InsertButton(int position, int slot, const CString& tooltip) override;
  void Relayout() override;
  BOOL OnQueryDelete(int position) override;
  void OnToolbarChange() override;

 private:
  CLayoutToolbar& m_state;
  int m_fixedState[2] = {0, 0};
};
