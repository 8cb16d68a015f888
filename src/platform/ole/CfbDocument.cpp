#include "platform/ole/CfbDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/afx/CFile.h"
#include "platform/ole/CompoundFile.h"

namespace {

struct OpenRecord {
  const CCfbDocument* owner;
  DWORD mode;
};

// Opens of each file in this process, by absolute path.
std::mutex g_opensMutex;
std::map<std::string, std::vector<OpenRecord>>& opens() {
  static std::map<std::string, std::vector<OpenRecord>> table;
  return table;
}

bool reads(DWORD mode) { return (mode & STGM_ACCESS_MASK) != STGM_WRITE; }
bool writes(DWORD mode) { return (mode & STGM_ACCESS_MASK) != STGM_READ; }
bool deniesRead(DWORD mode) {
  const DWORD share = mode & STGM_SHARE_MASK;
  return share == STGM_SHARE_EXCLUSIVE || share == STGM_SHARE_DENY_READ;
}
bool deniesWrite(DWORD mode) {
  const DWORD share = mode & STGM_SHARE_MASK;
  return share == STGM_SHARE_EXCLUSIVE || share == STGM_SHARE_DENY_WRITE;
}
bool conflicts(DWORD a, DWORD b) {
  return (deniesRead(a) && reads(b)) || (deniesWrite(a) && writes(b)) || (deniesRead(b) && reads(a)) ||
         (deniesWrite(b) && writes(a));
}

HRESULT fromErrno(int error) {
  switch (error) {
    case ENOENT:
      return STG_E_FILENOTFOUND;
    case ENOTDIR:
      return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
      return STG_E_ACCESSDENIED;
    case EROFS:
      return STG_E_DISKISWRITEPROTECTED;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return STG_E_MEDIUMFULL;
    case ENOMEM:
      return STG_E_INSUFFICIENTMEMORY;
    case EMFILE:
    case ENFILE:
      return STG_E_TOOMANYOPENFILES;
    default:
      return STG_E_WRITEFAULT;
  }
}

HRESULT readWhole(const std::string& path, std::vector<BYTE>* out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fromErrno(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return STG_E_ACCESSDENIED;
  }
  try {
    out->resize(static_cast<std::size_t>(st.st_size));
  } catch (const std::bad_alloc&) {
    ::close(fd);
    return STG_E_INSUFFICIENTMEMORY;
  }
  std::size_t done = 0;
  while (done < out->size()) {
    const ssize_t n = ::read(fd, out->data() + done, out->size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the file shrank meanwhile: what was read is parsed as it is
    done += static_cast<std::size_t>(n);
  }
  out->resize(done);
  ::close(fd);
  return S_OK;
}

bool toFileName(const std::wstring& wide, std::string* out) {
  try {
    // Named as the framework's files are: backslashes separate folders.
    const std::filesystem::path p(CFile::SystemPath(wide.c_str()));
    *out = std::filesystem::absolute(p).lexically_normal().string();
    return true;
  } catch (const std::exception&) {
    return false;  // not convertible to the file system's encoding
  }
}

}  // namespace

FILETIME CfbNow() {
  using namespace std::chrono;
  // 11644473600 seconds lie between 1601-01-01 and 1970-01-01.
  const auto ticks = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100 +
                     11644473600LL * 10000000LL;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(static_cast<std::uint64_t>(ticks) >> 32)};
}

HRESULT CCfbDocument::Register() {
  std::lock_guard<std::mutex> lock(g_opensMutex);
  auto& list = opens()[m_path];
  for (const OpenRecord& other : list)
    if (conflicts(other.mode, m_mode)) return STG_E_SHAREVIOLATION;
  list.push_back(OpenRecord{this, m_mode});
  m_registered = true;
  return S_OK;
}

void CCfbDocument::Close() {
  closed = true;
  if (!m_registered) return;
  std::lock_guard<std::mutex> lock(g_opensMutex);
  auto it = opens().find(m_path);
  if (it != opens().end()) {
    std::erase_if(it->second, [this](const OpenRecord& r) { return r.owner == this; });
    if (it->second.empty()) opens().erase(it);
  }
  m_registered = false;
}

CCfbDocument::~CCfbDocument() { Close(); }

HRESULT CCfbDocument::Open(const std::wstring& path, DWORD mode, std::shared_ptr<CCfbDocument>* out) {
  std::shared_ptr<CCfbDocument> doc(new CCfbDocument());
  doc->m_widePath = path;
  doc->m_mode = mode;
  if (!toFileName(path, &doc->m_path)) return STG_E_INVALIDNAME;
  if (::access(doc->m_path.c_str(), F_OK) != 0) return fromErrno(errno);
  if (doc->Writable()) {
    const std::string folder = std::filesystem::path(doc->m_path).parent_path().string();
    if (::access(doc->m_path.c_str(), W_OK) != 0 || ::access(folder.c_str(), W_OK) != 0) return STG_E_ACCESSDENIED;
  }
  HRESULT hr = doc->Register();
  if (FAILED(hr)) return hr;
  auto bytes = std::make_shared<std::vector<BYTE>>();
  if (FAILED(hr = readWhole(doc->m_path, bytes.get()))) return hr;
  if (FAILED(hr = CCompoundFile::Parse(std::shared_ptr<const std::vector<BYTE>>(std::move(bytes)), &doc->root))) return hr;
  *out = doc;
  return S_OK;
}

HRESULT CCfbDocument::Create(const std::wstring& path, DWORD mode, std::shared_ptr<CCfbDocument>* out) {
  std::shared_ptr<CCfbDocument> doc(new CCfbDocument());
  doc->m_widePath = path;
  doc->m_mode = mode;
  if (!toFileName(path, &doc->m_path)) return STG_E_INVALIDNAME;
  const bool exists = ::access(doc->m_path.c_str(), F_OK) == 0;
  if (exists && !(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
  HRESULT hr = doc->Register();
  if (FAILED(hr)) return hr;
  doc->root = std::make_shared<CCfbNode>();
  doc->root->name = L"Root Entry";
  doc->root->type = STGTY_STORAGE;
  doc->root->mtime = CfbNow();
  if (FAILED(hr = doc->Write(CCompoundFile::Image(*doc->root)))) return hr;
  *out = doc;
  return S_OK;
}

HRESULT CCfbDocument::Write(const CCfbImage& image) {
  const std::filesystem::path target(m_path);
  std::string hidden(".");
  hidden.append(target.filename().string()).append(".XXXXXX");
  std::string pattern = (target.parent_path() / hidden).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return fromErrno(errno);
  // The new file keeps the old one's permissions, or gets the usual ones.
  struct stat st {};
  mode_t perms;
  if (::stat(m_path.c_str(), &st) == 0) {
    perms = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    perms = 0666 & ~mask;
  }
  int error = 0;
  auto put = [&](const BYTE* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size && error == 0) {
      const ssize_t n = ::write(fd, data + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error = errno;
      else done += static_cast<std::size_t>(n);
    }
  };
  put(image.tables.data(), image.tables.size());
  for (const CCfbImage::Piece& piece : image.pieces) put(piece.data, piece.size);
  if (error == 0 && ::fchmod(fd, perms) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(pattern.c_str(), m_path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(pattern.c_str());
    return fromErrno(error);
  }
  dirty = false;
  return S_OK;
}
