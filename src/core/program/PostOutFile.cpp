#include "core/program/PostOutFile.h"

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
