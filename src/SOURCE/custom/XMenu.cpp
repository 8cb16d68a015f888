#include "SOURCE/custom/XMenu.h"

#include "platform/afx/CArchive.h"

void CXMenuItem::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nCommandId << m_nValue1 << m_nValue2 << m_strText1 << m_strText2 << m_strText3 << m_nValue3
       << m_nIconIndex << m_nIconResource << m_strIconFile << m_strText5;
  } else {
    ar >> m_nCommandId >> m_nValue1 >> m_nValue2 >> m_strText1 >> m_strText2 >> m_strText3 >> m_nValue3 >>
        m_nIconIndex >> m_nIconResource >> m_strIconFile >> m_strText5;
  }
}

CXMenu::~CXMenu() {
  for (CXMenuItem* item : m_items) delete item;
}
