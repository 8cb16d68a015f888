#include "dimensions/ReportTableDef.h"

int CReportTableDef::AddItem(std::vector<CString>& list, const CString& item) {
  CString text = item;
  text.TrimLeft(L' ');
  if (text.IsEmpty()) return 0;
  for (const CString& present : list)
    if (present.CompareNoCase(text) == 0) return 0;
  list.push_back(text);
  return 1;
}

void CReportTableDef::SetColumnItems(const CString& toggle) {
  m_columns.clear();
  int start = 0;
  while (start <= toggle.GetLength()) {
    int end = toggle.Find(L'\x01', start);
    if (end < 0) end = toggle.GetLength();
    CString piece = toggle.Mid(start, end - start);
    piece.TrimLeft(L' ');
    if (!piece.IsEmpty()) m_columns.push_back(piece);
    start = end + 1;
  }
}
