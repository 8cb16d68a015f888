#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/afx/CFile.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/tests/ArchiveTestSupport.h"
#include "platform/afx/tests/FileTestFolder.h"
#include "platform/afx/tests/PrintCString.h"

TEST(CFileOpen, FailuresGiveTheirCause) {
  FileTestFolder dir;
  std::filesystem::create_directory(dir.Native("sub"));
  dir.WriteBytes("locked", "x");
  ::chmod(dir.Native("locked").c_str(), 0);
  struct Case {
    const char* what;
    CString path;
    UINT flags;
    int cause;
    bool needsUser;  // the super-user is never refused by permissions
  };
  const Case cases[] = {
      {"missing file", dir.Path("missing.prg"), CFile::modeRead, CFileException::fileNotFound, false},
      {"missing folder", dir.Path("nofolder/a.prg"), CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound, false},
      {"folder opened for writing", dir.Path("sub"), CFile::modeWrite, CFileException::accessDenied, false},
      {"folder opened for reading", dir.Path("sub"), CFile::modeRead, CFileException::accessDenied, false},
      {"no permission", dir.Path("locked"), CFile::modeRead, CFileException::accessDenied, true},
      {"empty name", CString(), CFile::modeRead, CFileException::fileNotFound, false},
  };
  for (const auto& c : cases) {
    if (c.needsUser && ::geteuid() == 0) continue;
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(c.path, c.flags, &error)) << c.what;
    EXPECT_EQ(error.m_cause, c.cause) << c.what;
    EXPECT_EQ(error.m_strFileName, c.path) << c.what;
    EXPECT_EQ(file.m_hFile, CFile::hFileNull) << c.what;
    // Without an error object nothing is thrown either; the constructor throws.
    EXPECT_FALSE(file.Open(c.path, c.flags)) << c.what;
    Raised r = Catch([&] { CFile thrown(c.path, c.flags); });
    EXPECT_EQ(r.fileCause, c.cause) << c.what;
  }
}

