#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/CStdioFile.h"
#include "platform/afx/tests/ArchiveTestSupport.h"
#include "platform/afx/tests/FileTestFolder.h"
#include "platform/afx/tests/PrintCString.h"

namespace {

std::vector<CString> ReadLines(const CString& path, UINT flags) {
  CStdioFile file(path, CFile::modeRead | flags);
  std::vector<CString> lines;
  CString line;
  while (file.ReadString(line)) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(CStdioFileRead, LineEnds) {
  struct Case {
    const char* what;
    std::string bytes;
    UINT flags;
    std::vector<CString> lines;
  };
  const std::vector<Case> cases = {
      {"LF", "one\ntwo\n", 0, {L"one", L"two"}},
      {"CRLF", "one\r\ntwo\r\n", 0, {L"one", L"two"}},
      {"last line without break", "one\ntwo", 0, {L"one", L"two"}},
      {"empty lines", "\n\nx\n", 0, {L"", L"", L"x"}},
      {"empty file", "", 0, {}},
      {"UTF-8", "\xC3\xA9t\xC3\xA9\n", 0, {L"\u00E9t\u00E9"}},
      {"bytes that are not UTF-8", "caf\xE9\n", 0, {L"caf\u00E9"}},
      {"binary keeps CR", "one\r\ntwo", CFile::typeBinary, {L"one\r", L"two"}},
  };
  for (const auto& c : cases) {
    FileTestFolder dir;
    dir.WriteBytes("in.txt", c.bytes);
    EXPECT_EQ(ReadLines(dir.Path("in.txt"), c.flags), c.lines) << c.what;
  }
}

TEST(CStdioFileRead, BufferFormKeepsTheLineEndAndSplitsLongLines) {
  FileTestFolder dir;
  dir.WriteBytes("in.txt", "abcdef\r\nxy");
  CStdioFile file(dir.Path("in.txt"), CFile::modeRead);
  wchar_t buf[5];
  ASSERT_NE(file.ReadString(buf, 5), nullptr);
  EXPECT_EQ(CString(buf), L"abcd");
  ASSERT_NE(file.ReadString(buf, 5), nullptr);
  EXPECT_EQ(CString(buf), L"ef\n");
  ASSERT_NE(file.ReadString(buf, 5), nullptr);
  EXPECT_EQ(CString(buf), L"xy");
  EXPECT_EQ(file.ReadString(buf, 5), nullptr);
}

TEST(CStdioFileWrite, TextIsUtf8AndOverwritesInPlace) {
  FileTestFolder dir;
  CString path = dir.Path("out.txt");
  {
    CStdioFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    file.WriteString(L"G0 X1 \u00B0\n");
    file.WriteString(L"ENDFIL\n");
    EXPECT_EQ(file.GetLength(), 16u);
    file.Close();
  }
  EXPECT_EQ(dir.ReadBytes("out.txt"), "G0 X1 \xC2\xB0\nENDFIL\n");
  {
    // Opened for writing without being created: positioned at the end, but a writer
    // may seek back and overwrite the terminator.
    CStdioFile file(path, CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate);
    file.SeekToEnd();
    file.Seek(-7, CFile::end);
    CString word;
    ASSERT_TRUE(file.ReadString(word));
    EXPECT_EQ(word, L"ENDFIL");
    file.Seek(-7, CFile::end);
    file.WriteString(L"      \nG1\n");
  }
  EXPECT_EQ(dir.ReadBytes("out.txt"), "G0 X1 \xC2\xB0\n      \nG1\n");
  {
    CStdioFile file(path, CFile::modeWrite);
    EXPECT_EQ(file.GetPosition(), 19u);
    file.WriteString(L"END\n");
  }
  EXPECT_EQ(dir.ReadBytes("out.txt"), "G0 X1 \xC2\xB0\n      \nG1\nEND\n");
}

TEST(CStdioFileWrite, CallersStreamAndFullDisk) {
  FileTestFolder dir;
  FILE* stream = std::fopen(dir.Native("s.txt").c_str(), "wt");
  ASSERT_NE(stream, nullptr);
  {
    CStdioFile file(stream);
    file.WriteString(L"line\n");
    file.Flush();
  }  // the caller's stream stays open
  std::fclose(stream);
  EXPECT_EQ(dir.ReadBytes("s.txt"), "line\n");

  CStdioFile full;
  ASSERT_TRUE(full.Open(L"/dev/full", CFile::modeWrite));
  full.WriteString(L"buffered\n");
  EXPECT_EQ(Catch([&] { full.Flush(); }).fileCause, CFileException::diskFull);
  full.Abort();
}

TEST(CStdioFileOpen, MissingFile) {
  FileTestFolder dir;
  CStdioFile file;
  CFileException error;
  EXPECT_FALSE(file.Open(dir.Path("none.txt"), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(file.m_pStream, nullptr);
}
