// Finding and replacing text in the edit window. Patterns are written in the classic
// regular-expression syntax (^ $ . [ ] * + ? | ( ), "\" quotes the next character, at
// most nine groups) and translated onto QRegularExpression.
#include <algorithm>

#include "EDITORS/EditWin.h"
#include "EDITORS/SearchPattern.h"
#include "core/helpers/MessageBox.h"
#include "core/program/part_program.h"

bool TranslateSearchPattern(const QString& pattern, QString* out, QString* error) {
  out->clear();
  int groups = 0, depth = 0;
  bool atomEnded = false;   // a repeat may follow
  bool repeated = false;    // the last atom already carries a repeat
  for (int i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    switch (c.unicode()) {
      case '\\':
        if (i + 1 >= pattern.size()) {
          *error = QStringLiteral("trailing \\");
          return false;
        }
        *out += QRegularExpression::escape(QString(pattern[++i]));
        atomEnded = true;
        repeated = false;
        break;
      case '(':
        if (++groups > 9) {
          *error = QStringLiteral("too many ()");
          return false;
        }
        ++depth;
        *out += c;
        atomEnded = repeated = false;
        break;
      case ')':
        if (--depth < 0) {
          *error = QStringLiteral("unmatched ()");
          return false;
        }
        *out += c;
        atomEnded = true;
        repeated = false;
        break;
      case '*':
      case '+':
      case '?':
        if (repeated) {
          *error = QStringLiteral("nested *?+");
          return false;
        }
        if (!atomEnded) {
          *error = QStringLiteral("*+? follows nothing");
          return false;
        }
        *out += c;
        repeated = true;
        break;
      case '|':
        *out += c;
        atomEnded = repeated = false;
        break;
      case '[': {
        // A bracket expression is copied up to its closing bracket; a "]" right after
        // "[" or "[^" belongs to the set.
        int j = i + 1;
        QString set = QStringLiteral("[");
        if (j < pattern.size() && pattern[j] == QLatin1Char('^')) set += pattern[j++];
        if (j < pattern.size() && pattern[j] == QLatin1Char(']')) {
          set += QStringLiteral("\\]");
          ++j;
        }
        for (; j < pattern.size() && pattern[j] != QLatin1Char(']'); ++j) {
          const QChar s = pattern[j];
          // Inside a set "\" and "[" are ordinary characters in this syntax.
          if (s == QLatin1Char('\\') || s == QLatin1Char('[')) set += QLatin1Char('\\');
          set += s;
        }
        if (j >= pattern.size()) {
          *error = QStringLiteral("unmatched []");
          return false;
        }
        *out += set + QLatin1Char(']');
        i = j;
        atomEnded = true;
        repeated = false;
        break;
      }
      case '{':
      case '}':
        // Counted repeats are not part of the syntax: braces are characters.
        *out += QLatin1Char('\\');
        *out += c;
        atomEnded = true;
        repeated = false;
        break;
      case '^':
      case '$':
        *out += c;
        atomEnded = repeated = false;
        break;
      default:
        *out += c;
        atomEnded = true;
        repeated = false;
        break;
    }
  }
  if (depth != 0) {
    *error = QStringLiteral("unmatched ()");
    return false;
  }
  return true;
}

bool IsAnchoredText(const QString& text) {
  int i = 0;
  while (text.mid(i, 2) == QStringLiteral("\\(")) i += 2;
  return text.mid(i, 1) == QStringLiteral("^");
}

