#pragma once
// Text helpers for ids, names and edited texts: normalising and comparing ids,
// finding texts, wildcard matching of list entries, shortening a control's text,
// splitting statements, quoting paths and evaluating texts that may be expressions.
#include "platform/afx/CArray.h"
#include "platform/afx/CString.h"
#include "platform/afx/CStringArray.h"
#include "platform/afx/CStringList.h"

class CVTXcommand;
class CVTXpart_program;
class CWnd;

// Leading blanks removed, trailing ones too when trimRight is set, upper-cased.
void check_id(wchar_t* id, int trimRight);
void check_id(CString& id, int trimRight);
// Equal ignoring case and every blank (the first 255 characters of each).
int compare(LPCWSTR a, LPCWSTR b);
// Position of the first occurrence ignoring case; -1 when absent.
int instr(LPCWSTR text, LPCWSTR sought);
int instr_sbcs(const char* text, const char* sought);
// "*" and "?" patterns of list entries; case-sensitive.
int parseWildcard(const CString& pattern, const CString& text);
// Plain text: the index of the entry that begins with it (a whole entry or one that
// continues with a blank first), -1 when none. A pattern: appends the index of every
// matching entry and returns 1.
int FindStringUsingWildcard(const CStringArray& entries, const CString& text, CArray<int, int>& indexes);
// Sets a control's text, shortened with "..." to fit its width.
void TextOutEllipsis(CWnd* window, int id, LPCWSTR text);
void ParseStatementItems(CStringList& items, const CString& text, int firstSlash);
void QuotePathForCommandLine(CString& path, int upper);
CString CheckStringForExpression(CVTXpart_program* program, LPCWSTR text, LPCWSTR fallback,
                                 CVTXcommand* command);
