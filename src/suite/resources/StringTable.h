#pragma once

// One resource library's table of texts by number, read from a text file.
//
// File format (UTF-8), one entry per line:
//   number<TAB>text
// The number is decimal, 0 to 65535. The text runs to the end of the line and keeps
// its spaces; in it
//   \t  tab            \n  line feed        \r  carriage return
//   \1  character 1 (separates the items of toggle lists)
//   \\  backslash      \uHHHH  the character with that hexadecimal code
// Empty lines and lines beginning with '#' are ignored. A line
//   @language<TAB>number
// gives the language identifier the library reports (0 when absent). A malformed line
// or a number given twice is reported on stderr with its file and line and skipped;
// the first text of a number stays.

#include "platform/afx/WinTypes.h"

#include <string>
#include <unordered_map>

class CStringTable {
 public:
  // False when the file cannot be read; the table is then empty.
  bool Load(const std::string& file);
  // `source` names the text in messages.
  void Parse(const std::string& text, const std::string& source);

  // Null when the table has no text for the number.
  const std::wstring* Find(UINT nID) const;
  LONG Language() const { return m_language; }
  size_t Size() const { return m_strings.size(); }

 private:
  std::unordered_map<UINT, std::wstring> m_strings;
  LONG m_language = 0;
};
