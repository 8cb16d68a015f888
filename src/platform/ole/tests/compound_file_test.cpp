#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/ole/CompoundFile.h"
#include "platform/ole/Storage.h"

namespace fs = std::filesystem;

namespace {

// Stream contents both this test and the reference writer script produce.
std::vector<BYTE> content(const std::wstring& name, std::size_t size) {
  std::vector<BYTE> b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<BYTE>((i * 31 + name.size()) % 256);
  return b;
}

std::uint32_t crc32(const std::vector<BYTE>& data) {
  std::uint32_t table[256];
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  std::uint32_t c = 0xFFFFFFFFu;
  for (BYTE b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<BYTE> readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& p, const std::vector<BYTE>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string run(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    *status = -1;
    return out;
  }
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  const int rc = ::pclose(pipe);
  *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

// The Python with olefile installed by the project's set-up (Debian's python3-olefile).
std::string pythonWithOlefile() {
  for (const char* py : {"/usr/bin/python3", "python3"}) {
    int status = 0;
    run(std::string(py) + " -c 'import olefile' 2>/dev/null", &status);
    if (status == 0) return py;
  }
  return {};
}

std::string script(const char* name) { return std::string(OLE_TEST_DIR) + "/" + name; }

HRESULT writeStream(IStorage* stg, const std::wstring& name, const std::vector<BYTE>& data) {
  IStream* s = nullptr;
  HRESULT hr = stg->CreateStream(name.c_str(), STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE, 0, 0, &s);
  if (FAILED(hr)) return hr;
  ULONG written = 0;
  hr = s->Write(data.data(), static_cast<ULONG>(data.size()), &written);
  s->Release();
  return hr;
}

HRESULT readStream(IStorage* stg, const std::wstring& name, std::vector<BYTE>* data) {
  IStream* s = nullptr;
  HRESULT hr = stg->OpenStream(name.c_str(), nullptr, STGM_SHARE_EXCLUSIVE | STGM_READ, 0, &s);
  if (FAILED(hr)) return hr;
  STATSTG st;
  s->Stat(&st, STATFLAG_NONAME);
  data->assign(st.cbSize.QuadPart, 0);
  ULONG got = 0;
  hr = s->Read(data->data(), static_cast<ULONG>(data->size()), &got);
  s->Release();
  if (SUCCEEDED(hr) && got != data->size()) hr = E_FAIL;
  return hr;
}

// The streams of a storage and its sub-storages: path -> bytes.
void collect(IStorage* stg, const std::wstring& prefix, std::map<std::wstring, std::vector<BYTE>>* out) {
  IEnumSTATSTG* e = nullptr;
  ASSERT_EQ(stg->EnumElements(0, nullptr, 0, &e), S_OK);
  STATSTG st;
  while (e->Next(1, &st, nullptr) == S_OK) {
    const std::wstring name = st.pwcsName;
    CoTaskMemFree(st.pwcsName);
    if (st.type == STGTY_STREAM) {
      ASSERT_EQ(readStream(stg, name, &(*out)[prefix + name]), S_OK);
    } else {
      IStorage* sub = nullptr;
      ASSERT_EQ(stg->OpenStorage(name.c_str(), nullptr, STGM_SHARE_EXCLUSIVE | STGM_READ, nullptr, 0, &sub), S_OK);
      (*out)[prefix + name + L"/"] = {};
      collect(sub, prefix + name + L"/", out);
      sub->Release();
    }
  }
  e->Release();
}

constexpr DWORD kReadWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr CLSID kClassA = {0x11111111, 0x2222, 0x3333, {0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB}};
constexpr CLSID kClassB = {0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};

class CompoundFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/vtx_ole_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    m_dir = dir;
  }
  void TearDown() override {
    fs::permissions(m_dir, fs::perms::owner_all);
    fs::remove_all(m_dir);
  }
  std::wstring Path(const char* name) const { return (m_dir / name).wstring(); }
  std::size_t FilesInDir() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
  }

  fs::path m_dir;
};

// The tree most tests write: nested storages, streams on both sides of the mini-stream
// cutoff, many siblings, classes.
const std::vector<std::pair<std::wstring, std::size_t>> kStreams = {
    {L"empty", 0},        {L"one", 1},         {L"mini63", 63},         {L"mini64", 64},
    {L"edge4095", 4095},  {L"edge4096", 4096}, {L"Sub/hundredK", 100 * 1024},
    {L"Sub/Deeper/tiny", 7}, {L"Sub/Deeper/MB3", 3 * 1024 * 1024 + 17},
};

