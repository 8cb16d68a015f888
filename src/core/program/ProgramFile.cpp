#include "core/program/ProgramFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>

#include "core/command/command.h"
#include "core/program/ProgramServices.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CException.h"
#include "platform/afx/CMemFile.h"
#include "platform/ole/Storage.h"

namespace ProgramFile {

namespace {
const BYTE kCompoundSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

CString CodeText(int code) {
  CString text;
  if (text.LoadString(static_cast<UINT>(code == ERR_NEWER_VERSION ? 3537 : code))) return text;
  switch (code) {
    case ERR_ARCHIVE: return L"The file cannot be read or written as a part program.";
    case ERR_NEWER_VERSION: return L"The file was written by a newer version of the program.";
    case ERR_END_MARKER: return L"The end of the part program is damaged; the program settings were not read.";
    default: return L"Unknown error.";
  }
}

std::string Utf8(const CString& s) { return s.ToUtf8(); }

bool ReadPlainFile(const CString& name, std::vector<BYTE>& bytes) {
  std::ifstream in(Utf8(name), std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteStream(IStorage* stg, const wchar_t* name, const BYTE* bytes, size_t size, HRESULT& hr) {
  IStream* s = nullptr;
  // STGM_CREATE replaces an existing stream, so no bytes of an earlier save remain.
  hr = stg->CreateStream(name, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s);
  if (FAILED(hr) || !s) return false;
  ULONG written = 0;
  hr = size == 0 ? S_OK : s->Write(bytes, static_cast<ULONG>(size), &written);
  s->Release();
  return SUCCEEDED(hr) && written == size;
}

// A record's type description is needed only when the record is damaged: it is kept
// as it lies in the file and decoded then, with the archive's own rules for texts.
class RawText {
 public:
  void Read(CArchive& ar) {
    m_length = AfxReadStringLength(ar, m_charSize);
    if (m_length > static_cast<UINT_PTR>(INT_MAX / 2))
      AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    ar.EnsureAvailable(m_length, static_cast<size_t>(m_charSize));
    m_bytes.resize(m_length * static_cast<size_t>(m_charSize));
    if (!m_bytes.empty() && ar.Read(m_bytes.data(), static_cast<UINT>(m_bytes.size())) != m_bytes.size())
      AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  }
  CString Decode() const {
    CMemFile file;
    {
      CArchive out(&file, CArchive::store);
      AfxWriteStringLength(out, m_length, m_charSize == 2);
      out.Write(m_bytes.data(), static_cast<UINT>(m_bytes.size()));
      out.Close();
    }
    file.SeekToBegin();
    CArchive in(&file, CArchive::load);
    CString text;
    in >> text;
    return text;
  }

 private:
  UINT_PTR m_length = 0;
  int m_charSize = 1;
  std::vector<BYTE> m_bytes;
};

// What reads framed records, one per nesting level (a record may hold records), kept
// for every record: an archive over an empty file that each record's bytes are read
// into, so that reading beyond the record finds its end.
struct RecordReader {
  CMemFile end;
  CArchive ar{&end, CArchive::load | CArchive::bNoFlushOnDelete};
  RawText description;
};
thread_local std::deque<RecordReader> t_readers;  // growing keeps references
thread_local std::size_t t_loadDepth = 0;
class DepthGuard {
 public:
  explicit DepthGuard(std::size_t& depth) : m_depth(depth) { ++m_depth; }
  ~DepthGuard() { --m_depth; }

 private:
  std::size_t& m_depth;
};

CString ResultText(HRESULT hr) {
  CString t;
  t.Format(L"The compound file could not be written (error %08X).", static_cast<unsigned>(hr));
  return t;
}
}  // namespace

void ReportText(CVTXpart_program* p, const CString& fileName, const CString& reason) {
  if (p) p->LastFileError = reason;
  if (auto fn = ProgramServices().ReportFileError) fn(p, fileName, reason);
  ProgramTrace(L"DESERIALIZE: %s: %s\n", fileName.GetString(), reason.GetString());
}

CString ExceptionText(CException* e) {
  wchar_t buffer[512] = {};
  if (e) e->GetErrorMessage(buffer, 512);
  return buffer[0] ? CString(buffer) : CString(L"The file could not be read or written.");
}

void ReportError(CVTXpart_program* p, const CString& fileName, int code) { ReportText(p, fileName, CodeText(code)); }

void StoreRecord(CArchive& ar, CVTXcommand* c, int schema) {
  if (!IsFramed(schema)) {
    c->Serialize(ar);
    return;
  }
  // The record goes straight into the file after its frame, through an archive of its
  // own (its objects and classes are numbered apart from the rest of the file); the
  // length in the frame is filled in once the record is written. A record may hold
  // records: each is framed the same way at its place in the file.
  CFile* file = ar.GetFile();
  ar.Flush();
  const ULONGLONG lengthAt = file->GetPosition();
  ar << static_cast<DWORD>(0) << c->TypeDescription();
  ar.Flush();
  const ULONGLONG start = file->GetPosition();
  {
    CArchive inner(file, CArchive::store, 4096);
    c->Serialize(inner);
    inner.Close();
  }
  const ULONGLONG end = file->GetPosition();
  const DWORD length = static_cast<DWORD>(end - start);
  const BYTE frame[4] = {static_cast<BYTE>(length), static_cast<BYTE>(length >> 8), static_cast<BYTE>(length >> 16),
                         static_cast<BYTE>(length >> 24)};
  file->Seek(static_cast<LONGLONG>(lengthAt), CFile::begin);
  file->Write(frame, 4);
  file->Seek(static_cast<LONGLONG>(end), CFile::begin);
}

bool LoadRecord(CArchive& ar, CVTXcommand* c, int schema, CVTXpart_program* p, const CString& fileName) {
  if (!IsFramed(schema)) {
    c->Serialize(ar);
    return true;
  }
  if (t_loadDepth == t_readers.size()) t_readers.emplace_back();
  RecordReader& reader = t_readers[t_loadDepth];
  DWORD length = 0;
  ar >> length;
  reader.description.Read(ar);
  // A damaged length cannot ask for more than the file holds; the reading cannot go
  // on after it.
  ar.EnsureAvailable(length, 1);
  if (reader.ar.StartRecord(ar, length) != length) {
    ReportText(p, fileName, reader.description.Decode());
    return false;
  }
  DepthGuard level(t_loadDepth);
  try {
    c->Serialize(reader.ar);
  } catch (CException* e) {
    e->Delete();
    ReportText(p, fileName, reader.description.Decode());
    return false;
  }
  return true;
}

bool ReadContainer(const CString& fileName, const wchar_t* stream, std::vector<BYTE>& bytes, bool& compound,
                   bool& damaged) {
  compound = damaged = false;
  bytes.clear();
  IStorage* stg = nullptr;
  auto open = ProgramServices().StgOpenStorage;
  if (open && SUCCEEDED(open(fileName.GetString(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &stg)) &&
      stg) {
    compound = true;
    IStream* s = nullptr;
    HRESULT hr = stg->OpenStream(stream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s);
    bool ok = SUCCEEDED(hr) && s;
    if (ok) {
      STATSTG st{};
      ok = SUCCEEDED(s->Stat(&st, STATFLAG_NONAME));
      if (ok) {
        bytes.resize(static_cast<size_t>(st.cbSize.QuadPart));
        ULONG got = 0;
        ok = bytes.empty() || (SUCCEEDED(s->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got)) &&
                               got == bytes.size());
      }
      s->Release();
    }
    stg->Release();
    return ok;
  }
  std::vector<BYTE> plain;
  if (!ReadPlainFile(fileName, plain)) return false;
  if (plain.size() >= 8 && std::memcmp(plain.data(), kCompoundSignature, 8) == 0) {
    damaged = true;
    return false;
  }
  if (std::wcscmp(stream, L"PARTPROG") != 0) return false;
  bytes.swap(plain);
  return true;
}

CString WriteContainer(const CString& fileName, bool compound, const BYTE* program, size_t programSize,
                       const std::vector<BYTE>* subroutines) {
  const std::string target = Utf8(fileName);
  if (!compound) {
    // A plain file: written beside the old one and renamed over it.
    std::string temp = target + ".~XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return CString(L"The file could not be created: ") + CString::FromUtf8(std::strerror(errno));
    int error = 0;
    size_t done = 0;
    while (done < programSize && !error) {
      const ssize_t n = ::write(fd, program + done, programSize - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error = errno;
      else done += static_cast<size_t>(n);
    }
    // The new file keeps the old one's permissions, or gets the usual ones.
    struct stat st {};
    mode_t perms = 0644;
    if (::stat(target.c_str(), &st) == 0) perms = st.st_mode & 07777;
    if (!error && ::fchmod(fd, perms) != 0) error = errno;
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error) {
      ::unlink(temp.c_str());
      return CString(L"The file could not be written: ") + CString::FromUtf8(std::strerror(error));
    }
    return CString();
  }

  auto open = ProgramServices().StgOpenStorage;
  auto create = ProgramServices().StgCreateDocfile;
  if (!open || !create) return L"Compound files are not available.";
  const DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED;
  IStorage* stg = nullptr;
  // An existing compound file keeps its other storages and streams; nothing reaches
  // the disk before the commit, which replaces the file as a whole.
  std::string temp;
  HRESULT hr = open(fileName.GetString(), nullptr, mode, nullptr, 0, &stg);
  if (FAILED(hr) || !stg) {
    stg = nullptr;
    temp = target + ".~new";
    hr = create(CString::FromUtf8(temp).GetString(), mode | STGM_CREATE, 0, &stg);
    if (FAILED(hr) || !stg) {
      ::unlink(temp.c_str());
      return ResultText(hr);
    }
  }
  bool ok = WriteStream(stg, L"PARTPROG", program, programSize, hr);
  if (ok && subroutines) ok = WriteStream(stg, L"SUBROUTINES", subroutines->data(), subroutines->size(), hr);
  if (ok) {
    hr = stg->Commit(0);
    ok = SUCCEEDED(hr);
  }
  if (!ok) stg->Revert();
  stg->Release();
  if (!temp.empty()) {
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
      ::unlink(temp.c_str());
      return CString(L"The file could not be written: ") + CString::FromUtf8(std::strerror(errno));
    }
    if (!ok) ::unlink(temp.c_str());
  }
  return ok ? CString() : ResultText(hr);
}

}  // namespace ProgramFile
