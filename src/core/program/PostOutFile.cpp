#include "core/program/PostOutFile.h"

#include <vector>

bool PostOutFile::Open(const wchar_t* path) {
  Close();
  if (!path) return false;
  m_file = std::fopen(CString(path).ToUtf8().c_str(), "wt");
  return m_file != nullptr;
}

bool PostOutFile::WriteLine() {
  if (!m_file) return false;
  const std::string text = CurrentLine.ToUtf8();
  CurrentLine = CString();
  return std::fwrite(text.data(), 1, text.size(), m_file) == text.size();
}

void PostOutFile::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

void PostOutFile::OutputText(const CString& text) {
  if (WriteFailed || !m_file) {
    WriteFailed = 1;
    return;
  }
  const std::string bytes = text.ToUtf8();
  if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size() || std::fflush(m_file) != 0) WriteFailed = 1;
}

void PostOutFile::RiruWriterWriteLine(const CString& text) {
  if (text == L"DONE/;\n") LinePrefix.Empty();
  OutputText(LinePrefix.IsEmpty() ? text : LinePrefix + text);
  if (text.GetLength() >= 34 && text.Left(34).CompareNoCase(L"Set RiruCommand = RiruCommands.Add") == 0)
    LinePrefix = L"    ";
}

void PostOutFile::RiruWriterFlushLine() {
  CString buffer = LinePrefix.IsEmpty() ? CurrentLine : LinePrefix + CurrentLine;
  CurrentLine = CString();
  // Each CR LF or LF CR pair ends a line; the buffer's last character closes the last.
  std::vector<CString> lines;
  CString line;
  const int n = buffer.GetLength();
  int i = 0;
  for (; i < n - 1; ++i) {
    const wchar_t a = buffer[i], b = buffer[i + 1];
    if ((a == L'\r' && b == L'\n') || (a == L'\n' && b == L'\r')) {
      lines.push_back(line + L"\n");
      line.Empty();
      ++i;
      continue;
    }
    line += a;
  }
  if (!line.IsEmpty()) lines.push_back(line + buffer[n - 1]);
  for (CString& l : lines) {
    while (l.GetLength() > 78) {
      const CString head = l.Left(77), tail = l.Mid(77);
      int cut = head.ReverseFind(L',') + 1;
      const int blank = head.ReverseFind(L' ') + 1;
      if (blank > cut) cut = blank;
      if (cut == 0) cut = 77;
      OutputText(head.Left(cut) + L"$\n");
      l = head.Mid(cut) + tail;
    }
    OutputText(l);
  }
}

long long PostOutFile::Size() {
  if (!m_file) return 0;
  std::fflush(m_file);
  const long here = std::ftell(m_file);
  if (std::fseek(m_file, 0, SEEK_END) != 0) return here < 0 ? 0 : here;
  const long end = std::ftell(m_file);
  std::fseek(m_file, here, SEEK_SET);
  return end < 0 ? 0 : end;
}
