#include "core/files/FilePointer.h"

#include <cwctype>
#include <string>

#include "core/program/part_program.h"
#include "platform/afx/CFile.h"

const wchar_t* CVTXFilePointer::OpenModeText(int mode) {
  switch (mode) {
    case 1: return L"rt";
    case 2: return L"wt";
    case 3: return L"at";
    default: return nullptr;
  }
}

bool CVTXFilePointer::Open(const CString& fileName, int mode, const CString& name) {
  Close();
  if (!OpenModeText(mode)) return false;
  // Binary underneath: the line ends are translated here, as a text-mode stream does.
  const char* systemMode = mode == 1 ? "rb" : mode == 2 ? "wb" : "ab";
  m_stream = std::fopen(CFile::SystemPath(fileName.GetString()).c_str(), systemMode);
  if (!m_stream) return false;
  m_fileName = fileName;
  m_openMode = mode;
  m_name = name;
  m_endReached = 0;
  m_positionSaved = 0;
  return true;
}

void CVTXFilePointer::Close() {
  if (m_stream) std::fclose(m_stream);
  m_stream = nullptr;
  m_fileName.Empty();
  m_openMode = 0;
  m_endReached = 0;
  m_positionSaved = 0;
}

int CVTXFilePointer::WriteText(const CString& text) {
  if (!m_stream || (m_openMode != 2 && m_openMode != 3)) return 0;
  std::string bytes;
  int characters = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\n') bytes += '\r';
    const CString one(c);
    bytes += one.ToUtf8();
    ++characters;
  }
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), m_stream);
  std::fflush(m_stream);
  return written == bytes.size() && characters == text.GetLength() ? 1 : 0;
}

int CVTXFilePointer::ReadCodePoint() {
  int c = std::fgetc(m_stream);
  if (c == EOF) return END_OF_FILE;
  if (c == '\r') {
    const int next = std::fgetc(m_stream);
    if (next == '\n') return '\n';
    if (next != EOF) std::ungetc(next, m_stream);
    return '\r';
  }
  if (c < 0x80) return c;
  // A UTF-8 sequence; a byte that starts none is taken as it stands.
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
  int value = extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
  if (!extra) return c;
  for (int i = 0; i < extra; ++i) {
    const int next = std::fgetc(m_stream);
    if (next == EOF || (next & 0xC0) != 0x80) {
      if (next != EOF) std::ungetc(next, m_stream);
      return c;
    }
    value = (value << 6) | (next & 0x3F);
  }
  return value;
}

int CVTXFilePointer::ReadLine(CString& line) {
  line.Empty();
  if (!Readable()) return 0;
  if (m_endReached) return READ_END;
  for (;;) {
    const int c = ReadCodePoint();
    if (c == END_OF_FILE) {
      m_endReached = 1;
      return READ_END;
    }
    line += static_cast<wchar_t>(c);
    if (c == '\n') break;
  }
  line.TrimRight(L" \t\r\n");
  return 1;
}

int CVTXFilePointer::ReadCharacter() {
  if (!Readable() || m_endReached) return END_OF_FILE;
  const int c = ReadCodePoint();
  if (c == END_OF_FILE) m_endReached = 1;
  return c;
}

int CVTXFilePointer::ReadBlock(long count, CString& text) {
  text.Empty();
  if (!Readable()) return 0;
  if (m_endReached) return READ_END;
  for (long i = 0; i < count; ++i) {
    const int c = ReadCodePoint();
    if (c == END_OF_FILE) {
      m_endReached = 1;
      return READ_END;
    }
    text += static_cast<wchar_t>(c);
  }
  return 1;
}

int CVTXFilePointer::ReadUpTo(const CString& delimiterText, CString& text) {
  text.Empty();
  if (!Readable()) return 0;
  CString delimiters = delimiterText;
  if (delimiters.GetLength() >= 2 && delimiters[0] == L'"' && delimiters.Right(1) == L"\"")
    delimiters = delimiters.Mid(1, delimiters.GetLength() - 2);
  if (m_endReached) return READ_END;
  int c = 0;
  do {
    c = ReadCodePoint();
    if (c == END_OF_FILE) {
      m_endReached = 1;
      return 1;
    }
  } while (c == ' ' || c == '\t' || c == '\r' || c == '\n');
  for (;;) {
    if (c == '\r' || c == '\n' || delimiters.Find(static_cast<wchar_t>(c)) >= 0) return 1;
    text += static_cast<wchar_t>(c);
    c = ReadCodePoint();
    if (c == END_OF_FILE) {
      m_endReached = 1;
      return 1;
    }
  }
}

int CVTXFilePointer::Rewind() {
  if (!Readable()) return 0;
  std::rewind(m_stream);
  m_endReached = 0;
  return 1;
}

int CVTXFilePointer::SavePosition() {
  if (!Readable()) return 0;
  const long position = std::ftell(m_stream);
  if (position < 0) return 0;
  m_savedPosition = position;
  m_positionSaved = 1;
  return 1;
}

int CVTXFilePointer::RecallPosition() {
  if (!Readable() || !m_positionSaved) return 0;
  if (std::fseek(m_stream, m_savedPosition, SEEK_SET) != 0) return 0;
  m_endReached = 0;
  return 1;
}

int CVTXFilePointer::NextIsLineEnd() {
  if (!Readable()) return 0;
  const long position = std::ftell(m_stream);
  const int c = ReadCodePoint();
  if (c != END_OF_FILE && position >= 0) std::fseek(m_stream, position, SEEK_SET);
  return c == '\n' ? 1 : 0;
}

CVTXFilePointer* CVTXFilePointerTable::FindFilePointer(const CString& name) const {
  const auto found = m_pointers.find(std::wstring(name.GetString()));
  return found == m_pointers.end() ? nullptr : found->second.get();
}

void CVTXFilePointerTable::Insert(std::unique_ptr<CVTXFilePointer> pointer) {
  const std::wstring key(pointer->GetName().GetString());
  m_pointers[key] = std::move(pointer);
}

void CVTXFilePointerTable::RemoveFilePointer(const CString& name) { m_pointers.erase(std::wstring(name.GetString())); }

CVTXFilePointerTable& FilePointersOf(CVTXpart_program* program) {
  CVTXpart_program* m = program->GetMainProgram();
  if (!m->FilePointers) m->FilePointers = std::make_shared<CVTXFilePointerTable>();
  return *m->FilePointers;
}

void CloseAllFilePointers(CVTXpart_program* program) {
  if (program && program->GetMainProgram()->FilePointers) program->GetMainProgram()->FilePointers->Clear();
}

int FilePointerEndReached(CVTXpart_program* program, const CString& name) {
  CVTXFilePointer* f = program ? FilePointersOf(program).FindFilePointer(name) : nullptr;
  return f ? f->EndReached() : -1;
}

int FilePointerAtLineEnd(CVTXpart_program* program, const CString& name) {
  CVTXFilePointer* f = program ? FilePointersOf(program).FindFilePointer(name) : nullptr;
  return f ? f->NextIsLineEnd() : -1;
}
