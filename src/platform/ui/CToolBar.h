#pragma once
// A toolbar of command buttons addressed by position, each with its command id, tooltip
// and item data; separators have command 0. Pressing a button sends its command to the
// handler the owner sets. Customisation deletes a button only when OnQueryDelete allows
// it, then reports the change with OnToolbarChange; inserting is asked with OnQueryInsert.
#include <functional>

#include <QPointer>
#include <QToolBar>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class QIcon;
class QAction;

class CToolBar {
 public:
  CToolBar();
  virtual ~CToolBar();
  CToolBar(const CToolBar&) = delete;
  CToolBar& operator=(const CToolBar&) = delete;

  // Inserts before `position` (at the end when it is beyond the last); the new position.
  int InsertButton(int position, UINT command, const CString& tooltip, DWORD_PTR data = 0);
  int InsertSeparator(int position);
  BOOL DeleteButton(int position);
  int GetButtonCount() const;
  // 0 for a separator or a position out of range.
  UINT GetItemID(int position) const;
  DWORD_PTR GetItemData(int position) const;
  CString GetButtonTooltip(int position) const;
  void SetButtonTooltip(int position, const CString& tooltip);
  // Index of the button's image in the bar's image list; -1 when it has none (or for a
  // position out of range).
  int GetButtonImage(int position) const;
  void SetButtonImage(int position, int image);
  // The picture the button shows.
  void SetButtonIcon(int position, const QIcon& icon);
  // Shows or hides the button (it keeps its position).
  void HideButton(UINT command, BOOL hide);
  BOOL IsButtonHidden(UINT command) const;
  // -1 when no button sends the command.
  int CommandToIndex(UINT command) const;
  void EnableButton(UINT command, BOOL enable);

  // The operator removes the button at `position` while customising the bar.
  BOOL CustomizeDelete(int position);
  virtual BOOL OnQueryDelete(int position) { return TRUE; }
  virtual BOOL OnQueryInsert(int position) { return FALSE; }
  virtual void OnToolbarChange() {}

  void SetCommandHandler(std::function<void(UINT)> handler) { m_handler = std::move(handler); }
  QToolBar* Window() const { return m_bar; }
  void SetWindowText(const CString& title);
  void ShowBar(BOOL show);
  BOOL IsBarVisible() const;

 private:
  QAction* Action(int position) const;

  QPointer<QToolBar> m_bar;  // owned; a frame that shows it deletes it with itself
  std::function<void(UINT)> m_handler;
};