void writeTree(IStorage* root) {
  ASSERT_EQ(root->SetClass(kClassA), S_OK);
  IStorage* sub = nullptr;
  ASSERT_EQ(root->CreateStorage(L"Sub", kReadWrite, 0, 0, &sub), S_OK);
  ASSERT_EQ(sub->SetClass(kClassB), S_OK);
  IStorage* deeper = nullptr;
  ASSERT_EQ(sub->CreateStorage(L"Deeper", kReadWrite, 0, 0, &deeper), S_OK);
  for (const auto& [path, size] : kStreams) {
    IStorage* where = path.starts_with(L"Sub/Deeper/") ? deeper : path.starts_with(L"Sub/") ? sub : root;
    const std::wstring name = path.substr(path.rfind(L'/') + 1);
    ASSERT_EQ(writeStream(where, name, content(name, size)), S_OK) << path.c_str();
  }
  // Enough siblings for a tree several levels deep and several directory sectors.
  for (int i = 0; i < 37; ++i) {
    const std::wstring name = L"item" + std::to_wstring(i);
    ASSERT_EQ(writeStream(sub, name, content(name, static_cast<std::size_t>(i * 13))), S_OK);
  }
  deeper->Release();
  sub->Release();
}

}  // namespace

TEST_F(CompoundFile, WrittenFileReadsBackAndByIndependentReader) {
  const std::wstring path = Path("tree.PRG");
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(path.c_str(), kReadWrite | STGM_CREATE, 0, &root), S_OK);
  writeTree(root);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  root->Release();

  // Read back with this library.
  ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &root), S_OK);
  std::map<std::wstring, std::vector<BYTE>> streams;
  collect(root, L"", &streams);
  STATSTG st;
  ASSERT_EQ(root->Stat(&st, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(st.clsid, kClassA);
  root->Release();
  for (const auto& [p, size] : kStreams) {
    const std::wstring name = p.substr(p.rfind(L'/') + 1);
    ASSERT_EQ(streams.count(p), 1u) << std::string(p.begin(), p.end());
    EXPECT_EQ(streams[p], content(name, size)) << std::string(p.begin(), p.end());
  }
  EXPECT_EQ(streams.size(), kStreams.size() + 37 + 2);

  // And with an independent reader, strict about defects.
  const std::string py = pythonWithOlefile();
  if (py.empty()) GTEST_SKIP() << "python3-olefile is not installed (scripts/deps.sh installs it)";
  int status = 0;
  const std::string listing = run(py + " " + script("olefile_dump.py") + " " + fs::path(path).string(), &status);
  ASSERT_EQ(status, 0) << listing;
  EXPECT_NE(listing.find("root clsid=11111111-2222-3333-4455-66778899AABB"), std::string::npos) << listing;
  EXPECT_NE(listing.find("storage Sub clsid=01020304-0506-0708-090A-0B0C0D0E0F10"), std::string::npos) << listing;
  for (const auto& [p, size] : kStreams) {
    const std::wstring name = p.substr(p.rfind(L'/') + 1);
    char line[256];
    std::snprintf(line, sizeof line, "stream %ls size=%zu crc=%08x\n", p.c_str(), size, crc32(content(name, size)));
    EXPECT_NE(listing.find(line), std::string::npos) << line << listing;
  }
}

TEST_F(CompoundFile, LargeFileUsesExtraFatIndexSectors) {
  // Over 109 FAT sectors (about 7 MB) need the FAT index to continue outside the header.
  CCfbNode root;
  root.type = STGTY_STORAGE;
  auto big = std::make_shared<CCfbNode>();
  big->name = L"big";
  big->data = content(L"big", 9 * 1024 * 1024 + 5);
  root.children.emplace(L"BIG", big);
  const std::vector<BYTE> bytes = CCompoundFile::Serialize(root);
  const std::uint32_t difatSectors = bytes[72] | (bytes[73] << 8);
  EXPECT_GE(difatSectors, 1u);
  std::shared_ptr<CCfbNode> back;
  ASSERT_EQ(CCompoundFile::Parse(bytes, &back), S_OK);
  EXPECT_EQ(back->children.at(L"BIG")->data, big->data);

  const std::string py = pythonWithOlefile();
  if (py.empty()) GTEST_SKIP() << "python3-olefile is not installed";
  const fs::path file = m_dir / "big.cfb";
  writeFile(file, bytes);
  int status = 0;
  const std::string listing = run(py + " " + script("olefile_dump.py") + " " + file.string(), &status);
  ASSERT_EQ(status, 0) << listing;
  char line[128];
  std::snprintf(line, sizeof line, "stream big size=%zu crc=%08x", big->data.size(), crc32(big->data));
  EXPECT_NE(listing.find(line), std::string::npos) << listing;
}

TEST_F(CompoundFile, ReadsFilesLaidOutByAnotherWriter) {
  const std::string py = pythonWithOlefile().empty() ? "python3" : pythonWithOlefile();
  for (int version : {3, 4}) {
    const fs::path file = m_dir / ("ref" + std::to_string(version) + ".cfb");
    int status = 0;
    const std::string out =
        run(py + " " + script("make_reference_cfb.py") + " " + file.string() + " " + std::to_string(version), &status);
    ASSERT_EQ(status, 0) << out;
    IStorage* root = nullptr;
    ASSERT_EQ(StgOpenStorage(file.wstring().c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK)
        << version;
    std::map<std::wstring, std::vector<BYTE>> streams;
    collect(root, L"", &streams);
    STATSTG st;
    root->Stat(&st, STATFLAG_NONAME);
    EXPECT_EQ(st.clsid, kClassA);
    IStorage* data = nullptr;
    ASSERT_EQ(root->OpenStorage(L"DATA", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &data), S_OK);
    data->Stat(&st, STATFLAG_DEFAULT);
    EXPECT_STREQ(st.pwcsName, L"Data");  // found without regard to case, named as stored
    EXPECT_EQ(st.clsid, kClassB);
    CoTaskMemFree(st.pwcsName);
    data->Release();
    root->Release();
    EXPECT_EQ(streams[L"Notes"], content(L"Notes", 3000)) << version;
    EXPECT_EQ(streams[L"Data/Big"], content(L"Big", 5000)) << version;
    EXPECT_EQ(streams[L"Data/small"], content(L"small", 100)) << version;
    EXPECT_TRUE(streams[L"Data/empty"].empty()) << version;
    EXPECT_EQ(streams.size(), 5u);
  }
}

TEST_F(CompoundFile, CreateAndOpenModes) {
  const std::wstring path = Path("modes.PRG");
  IStorage* a = nullptr;
  IStorage* b = nullptr;
  ASSERT_EQ(StgCreateDocfile(path.c_str(), kReadWrite, 0, &a), S_OK);
  // Open exclusively: a second open of any kind is refused while the first lasts.
  EXPECT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_SHARE_EXCLUSIVE, nullptr, 0, &b), STG_E_SHAREVIOLATION);
  EXPECT_EQ(b, nullptr);
  a->Release();
  // Creating without STGM_CREATE over an existing file is refused; the file stays.
  EXPECT_EQ(StgCreateDocfile(path.c_str(), kReadWrite, 0, &a), STG_E_FILEALREADYEXISTS);
  // Readers that deny writing may share; a writer may not join them.
  ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &a), S_OK);
  ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &b), S_OK);
  IStorage* c = nullptr;
  EXPECT_EQ(StgOpenStorage(path.c_str(), nullptr, kReadWrite, nullptr, 0, &c), STG_E_SHAREVIOLATION);
  // A read-only storage refuses changes.
  IStream* s = nullptr;
  EXPECT_EQ(a->CreateStream(L"X", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s), STG_E_ACCESSDENIED);
  EXPECT_EQ(a->SetClass(kClassA), STG_E_ACCESSDENIED);
  a->Release();
  b->Release();

  EXPECT_EQ(StgOpenStorage(Path("missing.PRG").c_str(), nullptr, kReadWrite, nullptr, 0, &a), STG_E_FILENOTFOUND);
  EXPECT_EQ(StgCreateDocfile((m_dir / "no" / "x.PRG").wstring().c_str(), kReadWrite, 0, &a), STG_E_FILENOTFOUND);
  EXPECT_EQ(StgCreateDocfile(path.c_str(), STGM_READ | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, &a), STG_E_INVALIDFLAG);
  EXPECT_EQ(StgIsStorageFile(path.c_str()), S_OK);
  writeFile(m_dir / "plain.txt", {'h', 'i'});
  EXPECT_EQ(StgIsStorageFile(Path("plain.txt").c_str()), S_FALSE);
  EXPECT_EQ(StgOpenStorage(Path("plain.txt").c_str(), nullptr, kReadWrite, nullptr, 0, &a), STG_E_INVALIDHEADER);
}

