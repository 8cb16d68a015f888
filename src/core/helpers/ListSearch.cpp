#include "core/helpers/ListSearch.h"

namespace {

constexpr wchar_t kItemSeparator = 1;

CString Upper(LPCWSTR text) {
  CString s(text ? text : L"");
  s.MakeUpper();
  return s;
}

}  // namespace

bool find_list_item_index(LPCWSTR list, LPCWSTR text, int* index) {
  int position = 0;
  bool found = false;
  if (list && text) {
    const CString items = Upper(list);
    const CString wanted = Upper(text);
    int begin = 0;
    for (;;) {
      const int separator = items.Find(kItemSeparator, begin);
      const int end = separator < 0 ? items.GetLength() : separator;
      if (items.Mid(begin, end - begin) == wanted) {
        found = true;
        break;
      }
      if (separator < 0) break;
      begin = separator + 1;
      ++position;
    }
  }
  if (index) *index = position;
  return found;
}

int find_list_item(LPCWSTR list, LPCWSTR text) {
  int index = 0;
  return find_list_item_index(list, text, &index) ? index : -1;
}

int FindStringInArray(LPCWSTR text, const CStringArray& array) {
  const CString wanted(text ? text : L"");
  for (INT_PTR i = 0; i < array.GetSize(); ++i)
    if (array.GetAt(i) == wanted) return static_cast<int>(i);
  return -1;
}

POSITION FindStringInList(const CStringList& list, LPCWSTR text, bool matchCase, POSITION start, POSITION end) {
  const CString wanted = matchCase ? CString(text ? text : L"") : Upper(text);
  POSITION position = start ? start : list.GetHeadPosition();
  while (position) {
    const POSITION here = position;
    const CString& item = list.GetNext(position);
    if ((matchCase ? item : Upper(item)) == wanted) return here;
    if (here == end) break;
  }
  return nullptr;
}
