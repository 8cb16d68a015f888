#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

namespace {

struct OwnFolder {
  std::string path;
  OwnFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vtxfuzzXXXXXX").string();
    path = mkdtemp(pattern.data());
    path += '/';
    const std::string registry = path + "registry";
    std::filesystem::create_directories(registry);
    setenv("VTX_REGISTRY_DIR", registry.c_str(), 1);
  }
  ~OwnFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

OwnFolder& Own() {
  static OwnFolder folder;
  return folder;
}

// Made before any target runs, so that the settings store never opens the user's.
const bool made = [] {
  Own();
  return true;
}();

}  // namespace

const std::string& Folder() { return Own().path; }

std::string WriteFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = PathOf(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

void ClearFolder() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(Folder(), ec))
    if (e.path().filename() != "registry") std::filesystem::remove_all(e.path(), ec);
}

}  // namespace fuzz