TEST_F(CompoundFile, ElementNamesAndExclusiveChildren) {
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(Path("names.PRG").c_str(), kReadWrite, 0, &root), S_OK);
  IStream* s = nullptr;
  struct NameCase {
    const wchar_t* name;
    HRESULT hr;
  };
  const NameCase kNames[] = {
      {L"PARTPROG", S_OK},
      {L"partprog", STG_E_FILEALREADYEXISTS},  // the same element without regard to case
      {L"0123456789012345678901234567890", S_OK},    // 31 characters
      {L"01234567890123456789012345678901", STG_E_INVALIDNAME},  // 32
      {L"", STG_E_INVALIDNAME},
      {L"a/b", STG_E_INVALIDNAME},
      {L"a\\b", STG_E_INVALIDNAME},
      {L"a:b", STG_E_INVALIDNAME},
      {L"a!b", STG_E_INVALIDNAME},
      {L"\x05SummaryInformation", S_OK},
  };
  for (const NameCase& c : kNames) {
    EXPECT_EQ(root->CreateStream(c.name, STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s), c.hr) << c.name;
    if (s != nullptr) s->Release();
    s = nullptr;
  }
  // Elements are opened exclusively and must be asked for so.
  IStream* first = nullptr;
  ASSERT_EQ(root->OpenStream(L"PartProg", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &first), S_OK);
  EXPECT_EQ(root->OpenStream(L"PARTPROG", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s), STG_E_ACCESSDENIED);
  EXPECT_EQ(root->OpenStream(L"PARTPROG", nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, 0, &s), STG_E_INVALIDFLAG);
  EXPECT_EQ(root->OpenStream(L"NOPE", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s), STG_E_FILENOTFOUND);
  IStorage* sub = nullptr;
  EXPECT_EQ(root->OpenStorage(L"PARTPROG", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &sub),
            STG_E_FILENOTFOUND);  // a stream is not a storage
  // Rename and destroy; an object open on a destroyed element is reverted, not dangling.
  EXPECT_EQ(root->RenameElement(L"PARTPROG", L"\x05SummaryInformation"), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(root->RenameElement(L"PARTPROG", L"Renamed"), S_OK);
  EXPECT_EQ(first->Write("abc", 3, nullptr), S_OK);  // still the same element
  EXPECT_EQ(root->DestroyElement(L"renamed"), S_OK);
  EXPECT_EQ(first->Write("abc", 3, nullptr), STG_E_REVERTED);
  EXPECT_EQ(root->DestroyElement(L"renamed"), STG_E_FILENOTFOUND);
  first->Release();
  root->Release();
}

