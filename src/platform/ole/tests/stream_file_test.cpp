#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/ole/COleStreamFile.h"

namespace fs = std::filesystem;

namespace {

constexpr DWORD kReadWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// The cause of the file exception f throws, or -1 when it throws none.
template <class F>
int thrownCause(F f) {
  try {
    f();
  } catch (CFileException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

class StreamFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/vtx_olesf_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    m_dir = dir;
    m_path = (m_dir / "PART1.PRG").wstring();
  }
  void TearDown() override { fs::remove_all(m_dir); }

  fs::path m_dir;
  std::wstring m_path;
};

}  // namespace

TEST_F(StreamFile, ArchiveStoresIntoAStreamAndLoadsItBack) {
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(m_path.c_str(), kReadWrite | STGM_CREATE, 0, &root), S_OK);
  {
    COleStreamFile file;
    CFileException error;
    ASSERT_TRUE(file.CreateStream(root, L"PARTPROG", CFile::modeCreate | CFile::shareExclusive | CFile::modeWrite,
                                  &error));
    EXPECT_EQ(file.GetFilePath(), CString(L"PARTPROG"));
    CArchive ar(&file, CArchive::store, 4096);
    ar << 3051 << 2.5 << CString(L"CIR1");
    for (int i = 0; i < 5000; ++i) ar << i;  // past the mini-stream cutoff
    ar.Close();
    // The text goes as FF FEFF, a length byte and UTF-16LE.
    EXPECT_EQ(file.GetLength(), 4u + 8u + (3u + 1u + 4u * 2u) + 5000u * 4u);
  }
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  root->Release();

  ASSERT_EQ(StgOpenStorage(m_path.c_str(), nullptr, STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK);
  COleStreamFile file;
  ASSERT_TRUE(file.OpenStream(root, L"PARTPROG", CFile::modeRead | CFile::shareExclusive));
  CArchive ar(&file, CArchive::load, 4096);
  int schema = 0;
  double value = 0;
  CString label;
  ar >> schema >> value >> label;
  EXPECT_EQ(schema, 3051);
  EXPECT_EQ(value, 2.5);
  EXPECT_EQ(label, CString(L"CIR1"));
  int last = -1;
  for (int i = 0; i < 5000; ++i) ar >> last;
  EXPECT_EQ(last, 4999);
  ar.Close();
  file.Close();
  root->Release();
}

TEST_F(StreamFile, FailuresBecomeFileExceptions) {
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(m_path.c_str(), kReadWrite | STGM_CREATE, 0, &root), S_OK);
  COleStreamFile file;
  CFileException error;
  EXPECT_FALSE(file.OpenStream(root, L"SUBROUTINES", CFile::modeRead | CFile::shareExclusive, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_lOsError, STG_E_FILENOTFOUND);
  EXPECT_FALSE(file.CreateStream(nullptr, L"X", CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error));

  ASSERT_TRUE(file.CreateStream(root, L"S", CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));
  EXPECT_EQ(thrownCause([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);
  ASSERT_EQ(root->DestroyElement(L"S"), S_OK);  // the stream goes away under the file
  EXPECT_EQ(thrownCause([&] { file.Write("x", 1); }), CFileException::invalidFile);
  file.Close();
  char c = 0;
  EXPECT_EQ(thrownCause([&] { file.Read(&c, 1); }), CFileException::invalidFile);  // nothing to read from
  root->Release();
}

TEST_F(StreamFile, AttachAndDetachHandOverTheReference) {
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(m_path.c_str(), kReadWrite | STGM_CREATE, 0, &root), S_OK);
  IStream* s = nullptr;
  ASSERT_EQ(root->CreateStream(L"S", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s), S_OK);
  {
    COleStreamFile file(s);
    file.Write("abc", 3);
    EXPECT_EQ(file.GetPosition(), 3u);
    EXPECT_EQ(file.Detach(), s);
  }
  // Still ours after the file is gone.
  STATSTG st;
  ASSERT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(st.cbSize.QuadPart, 3u);
  COleStreamFile file;
  file.Attach(s);
  file.SetLength(1);
  EXPECT_EQ(file.GetLength(), 1u);
  file.Close();  // releases the stream: it can be opened again
  ASSERT_EQ(root->OpenStream(L"S", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s), S_OK);
  s->Release();
  root->Release();
}
