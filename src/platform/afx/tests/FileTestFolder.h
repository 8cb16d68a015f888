#pragma once

// A fresh folder under the temporary folder for one test, removed with its content.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/afx/CString.h"

class FileTestFolder {
 public:
  FileTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "afxfileXXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) m_path = made;
  }
  ~FileTestFolder() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  // The wide path of a file in the folder.
  CString Path(const char* name) const { return CString((m_path + "/" + name).c_str()); }
  std::string Native(const char* name) const { return m_path + "/" + name; }
  void WriteBytes(const char* name, const std::string& bytes) const {
    std::ofstream(Native(name), std::ios::binary) << bytes;
  }
  std::string ReadBytes(const char* name) const {
    std::ifstream in(Native(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string m_path;
};