TEST_F(CompoundFile, StreamReadWriteSeekSizeCopyAndClone) {
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(Path("stream.PRG").c_str(), kReadWrite, 0, &root), S_OK);
  IStream* s = nullptr;
  ASSERT_EQ(root->CreateStream(L"S", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s), S_OK);
  ASSERT_EQ(s->Write("hello", 5, nullptr), S_OK);
  LARGE_INTEGER move;
  ULARGE_INTEGER pos;
  move.QuadPart = 3;
  ASSERT_EQ(s->Seek(move, STREAM_SEEK_END, &pos), S_OK);  // past the end: the gap reads as zeros
  EXPECT_EQ(pos.QuadPart, 8u);
  ASSERT_EQ(s->Write("!", 1, nullptr), S_OK);
  move.QuadPart = -100;
  EXPECT_EQ(s->Seek(move, STREAM_SEEK_CUR, &pos), STG_E_INVALIDFUNCTION);
  move.QuadPart = 0;
  ASSERT_EQ(s->Seek(move, STREAM_SEEK_SET, &pos), S_OK);
  char buf[16] = {};
  ULONG got = 0;
  ASSERT_EQ(s->Read(buf, sizeof buf, &got), S_OK);  // a short read at the end is not an error
  EXPECT_EQ(got, 9u);
  EXPECT_EQ(std::memcmp(buf, "hello\0\0\0!", 9), 0);

  IStream* clone = nullptr;
  ASSERT_EQ(s->Clone(&clone), S_OK);
  ULARGE_INTEGER size;
  size.QuadPart = 4;
  ASSERT_EQ(s->SetSize(size), S_OK);
  ASSERT_EQ(clone->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), S_OK);
  IStream* copy = nullptr;
  ASSERT_EQ(root->CreateStream(L"Copy", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &copy), S_OK);
  ULARGE_INTEGER all, read, written;
  all.QuadPart = 1000;
  ASSERT_EQ(clone->CopyTo(copy, all, &read, &written), S_OK);
  EXPECT_EQ(read.QuadPart, 4u);
  EXPECT_EQ(written.QuadPart, 4u);
  STATSTG st;
  ASSERT_EQ(copy->Stat(&st, STATFLAG_DEFAULT), S_OK);
  EXPECT_STREQ(st.pwcsName, L"Copy");
  EXPECT_EQ(st.type, static_cast<DWORD>(STGTY_STREAM));
  EXPECT_EQ(st.cbSize.QuadPart, 4u);
  CoTaskMemFree(st.pwcsName);
  copy->Release();
  clone->Release();
  s->Release();

  ASSERT_EQ(root->OpenStream(L"S", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s), S_OK);
  EXPECT_EQ(s->Write("x", 1, nullptr), STG_E_ACCESSDENIED);
  s->Release();
  root->Release();
}

