#pragma once
// A menu of command items, separators and submenus, on QMenu. Items are addressed by
// command id (searching submenus too) or by position.
#include <memory>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class QMenu;

class CMenu {
 public:
  CMenu();
  ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  void AppendMenu(UINT command, const CString& text);
  void AppendSeparator();
  // The submenu is owned by this menu.
  CMenu* AppendPopup(const CString& text);
  int GetMenuItemCount() const;
  // 0 for a separator or a popup, -1 beyond the end.
  int GetMenuItemID(int position) const;
  // Takes the command's items out of this menu and its submenus; FALSE when none.
  BOOL RemoveCommand(UINT command);
  // Greys the command's items out (or enables them).
  BOOL EnableCommand(UINT command, BOOL enable);
  // FALSE when the command is in no item.
  BOOL HasCommand(UINT command) const;
  BOOL IsCommandEnabled(UINT command) const;
  // The popup at `position`, null for an item, a separator or beyond the end.
  CMenu* GetSubMenu(int position) const;
  // The text of the item at `position` (a popup's title), empty beyond the end.
  CString GetMenuString(int position) const;
  // The text of the item at `position`; FALSE beyond the end.
  BOOL SetItemText(int position, const CString& text);
  // The first item of the command, searching submenus; FALSE when none.
  BOOL SetCommandText(UINT command, const CString& text);
  CString GetCommandText(UINT command) const;
  BOOL CheckCommand(UINT command, BOOL check);
  BOOL IsCommandChecked(UINT command) const;
  // Empties the menu.
  void RemoveAllItems();
  // Replaces the items with a deep copy of `other`'s (submenus included, enabled state kept).
  void CopyItemsFrom(const CMenu& other);
  // Drops leading, trailing and doubled separators, in submenus too.
  void RemoveDoubledSeparators();

  QMenu* Window() const { return m_menu; }

 private:
  const CMenu* PopupOf(const QMenu* menu) const;

  QMenu* m_menu;                                // owned
  std::vector<std::unique_ptr<CMenu>> m_popups;  // owned; their QMenus are not children of m_menu
};
