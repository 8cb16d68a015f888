#include "SOURCE/app/StartupLock.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

std::string InstanceRuntimeFolder() {
  std::string base;
  if (const char* v = std::getenv("VTX_REGISTRY_DIR"); v && *v) base = v;
  else if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && *r == '/') base = r;
  else base = "/tmp/vtxapp-" + std::to_string(::getuid());
  const std::string folder = base + "/vtxapp-run";
  ::mkdir(base.c_str(), 0700);
  ::mkdir(folder.c_str(), 0700);
  return folder;
}

namespace {

int OpenLockFile(const char* name) {
  const std::string path = InstanceRuntimeFolder() + "/" + name + ".lock";
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

}  // namespace

bool CStartupLock::Take(int periodMs, int tries) {
  if (m_fd >= 0) return true;
  const int fd = OpenLockFile("startup");
  if (fd < 0) return false;
  for (int i = 0; i < tries; ++i) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      m_fd = fd;
      return true;
    }
    if (errno != EWOULDBLOCK) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(periodMs));
  }
  ::close(fd);
  return false;
}

void CStartupLock::Release() {
  if (m_fd < 0) return;
  ::flock(m_fd, LOCK_UN);
  ::close(m_fd);
  m_fd = -1;
}

bool NamedLockHeld(const char* name) {
  const int fd = OpenLockFile(name);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}
