#include "platform/registry/RegistryRoot.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryText.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Folder(const std::string& file) {
  const size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : file.substr(0, slash));
}

// Whether a folder that may not exist yet could be made and written by this process.
bool FolderWritable(std::string dir) {
  for (;;) {
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode) && ::access(dir.c_str(), W_OK | X_OK) == 0;
    if (errno != ENOENT || dir == "/" || dir == ".") return false;
    dir = Folder(dir);
  }
}

LONG FromErrno(int err) {
  return (err == EACCES || err == EPERM || err == EROFS) ? ERROR_ACCESS_DENIED : ERROR_CANTWRITE;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

CRegistryRoot::CRegistryRoot(std::string file, bool isUsers, mode_t mode)
    : m_file(std::move(file)), m_isUsers(isUsers), m_mode(mode) {
  ResetTree();
}

CRegistryRoot::FileId CRegistryRoot::Identify(const std::string& file) {
  FileId id;
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) return id;
  id.exists = true;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.size = st.st_size;
  id.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return id;
}

void CRegistryRoot::ResetTree() {
  m_tree = std::make_unique<CRegistryKeyNode>();
  if (m_isUsers) {
    auto def = std::make_unique<CRegistryKeyNode>();
    def->name = L".DEFAULT";
    m_tree->subkeys.emplace(def->name, std::move(def));
  }
}

LONG CRegistryRoot::Refresh() {
  const FileId id = Identify(m_file);
  if (m_loaded && (m_dirty || id == m_id)) return ERROR_SUCCESS;
  if (m_damaged && id == m_id) return ERROR_REGISTRY_CORRUPT;
  return Load(id);
}

LONG CRegistryRoot::Load(const FileId& id) {
  m_loaded = false;
  m_damaged = false;
  ResetTree();
  if (!id.exists) {
    m_id = id;
    m_loaded = true;
    return ERROR_SUCCESS;
  }
  std::FILE* f = std::fopen(m_file.c_str(), "rb");
  if (!f) return FromErrno(errno) == ERROR_ACCESS_DENIED ? ERROR_ACCESS_DENIED : ERROR_CANTREAD;
  std::string text;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  const bool readError = std::ferror(f);
  std::fclose(f);
  if (readError) return ERROR_CANTREAD;

  std::string error;
  if (!RegistryTextRead(text, *m_tree, error)) {
    m_id = id;
    return SetAside(error);
  }
  if (m_isUsers && !m_tree->FindSubkey(L".DEFAULT")) {
    auto def = std::make_unique<CRegistryKeyNode>();
    def->name = L".DEFAULT";
    m_tree->subkeys.emplace(def->name, std::move(def));
  }
  m_id = id;
  m_loaded = true;
  return ERROR_SUCCESS;
}

// A damaged file is kept under a new name for the user to look at, and the root starts
// empty. When it cannot be renamed it stays where it is and the root stays unusable,
// so that nothing overwrites it.
LONG CRegistryRoot::SetAside(const std::string& why) {
  ResetTree();
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string aside = m_file + ".damaged-" + stamp;
  for (int i = 2; std::filesystem::exists(aside) && i < 1000; ++i)
    aside = m_file + ".damaged-" + stamp + "-" + std::to_string(i);
  if (::rename(m_file.c_str(), aside.c_str()) == 0) {
    std::fprintf(stderr, "registry: %s is damaged (%s); kept as %s, starting with an empty key tree\n",
                 m_file.c_str(), why.c_str(), aside.c_str());
    m_id = Identify(m_file);
    m_loaded = true;
  } else {
    std::fprintf(stderr, "registry: %s is damaged (%s) and could not be set aside; its keys are unavailable\n",
                 m_file.c_str(), why.c_str());
    m_damaged = true;
  }
  return ERROR_REGISTRY_CORRUPT;
}

bool CRegistryRoot::CanWrite() const {
  if (!m_loaded) return false;
  if (!FolderWritable(Folder(m_file))) return false;
  return ::access(m_file.c_str(), F_OK) != 0 || ::access(m_file.c_str(), W_OK) == 0;
}

LONG CRegistryRoot::Save() {
  if (!m_loaded) return m_damaged ? ERROR_REGISTRY_CORRUPT : ERROR_CANTWRITE;
  const std::string dir = Folder(m_file);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return FromErrno(ec.value());

  const std::string text = RegistryTextWrite(*m_tree);
  const std::string temp = m_file + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, m_mode);
  if (fd < 0) return FromErrno(errno);
  bool ok = WriteAll(fd, text);
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), m_file.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return FromErrno(err);
  }
  m_id = Identify(m_file);
  m_dirty = false;
  return ERROR_SUCCESS;
}
