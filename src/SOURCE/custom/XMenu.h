#pragma once
// Owner-drawn menus and their items.
#include <vector>

#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"

class CArchive;

// One menu item: its command, texts and icon.
class CXMenuItem {
 public:
  virtual ~CXMenuItem() = default;
  // 0 a plain item; the custom kinds answer 1, 2 or 3.
  virtual int Kind() const { return 0; }
  // Reads or writes the item's record.
  virtual void Serialize(CArchive& ar);

  int m_nCommandId = 0;
  int m_nValue1 = 0;
  int m_nValue2 = 0;
  CString m_strText1, m_strText2, m_strText3;
  int m_nValue3 = 0;
  int m_nIconIndex = -1;      // -1 none
  int m_nIconResource = 0;    // a bitmap or toolbar resource; 0 none
  CString m_strIconFile;      // relative to the program folder
  CString m_strText5;
};

// An owner-drawn menu: its items in order (owned).
class CXMenu {
 public:
  CXMenu() = default;
  ~CXMenu();
  CXMenu(const CXMenu&) = delete;
  CXMenu& operator=(const CXMenu&) = delete;

  std::vector<CXMenuItem*> m_items;
};
