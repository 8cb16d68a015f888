#pragma once
// A toolbar of the main frame: a docking bar of command buttons with its bar id, its
// title and, for the toolbars the operator made, its name. Buttons show a picture of a
// standard icon theme where the command has a standard meaning, else a drawn glyph.
#include "platform/afx/CString.h"
#include "platform/ui/CToolBar.h"

class CXToolBar : public CToolBar {
 public:
  CXToolBar(UINT barId, const CString& title, const CString& name = CString());

  UINT BarId() const { return m_barId; }
  const CString& Title() const { return m_title; }
  const CString& Name() const { return m_name; }

  // Appends a button for the command: its tooltip is the second line of the command's
  // string ("prompt\ntip"), its picture the command's icon. 0 appends a separator.
  void AddCommand(UINT command);
  // Appends the commands of a list ending in (UINT)-1.
  void AddCommands(const UINT* commands);

 private:
  UINT m_barId;
  CString m_title;
  CString m_name;
};

// The prompt (first line) and the tip (second line) of a command's string; the tip
// falls back to the prompt. Empty when the command has no string.
CString CommandPrompt(UINT command);
CString CommandTip(UINT command);