TEST_F(CompoundFile, DirectModeWritesOnCommitAndRelease) {
  const std::wstring path = Path("direct.PRG");
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(path.c_str(), kReadWrite, 0, &root), S_OK);
  ASSERT_EQ(writeStream(root, L"PARTPROG", content(L"PARTPROG", 10)), S_OK);
  std::shared_ptr<CCfbNode> onDisk;
  ASSERT_EQ(CCompoundFile::Parse(readFile(path), &onDisk), S_OK);
  EXPECT_TRUE(onDisk->children.empty());  // nothing written before the commit
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  ASSERT_EQ(CCompoundFile::Parse(readFile(path), &onDisk), S_OK);
  EXPECT_EQ(onDisk->children.at(L"PARTPROG")->data, content(L"PARTPROG", 10));
  ASSERT_EQ(writeStream(root, L"SUBROUTINES", content(L"SUBROUTINES", 5)), S_OK);
  EXPECT_EQ(root->Revert(), S_OK);  // nothing to undo in direct mode
  root->Release();                  // writes what changed
  ASSERT_EQ(CCompoundFile::Parse(readFile(path), &onDisk), S_OK);
  EXPECT_EQ(onDisk->children.count(L"SUBROUTINES"), 1u);
  EXPECT_EQ(FilesInDir(), 1u);  // no temporary file left behind
}

