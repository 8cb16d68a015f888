#include "platform/registry/RegistryLocation.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kFileNames[] = {"HKEY_CLASSES_ROOT.txt", "HKEY_CURRENT_USER.txt", "HKEY_LOCAL_MACHINE.txt",
                                  "HKEY_USERS.txt"};

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string Home() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid())) return pw->pw_dir;
  return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path, else the fallback
// below the home folder.
std::string XdgFolder(const char* variable, const char* fallback) {
  const std::string v = Env(variable);
  if (!v.empty() && v[0] == '/') return v;
  return Home() + "/" + fallback;
}

// The machine-wide folder: /var/lib/vtxapp when it exists or this process could make
// it (an administrator's run), else a per-user stand-in in the data folder.
std::string MachineFolder() {
  struct stat st;
  if (::stat("/var/lib/vtxapp", &st) == 0 && S_ISDIR(st.st_mode)) return "/var/lib/vtxapp";
  if (::access("/var/lib", W_OK | X_OK) == 0) return "/var/lib/vtxapp";
  return XdgFolder("XDG_DATA_HOME", ".local/share") + "/vtxapp/machine";
}

}  // namespace

std::string RegistryRootFile(RegistryRootId root) {
  const int index = static_cast<int>(root);
  if (index < 0 || index >= static_cast<int>(RegistryRootId::Count)) return std::string();
  std::string dir = Env("VTX_REGISTRY_DIR");
  if (dir.empty()) {
    dir = root == RegistryRootId::CurrentUser ? XdgFolder("XDG_CONFIG_HOME", ".config") + "/vtxapp"
                                               : MachineFolder();
  }
  return dir + "/" + kFileNames[index];
}

std::string UserDataFolder() {
  const std::string dir = Env("VTX_REGISTRY_DIR");
  if (!dir.empty()) return dir + "/user";
  return XdgFolder("XDG_DATA_HOME", ".local/share") + "/vtxapp/user";
}