bool CEditWin::Find(const CString& text, int row, int column, char direction, bool matchCase, bool regex) {
  if (text.IsEmpty() || Count() == 0) return false;
  const QString source = QString::fromWCharArray(text.GetString());
  QString pattern;
  if (regex) {
    QString error;
    if (!TranslateSearchPattern(source, &pattern, &error)) {
      VTXMessageBox(m_program, 5482u, MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
  } else {
    for (QChar c : source) {
      if (!c.isLetterOrNumber()) pattern += QLatin1Char('\\');
      pattern += c;
    }
  }
  QRegularExpression re(pattern, matchCase ? QRegularExpression::NoPatternOption
                                           : QRegularExpression::CaseInsensitiveOption);
  if (!re.isValid()) {
    VTXMessageBox(m_program, 5482u, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  m_findText = text;
  m_findCase = matchCase;
  m_findRegex = regex;
  const bool anchored = regex && IsAnchoredText(source);
  column = std::clamp(column, 0, kMaxLine);
  const int first = FirstProgramLine(), last = std::max(LastProgramLine(), first);
  row = std::clamp(row, first, last);
  const int lines = last - first + 1;
  for (int step = 0; step <= lines; ++step) {
    int r = direction == 'B' ? row - step : row + step;
    while (r < first) r += lines;
    while (r > last) r -= lines;
    const QString line = QString::fromWCharArray(m_rows[r]->text.GetString(), m_rows[r]->Length());
    QRegularExpressionMatch found;
    if (direction == 'B') {
      const int limit = step == 0 ? column - 1 : line.size();
      for (int from = 0; from <= limit && from <= line.size();) {
        QRegularExpressionMatch m = re.match(line, from);
        if (!m.hasMatch() || m.capturedStart() > limit) break;
        if (anchored && m.capturedStart() != 0) break;
        found = m;
        from = m.capturedStart() + 1;
      }
    } else {
      const int from = step == 0 ? column : 0;
      if (from <= line.size() && !(anchored && from != 0)) {
        QRegularExpressionMatch m = re.match(line, from);
        if (m.hasMatch()) found = m;
      }
      if (step == lines) break;
    }
    if (found.hasMatch()) {
      m_match = found;
      ClearSelection();
      SetCursorPosition(r, found.capturedStart(), true, true, true, true);
      SetSelection(r, found.capturedStart(), r, found.capturedEnd());
      Redraw();
      return true;
    }
  }
  return false;
}

int CEditWin::Find(const wchar_t* text, int flag) {
  const CString what = text && *text ? CString(text) : m_findText;
  const char direction = flag & 1 ? 'B' : 'F';
  const int column = direction == 'F' ? m_cursorColumn + (m_selection ? 1 : 0) : m_cursorColumn;
  return Find(what, m_cursorRow, column, direction, m_findCase, m_findRegex) ? 1 : 0;
}

CString CEditWin::ResetFind() {
  const CString text = m_findText;
  m_findText.Empty();
  m_match = QRegularExpressionMatch();
  return text;
}

int CEditWin::ReplaceAll(const CString& text, const CString& with, bool matchCase, bool regex) {
  int replaced = 0;
  int row = FirstProgramLine(), column = 0;
  const int rounds = Count() * 4 + 16;
  for (int guard = 0; guard < rounds; ++guard) {
    if (!Find(text, row, column, 'F', matchCase, regex)) break;
    // The search wraps: a match before the last one means every line was seen.
    if (m_cursorRow < row || (m_cursorRow == row && m_cursorColumn < column)) break;
    const int r = m_cursorRow, s = m_match.capturedStart(), e = m_match.capturedEnd();
    QString replacement = QString::fromWCharArray(with.GetString());
    if (regex) {
      QString built;
      for (int i = 0; i < replacement.size(); ++i) {
        if (replacement[i] == QLatin1Char('\\') && i + 1 < replacement.size()) {
          const QChar n = replacement[++i];
          if (n.isDigit())
            built += m_match.captured(n.digitValue());
          else
            built += n;
        } else {
          built += replacement[i];
        }
      }
      replacement = built;
    }
    int field = 0;
    const int kind = FieldAt(r, s, &field, nullptr);
    const CEditRow* line = Row(r);
    const bool inside = line && e <= line->fields[field + 1].start;
    if (inside && (kind == 1 || kind == 2 || kind == 4)) {
      const int delta = static_cast<int>(replacement.size()) - (e - s);
      if (delta > 0) EditLine(r, s, delta, 'B');
      if (delta < 0) EditLine(r, s, -delta, 'D');
      CEditRow* w = Row(r);
      for (int i = 0; i < replacement.size(); ++i) w->text.SetAt(s + i, static_cast<wchar_t>(replacement[i].unicode()));
      w->advances.clear();
      RecordEdit(r, s);
      CVTXcommand* command = w->command;
      m_cursorRow = r;
      m_cursorColumn = s;
      ApplyPendingEdits(1);
      ++replaced;
      const int again = command ? FindCommandLine(command, 0) : r;
      row = again >= 0 ? std::max(again, r) : r;
      column = s + static_cast<int>(replacement.size());
    } else if (inside && kind >= 5) {
      m_cursorRow = r;
      m_cursorColumn = line->fields[field].start;
      m_typingState = 0;
      for (QChar c : replacement) TypeIntoToggleField(static_cast<wchar_t>(c.unicode()), field);
      ApplyPendingEdits(1);
      ++replaced;
      row = r;
      column = e;
    } else {
      row = r;
      column = e > s ? e : s + 1;
    }
    if (row > LastProgramLine()) break;
  }
  ClearSelection();
  Redraw();
  return replaced;
}