TEST_F(CompoundFile, TransactedModeCommitsAndReverts) {
  const std::wstring path = Path("transacted.PRG");
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(path.c_str(), kReadWrite | STGM_TRANSACTED, 0, &root), S_OK);
  ASSERT_EQ(writeStream(root, L"Kept", content(L"Kept", 100)), S_OK);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  ASSERT_EQ(writeStream(root, L"Dropped", content(L"Dropped", 100)), S_OK);
  ASSERT_EQ(root->DestroyElement(L"Kept"), S_OK);
  ASSERT_EQ(root->Revert(), S_OK);
  std::vector<BYTE> data;
  EXPECT_EQ(readStream(root, L"Kept", &data), S_OK);
  EXPECT_EQ(readStream(root, L"Dropped", &data), STG_E_FILENOTFOUND);

  // A transacted sub-storage hands its changes up on commit, or drops them on revert.
  IStorage* sub = nullptr;
  ASSERT_EQ(root->CreateStorage(L"TEMPLATES", kReadWrite, 0, 0, &sub), S_OK);
  sub->Release();
  ASSERT_EQ(root->OpenStorage(L"TEMPLATES", nullptr, kReadWrite | STGM_TRANSACTED, nullptr, 0, &sub), S_OK);
  ASSERT_EQ(writeStream(sub, L"NAME", content(L"NAME", 9)), S_OK);
  IStream* open = nullptr;
  ASSERT_EQ(sub->OpenStream(L"NAME", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &open), S_OK);
  ASSERT_EQ(sub->Revert(), S_OK);
  EXPECT_EQ(open->Read(&data, 0, nullptr), STG_E_REVERTED);
  open->Release();
  EXPECT_EQ(readStream(sub, L"NAME", &data), STG_E_FILENOTFOUND);
  ASSERT_EQ(writeStream(sub, L"NAME", content(L"NAME", 9)), S_OK);
  ASSERT_EQ(sub->Commit(STGC_DEFAULT), S_OK);
  sub->Release();

  // Released without a commit: the file keeps its last committed state.
  root->Release();
  std::shared_ptr<CCfbNode> onDisk;
  ASSERT_EQ(CCompoundFile::Parse(readFile(path), &onDisk), S_OK);
  EXPECT_EQ(onDisk->children.count(L"KEPT"), 1u);
  EXPECT_EQ(onDisk->children.count(L"TEMPLATES"), 0u);

  ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kReadWrite | STGM_TRANSACTED, nullptr, 0, &root), S_OK);
  ASSERT_EQ(root->OpenStorage(L"TEMPLATES", nullptr, kReadWrite, nullptr, 0, &sub), STG_E_FILENOTFOUND);
  ASSERT_EQ(root->CreateStorage(L"TEMPLATES", kReadWrite | STGM_TRANSACTED, 0, 0, &sub), S_OK);
  ASSERT_EQ(writeStream(sub, L"NAME", content(L"NAME", 9)), S_OK);
  ASSERT_EQ(sub->Commit(STGC_DEFAULT), S_OK);
  sub->Release();
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  root->Release();
  ASSERT_EQ(CCompoundFile::Parse(readFile(path), &onDisk), S_OK);
  EXPECT_EQ(onDisk->children.at(L"TEMPLATES")->children.at(L"NAME")->data, content(L"NAME", 9));
}

TEST_F(CompoundFile, ObjectsOutlivingTheirRootAreReverted) {
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(Path("late.PRG").c_str(), kReadWrite, 0, &root), S_OK);
  IStream* s = nullptr;
  ASSERT_EQ(root->CreateStream(L"S", STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s), S_OK);
  root->Release();
  EXPECT_EQ(s->Write("x", 1, nullptr), STG_E_REVERTED);
  s->Release();
  // The file is free again.
  ASSERT_EQ(StgOpenStorage(Path("late.PRG").c_str(), nullptr, kReadWrite, nullptr, 0, &root), S_OK);
  root->Release();
}

TEST_F(CompoundFile, FailedSaveLeavesTheOriginalIntact) {
  const std::wstring path = Path("safe.PRG");
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(path.c_str(), kReadWrite, 0, &root), S_OK);
  ASSERT_EQ(writeStream(root, L"PARTPROG", content(L"PARTPROG", 2000)), S_OK);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  const std::vector<BYTE> before = readFile(path);

  // A file-size limit makes the write of the temporary file fail part-way, as a full
  // disk would.
  ASSERT_EQ(writeStream(root, L"PARTPROG", content(L"PARTPROG", 1 << 20)), S_OK);
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  small.rlim_cur = 64 * 1024;
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const HRESULT hr = root->Commit(STGC_DEFAULT);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, previous);
  EXPECT_EQ(hr, STG_E_MEDIUMFULL);
  EXPECT_EQ(readFile(path), before);
  EXPECT_EQ(FilesInDir(), 1u);

  // A folder that refuses new files (only effective for a user without override).
  if (::geteuid() != 0) {
    fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(root->Commit(STGC_DEFAULT), STG_E_ACCESSDENIED);
    fs::permissions(m_dir, fs::perms::owner_all);
    EXPECT_EQ(readFile(path), before);
  }
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);  // the data was kept in memory
  root->Release();
  std::shared_ptr<CCfbNode> onDisk;
  ASSERT_EQ(CCompoundFile::Parse(readFile(path), &onDisk), S_OK);
  EXPECT_EQ(onDisk->children.at(L"PARTPROG")->data.size(), 1u << 20);
}

