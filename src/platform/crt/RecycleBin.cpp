#include "platform/crt/RecycleBin.h"

#include "platform/afx/StringHelpers.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Narrow(const wchar_t* text) { return text ? AfxWideToUtf8(text) : std::string(); }

fs::path TrashFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "Trash";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".local" / "share" / "Trash";
}

// The path written into the trash record, with characters outside the unreserved set
// percent-encoded.
std::string Encoded(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

bool MoveFileToRecycleBin(const wchar_t* path) {
  std::error_code error;
  const fs::path source = fs::absolute(fs::path(Narrow(path)), error);
  if (error || !fs::is_regular_file(source, error)) return false;
  const fs::path trash = TrashFolder();
  fs::create_directories(trash / "files", error);
  fs::create_directories(trash / "info", error);
  if (error) return false;

  // A free name in the trash: the file's own, else with a number added.
  const std::string base = source.filename().string();
  std::string name = base;
  for (int n = 2; fs::exists(trash / "files" / name, error) || fs::exists(trash / "info" / (name + ".trashinfo"), error);
       ++n)
    name = base + "." + std::to_string(n);

  const fs::path info = trash / "info" / (name + ".trashinfo");
  {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char when[32] = {};
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &local);
    std::ofstream out(info);
    out << "[Trash Info]\nPath=" << Encoded(source.string()) << "\nDeletionDate=" << when << "\n";
    if (!out) return false;
  }
  const fs::path target = trash / "files" / name;
  fs::rename(source, target, error);
  if (error) {
    // Another file system: copy, then remove the original only after a complete copy.
    error.clear();
    fs::copy_file(source, target, error);
    if (!error) fs::remove(source, error);
    if (error) {
      fs::remove(target, error);
      fs::remove(info, error);
      return false;
    }
  }
  return true;
}
