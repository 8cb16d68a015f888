#pragma once
// The input buffer of the expression parsers: the text followed by the end marker
// U+FFFF, a read position and a commit position to go back to.
#include "platform/afx/CString.h"

class CParserInput {
 public:
  static constexpr int kBufferSize = 3500;  // the longest text is kBufferSize - 1 characters
  static constexpr wchar_t kEnd = 0xFFFF;

  // Both positions 0; the text (cut to 3,499 characters) and the end marker.
  void SetText(const CString& text);
  // Back to the commit position.
  void Restore() { readPos = commitPos; }
  // Commits the read position; true when it moved since the previous commit.
  bool Commit();
  // The character at the read position (kEnd without advancing at the end).
  wchar_t NextChar();
  // Moves back n characters (one less after NextChar returned the end marker).
  void Unget(int n);
  // The buffered characters from start up to (not including) end.
  CString Substring(int start, int end) const;

  short readPos = 0;
  short commitPos = 0;
  int lastChar = 0;  // 1: the character last returned was the last one before the end
  wchar_t buffer[kBufferSize] = {kEnd};
};