TEST(CFileOpen, ExclusiveShareRefusesASecondOpen) {
  FileTestFolder dir;
  CFile first(dir.Path("shared.dat"), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
  CFile second;
  CFileException error;
  EXPECT_FALSE(second.Open(dir.Path("shared.dat"), CFile::modeRead | CFile::shareDenyWrite, &error));
  EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
  EXPECT_TRUE(second.Open(dir.Path("shared.dat"), CFile::modeRead | CFile::shareDenyNone));
}

TEST(CFileIo, ReadWriteSeekAndLength) {
  FileTestFolder dir;
  CString path = dir.Path("data.bin");
  {
    CFile file(path, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
    file.Write("abcdef", 6);
    EXPECT_EQ(file.GetLength(), 6u);
    EXPECT_EQ(file.GetPosition(), 6u);
    file.SeekToBegin();
    char buf[10] = {};
    EXPECT_EQ(file.Read(buf, 10), 6u);  // fewer at the end
    EXPECT_EQ(std::string(buf), "abcdef");
    EXPECT_EQ(file.Read(buf, 10), 0u);
    EXPECT_EQ(file.Seek(-2, CFile::end), 4u);
    EXPECT_EQ(file.Seek(1, CFile::current), 5u);
    EXPECT_EQ(Catch([&] { file.Seek(-1, CFile::begin); }).fileCause, CFileException::badSeek);
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
    file.Flush();
    file.Close();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
  }
  EXPECT_EQ(dir.ReadBytes("data.bin"), "abc");
  {
    CFile keep(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    EXPECT_EQ(keep.GetLength(), 3u);
    keep.SeekToEnd();
    keep.Write("d", 1);
  }
  EXPECT_EQ(dir.ReadBytes("data.bin"), "abcd");
  { CFile truncate(path, CFile::modeCreate | CFile::modeWrite); }
  EXPECT_EQ(dir.ReadBytes("data.bin"), "");
}

TEST(CFileIo, ClosedFileAndFullDisk) {
  CFile closed;
  char c = 0;
  EXPECT_EQ(Catch([&] { closed.Read(&c, 1); }).fileCause, CFileException::invalidFile);
  CFile full;
  ASSERT_TRUE(full.Open(L"/dev/full", CFile::modeWrite));
  EXPECT_EQ(Catch([&] { full.Write("x", 1); }).fileCause, CFileException::diskFull);
}

TEST(CFileNames, NamePartsAndBackslashFolders) {
  struct Case {
    const wchar_t* path;
    const wchar_t* name;
    const wchar_t* title;
  };
  const Case cases[] = {
      {L"/tmp/x/part.prg", L"part.prg", L"part"},
      {L"C:\\programs\\part.v2.prg", L"part.v2.prg", L"part.v2"},
      {L"noext", L"noext", L"noext"},
  };
  for (const auto& c : cases) {
    CFile file;
    file.SetFilePath(c.path);
    EXPECT_EQ(file.GetFilePath(), c.path);
    EXPECT_EQ(file.GetFileName(), c.name);
    EXPECT_EQ(file.GetFileTitle(), c.title);
  }
  FileTestFolder dir;
  std::filesystem::create_directory(dir.Native("sub"));
  CString windowsStyle = dir.Path("sub");
  windowsStyle += L"\\in.txt";
  { CFile file(windowsStyle, CFile::modeCreate | CFile::modeWrite); }
  EXPECT_TRUE(std::filesystem::exists(dir.Native("sub/in.txt")));
}

TEST(CFileStatic, RenameRemoveAndStatus) {
  FileTestFolder dir;
  dir.WriteBytes("a.txt", "12345");
  CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus(dir.Path("a.txt"), status));
  EXPECT_EQ(status.m_size, 5u);
  EXPECT_EQ(status.m_attribute & CFile::directory, 0);
  EXPECT_EQ(CString(status.m_szFullName), CString(std::filesystem::canonical(dir.Native("a.txt")).c_str()));
  EXPECT_FALSE(CFile::GetStatus(dir.Path("none.txt"), status));

  CFile::Rename(dir.Path("a.txt"), dir.Path("b.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir.Native("a.txt")));
  EXPECT_EQ(dir.ReadBytes("b.txt"), "12345");
  CFile::Remove(dir.Path("b.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir.Native("b.txt")));
  EXPECT_EQ(Catch([&] { CFile::Remove(dir.Path("b.txt")); }).fileCause, CFileException::fileNotFound);
  EXPECT_EQ(Catch([&] { CFile::Rename(dir.Path("b.txt"), dir.Path("c.txt")); }).fileCause, CFileException::fileNotFound);
}

TEST(CMemFile, GrowsAndSeeksPastTheEnd) {
  CMemFile file(4);
  file.Write("abc", 3);
  file.Seek(5, CFile::begin);
  file.Write("z", 1);
  EXPECT_EQ(file.GetLength(), 6u);
  file.SeekToBegin();
  char buf[8] = {};
  EXPECT_EQ(file.Read(buf, 8), 6u);
  EXPECT_EQ(std::string(buf, 6), std::string("abc\0\0z", 6));
  EXPECT_EQ(Catch([&] { file.Seek(-7, CFile::end); }).fileCause, CFileException::badSeek);
  file.SetLength(2);
  EXPECT_EQ(file.GetPosition(), 2u);
  BYTE* taken = file.Detach();
  EXPECT_EQ(taken[0], 'a');
  std::free(taken);
  EXPECT_EQ(file.GetLength(), 0u);
}

TEST(CMemFile, AttachedBufferOfFixedSize) {
  BYTE buffer[4] = {'w', 'x', 'y', 'z'};
  CMemFile file(buffer, sizeof buffer);
  EXPECT_EQ(file.GetLength(), 4u);
  file.Seek(1, CFile::begin);
  file.Write("Q", 1);
  EXPECT_EQ(buffer[1], 'Q');
  Raised r = Catch([&] { file.Write("1234", 4); });  // no room and may not grow
  EXPECT_EQ(r.other, kOther);
  EXPECT_EQ(file.Detach(), buffer);

  auto* grown = static_cast<BYTE*>(std::malloc(2));
  file.Attach(grown, 2, 16);
  EXPECT_EQ(file.GetLength(), 0u);  // a growing buffer starts empty
  file.Write("0123456789", 10);
  BYTE* back = file.Detach();
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 10), "0123456789");
  std::free(back);
}
