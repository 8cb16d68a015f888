#include "core/helpers/TextTools.h"

#include <cctype>
#include <cstring>
#include <cwctype>

#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"

void check_id(CString& id, int trimRight) {
  id.TrimLeft(L' ');
  if (trimRight) id.TrimRight(L' ');
  id.MakeUpper();
}

void check_id(wchar_t* id, int trimRight) {
  if (!id) return;
  CString text(id);
  check_id(text, trimRight);
  // The text only shrinks, so it fits the caller's buffer.
  std::wmemcpy(id, text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
}

int compare(LPCWSTR a, LPCWSTR b) {
  if (!a || !b) return 0;
  auto squeeze = [](LPCWSTR s) {
    CString out;
    for (int i = 0; s[i] && i < 255; ++i)
      if (s[i] != L' ') out += s[i];
    return out;
  };
  CString x = squeeze(a), y = squeeze(b);
  return x.GetLength() == y.GetLength() && x.CompareNoCase(y) == 0 ? 1 : 0;
}

int instr(LPCWSTR text, LPCWSTR sought) {
  if (!text || !sought) return -1;
  int n = static_cast<int>(std::wcslen(text));
  int m = static_cast<int>(std::wcslen(sought));
  for (int i = 0; i + m <= n; ++i) {
    int k = 0;
    while (k < m && std::towupper(text[i + k]) == std::towupper(sought[k])) ++k;
    if (k == m) return i;
  }
  return -1;
}

int instr_sbcs(const char* text, const char* sought) {
  if (!text || !sought) return -1;
  int n = static_cast<int>(std::strlen(text));
  int m = static_cast<int>(std::strlen(sought));
  for (int i = 0; i + m <= n; ++i) {
    int k = 0;
    while (k < m && std::toupper(static_cast<unsigned char>(text[i + k])) ==
                        std::toupper(static_cast<unsigned char>(sought[k])))
      ++k;
    if (k == m) return i;
  }
  return -1;
}

int parseWildcard(const CString& P, const CString& T) {
  const int m = P.GetLength();
  const int n = T.GetLength();
  auto wild = [](wchar_t c) { return c == L'*' || c == L'?'; };
  int lit = 0;
  for (int i = 0; i < m; ++i)
    if (!wild(P[i])) ++lit;
  int p = 0, t = 0;
  // Prefix up to the first wildcard.
  while (p < m && !wild(P[p])) {
    if (t >= n) return lit == 0 ? 1 : 0;
    if (P[p] != T[t]) return 0;
    ++p;
    ++t;
    --lit;
  }
  if (p >= m) return t >= n ? 1 : 0;
  if (!wild(P[m - 1]) && (n == 0 || P[m - 1] != T[n - 1])) return 0;
  while (p < m) {
    wchar_t c = P[p];
    if (c == L'*') {
      while (p < m && P[p] == L'*') ++p;
      if (p >= m) return 1;
      while (p < m && P[p] == L'?') ++p;
      if (p >= m) return 1;
      for (;;) {
        if (t >= n) return 0;
        if (T[t] == P[p]) break;
        ++t;
      }
      ++p;
      ++t;
      --lit;
      if (t >= n) return lit == 0 ? 1 : 0;
    } else if (c == L'?') {
      if (p == m - 1) return 1;
      if (t + 1 >= n) return 0;
      if (wild(P[p + 1])) {
        ++p;
        ++t;
        continue;
      }
      if (P[p + 1] != T[t + 1]) return 0;
      --lit;
      if (p + 2 >= m) return 1;
      p += 2;
      t += 2;
      if (t >= n) return lit == 0 ? 1 : 0;
    } else {
      for (;;) {
        if (t >= n) return 0;
        if (T[t] == c) break;
        ++t;
      }
      --lit;
      ++p;
      if (p >= m) return 1;
      if (t + 1 >= n) return lit == 0 ? 1 : 0;
      ++t;
    }
  }
  return 1;
}

int FindStringUsingWildcard(const CStringArray& entries, const CString& text, CArray<int, int>& indexes) {
  const int count = static_cast<int>(entries.GetSize());
  if (text.FindOneOf(L"*?") < 0) {
    const int len = text.GetLength();
    for (int i = 0; i < count; ++i) {
      const CString& e = entries.GetAt(i);
      if (e.GetLength() < len || e.Left(len).CompareNoCase(text) != 0) continue;
      if (e.GetLength() == len || e[len] == L' ') return i;
    }
    // The prefix search comes back to its first hit when no entry fits exactly.
    for (int i = 0; i < count; ++i)
      if (entries.GetAt(i).Left(len).CompareNoCase(text) == 0) return i;
    return -1;
  }
  for (int i = 0; i < count; ++i)
    if (parseWildcard(text, entries.GetAt(i))) indexes.Add(i);
  return 1;
}

void TextOutEllipsis(CWnd* window, int id, LPCWSTR text) {
  CString full(text ? text : L"");
  if (!HelperServices().SetControlText) return;
  if (!(HelperServices().ControlExists && HelperServices().ControlExists(window, id)) ||
      !HelperServices().ControlWidth || !HelperServices().TextExtent) {
    HelperServices().SetControlText(window, id, full);
    return;
  }
  const int w = HelperServices().ControlWidth(window, id);
  if (HelperServices().TextExtent(window, id, full) <= w) {
    HelperServices().SetControlText(window, id, full);
    return;
  }
  for (int k = full.GetLength(); k > 0; --k) {
    CString candidate = full.Left(k) + L"...";
    int extent = HelperServices().TextExtent(window, id, candidate);
    if (extent < 0) return;
    if (extent <= w) {
      HelperServices().SetControlText(window, id, candidate);
      return;
    }
  }
}

void ParseStatementItems(CStringList& items, const CString& text, int firstSlash) {
  CString current;
  bool quoted = false;
  bool slashAllowed = firstSlash != 0;
  auto flush = [&] {
    CString item = current;
    item.Trim();
    items.AddTail(item);
    current.Empty();
  };
  const int n = text.GetLength();
  for (int i = 0; i < n; ++i) {
    wchar_t c = text[i];
    if (c == L'\n' || c == L'\r') {
      CString probe = current;
      probe.Trim(L" \t\r\n");
      if (probe.IsEmpty()) {
        current.Empty();
      } else {
        flush();
      }
      slashAllowed = firstSlash != 0;
      continue;
    }
    if (c == L'$' && i + 1 < n && (text[i + 1] == L'\n' || text[i + 1] == L'\r')) continue;
    if (c == L'"') quoted = !quoted;
    if (!quoted && (c == L',' || c == L'=')) {
      flush();
      continue;
    }
    if (!quoted && c == L'/' && slashAllowed) {
      flush();
      slashAllowed = false;
      continue;
    }
    current += c;
  }
  current.Trim();
  if (!current.IsEmpty()) items.AddTail(current);
}

void QuotePathForCommandLine(CString& path, int upper) {
  if (upper) path.MakeUpper();
  path.Replace(L'/', L'\\');
  if (path.FindOneOf(L"+,.;=[ ]") < 0) return;
  if (path.Left(1) != L"\"") path.Insert(0, L'"');
  if (path.Right(1) != L"\"" || path.GetLength() == 1) path += L"\"";
}

CString CheckStringForExpression(CVTXpart_program* program, LPCWSTR text, LPCWSTR fallback,
                                 CVTXcommand* command) {
  CString result(fallback ? fallback : L"");
  if (!program || !text) return result;
  int* quiet = HelperServices().QuietEvaluationFlag ? HelperServices().QuietEvaluationFlag(program) : nullptr;
  int saved = quiet ? *quiet : 0;
  if (quiet) *quiet = 1;
  if (!command) command = program->GetCurrentCommand();
  CString value;
  if (command && HelperServices().EvaluateTextExpression &&
      HelperServices().EvaluateTextExpression(program, text, command, &value) && value.CompareNoCase(text) != 0)
    result = value;
  if (quiet) *quiet = saved;
  return result;
}
