#include "exec/ParserInput.h"

void CParserInput::SetText(const CString& text) {
  readPos = 0;
  commitPos = 0;
  lastChar = 0;
  const int n = text.GetLength() < kBufferSize - 1 ? text.GetLength() : kBufferSize - 1;
  for (int k = 0; k < n; ++k) buffer[k] = text[k];
  buffer[n] = kEnd;
}

bool CParserInput::Commit() {
  const bool moved = readPos != commitPos;
  commitPos = readPos;
  return moved;
}

wchar_t CParserInput::NextChar() {
  if (buffer[readPos] == kEnd) {
    lastChar = 0;
    return kEnd;
  }
  const wchar_t c = buffer[readPos++];
  lastChar = buffer[readPos] == kEnd ? 1 : 0;
  return c;
}

void CParserInput::Unget(int n) {
  if (n <= 0) return;
  if (!lastChar && buffer[readPos] == kEnd) --n;
  readPos = static_cast<short>(readPos - n < 0 ? 0 : readPos - n);
}

CString CParserInput::Substring(int start, int end) const {
  if (start < 0 || start > kBufferSize || end > kBufferSize || end < start) return CString();
  CString s;
  for (int k = start; k < end && buffer[k] != kEnd; ++k) s += buffer[k];
  return s;
}