namespace {

// A small valid file: the mini stream, a regular stream, a storage.
std::vector<BYTE> sampleFile() {
  CCfbNode root;
  root.type = STGTY_STORAGE;
  auto add = [](CCfbNode& parent, const std::wstring& name, DWORD type, std::size_t size) {
    auto n = std::make_shared<CCfbNode>();
    n->name = name;
    n->type = type;
    n->data = content(name, size);
    parent.children.emplace(name, n);
    return n;
  };
  add(root, L"A", STGTY_STREAM, 700);
  add(root, L"B", STGTY_STREAM, 5000);
  auto sub = add(root, L"S", STGTY_STORAGE, 0);
  add(*sub, L"C", STGTY_STREAM, 30);
  return CCompoundFile::Serialize(root);
}

void put32(std::vector<BYTE>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
}
std::uint32_t get32(const std::vector<BYTE>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Offset of directory entry id (the directory is one run in the files we write).
std::size_t entryAt(const std::vector<BYTE>& b, std::uint32_t id) { return 512 + get32(b, 48) * 512 + id * 128; }
std::size_t fatAt(const std::vector<BYTE>& b, std::uint32_t sector) { return 512 + get32(b, 76) * 512 + sector * 4; }

// Entry ids in the sample: 0 root, then the root's children in name order A, B, S, then C.
struct Corruption {
  const char* what;
  void (*apply)(std::vector<BYTE>&);
  HRESULT hr;
};

const Corruption kCorruptions[] = {
    {"signature", [](std::vector<BYTE>& b) { b[0] = 0; }, STG_E_INVALIDHEADER},
    {"byte order", [](std::vector<BYTE>& b) { b[28] = 0; }, STG_E_INVALIDHEADER},
    {"version", [](std::vector<BYTE>& b) { b[26] = 5; }, STG_E_INVALIDHEADER},
    {"sector shift", [](std::vector<BYTE>& b) { b[30] = 10; }, STG_E_INVALIDHEADER},
    {"FAT count past the file", [](std::vector<BYTE>& b) { put32(b, 44, 0x7FFFFFFF); }, STG_E_DOCFILECORRUPT},
    {"FAT sector past the file", [](std::vector<BYTE>& b) { put32(b, 76, 5000); }, STG_E_DOCFILECORRUPT},
    {"directory start past the file", [](std::vector<BYTE>& b) { put32(b, 48, 123456); }, STG_E_DOCFILECORRUPT},
    {"FAT index chain past the file", [](std::vector<BYTE>& b) { put32(b, 72, 1); put32(b, 68, 999); },
     STG_E_DOCFILECORRUPT},
    {"stream chain loops", [](std::vector<BYTE>& b) {
       const std::uint32_t start = get32(b, entryAt(b, 2) + 116);
       put32(b, fatAt(b, start + 3), start);
     }, STG_E_DOCFILECORRUPT},
    {"stream chain ends early", [](std::vector<BYTE>& b) {
       const std::uint32_t start = get32(b, entryAt(b, 2) + 116);
       put32(b, fatAt(b, start + 3), 0xFFFFFFFE);
     }, STG_E_DOCFILECORRUPT},
    {"stream chain runs into free sectors", [](std::vector<BYTE>& b) {
       const std::uint32_t start = get32(b, entryAt(b, 2) + 116);
       put32(b, fatAt(b, start + 3), 0xFFFFFFFF);
     }, STG_E_DOCFILECORRUPT},
    {"stream size past the file", [](std::vector<BYTE>& b) { put32(b, entryAt(b, 2) + 120, 0x7FFFFFFF); },
     STG_E_DOCFILECORRUPT},
    {"stream shares the directory's sectors", [](std::vector<BYTE>& b) {
       put32(b, entryAt(b, 2) + 116, get32(b, 48));
     }, STG_E_DOCFILECORRUPT},
    {"mini stream chain loops", [](std::vector<BYTE>& b) {
       const std::size_t miniFat = 512 + get32(b, 60) * 512;
       const std::uint32_t start = get32(b, entryAt(b, 1) + 116);
       put32(b, miniFat + (start + 2) * 4, start);
     }, STG_E_DOCFILECORRUPT},
    {"mini sector past the mini stream", [](std::vector<BYTE>& b) { put32(b, entryAt(b, 1) + 116, 100000); },
     STG_E_DOCFILECORRUPT},
    {"directory cycle to the root's child", [](std::vector<BYTE>& b) {
       const std::uint32_t top = get32(b, entryAt(b, 0) + 76);
       put32(b, entryAt(b, 3) + 76, top);  // the storage S holds its own parent's tree
     }, STG_E_DOCFILECORRUPT},
    {"sibling points to itself", [](std::vector<BYTE>& b) { put32(b, entryAt(b, 1) + 68, 1); }, STG_E_DOCFILECORRUPT},
    {"sibling past the directory", [](std::vector<BYTE>& b) { put32(b, entryAt(b, 1) + 72, 4000); },
     STG_E_DOCFILECORRUPT},
    {"reachable unused entry", [](std::vector<BYTE>& b) { b[entryAt(b, 3) + 66] = 0; }, STG_E_DOCFILECORRUPT},
    {"root is not a root", [](std::vector<BYTE>& b) { b[entryAt(b, 0) + 66] = 1; }, STG_E_DOCFILECORRUPT},
    {"odd name length", [](std::vector<BYTE>& b) { b[entryAt(b, 1) + 64] = 3; }, STG_E_DOCFILECORRUPT},
    {"name length past the field", [](std::vector<BYTE>& b) { b[entryAt(b, 1) + 64] = 66; }, STG_E_DOCFILECORRUPT},
    {"two siblings of one name", [](std::vector<BYTE>& b) {
       std::memcpy(&b[entryAt(b, 1)], &b[entryAt(b, 2)], 64);
     }, STG_E_DOCFILECORRUPT},
};

}  // namespace

TEST(CompoundFileDamage, CorruptionsAreReportedNotFollowed) {
  const std::vector<BYTE> good = sampleFile();
  std::shared_ptr<CCfbNode> root;
  ASSERT_EQ(CCompoundFile::Parse(good, &root), S_OK);
  ASSERT_EQ(root->children.size(), 3u);
  for (const Corruption& c : kCorruptions) {
    std::vector<BYTE> bad = good;
    c.apply(bad);
    std::shared_ptr<CCfbNode> out;
    EXPECT_EQ(CCompoundFile::Parse(bad, &out), c.hr) << c.what;
    EXPECT_EQ(out, nullptr) << c.what;
  }
}

TEST(CompoundFileDamage, EveryTruncationIsAnError) {
  const std::vector<BYTE> good = sampleFile();
  for (std::size_t size = 0; size < good.size(); ++size) {
    std::vector<BYTE> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    std::shared_ptr<CCfbNode> out;
    EXPECT_TRUE(FAILED(CCompoundFile::Parse(cut, &out))) << size;
  }
}

TEST(CompoundFileDamage, RandomDamageNeverCrashes) {
  // Whatever a damaged file holds, reading it ends with a result.
  const std::vector<BYTE> good = sampleFile();
  std::mt19937 rng(1234);
  for (int round = 0; round < 3000; ++round) {
    std::vector<BYTE> bad = good;
    const int flips = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < flips; ++i) {
      // Mostly the header, FAT and directory, where damage changes the structure.
      const std::size_t at = rng() % 4 == 0 ? rng() % bad.size() : rng() % std::min<std::size_t>(bad.size(), 2048);
      bad[at] = static_cast<BYTE>(rng());
    }
    std::shared_ptr<CCfbNode> out;
    CCompoundFile::Parse(bad, &out);
  }
}

TEST_F(CompoundFile, DamagedFileIsRefusedAndLeftAsItWas) {
  std::vector<BYTE> bad = sampleFile();
  bad.resize(bad.size() - 100);
  const fs::path file = m_dir / "bad.PRG";
  writeFile(file, bad);
  IStorage* root = nullptr;
  EXPECT_EQ(StgOpenStorage(file.wstring().c_str(), nullptr, kReadWrite, nullptr, 0, &root), STG_E_DOCFILECORRUPT);
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(readFile(file), bad);
  // The failed open holds nothing: the file can be replaced.
  ASSERT_EQ(StgCreateDocfile(file.wstring().c_str(), kReadWrite | STGM_CREATE, 0, &root), S_OK);
  root->Release();
}
