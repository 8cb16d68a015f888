#pragma once
// Searches in item lists: texts whose items are separated by the character 1, string
// arrays and string lists.
#include "platform/afx/CString.h"
#include "platform/afx/CStringArray.h"
#include "platform/afx/CStringList.h"

// Items compare without regard to case. The index of the matching item, or -1.
int find_list_item(LPCWSTR list, LPCWSTR text);
// As find_list_item; *index receives the number of items before the match.
bool find_list_item_index(LPCWSTR list, LPCWSTR text, int* index);
// The first element equal to the text (case counts), or -1.
int FindStringInArray(LPCWSTR text, const CStringArray& array);
// The first match from `start` (the head when null) up to and including `end` (the
// rest of the list when null); without matchCase both sides compare in upper case.
// Null when nothing matches.
POSITION FindStringInList(const CStringList& list, LPCWSTR text, bool matchCase, POSITION start, POSITION end);
