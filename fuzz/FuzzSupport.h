#pragma once
// What the fuzz targets share: a folder of this process for the files a reader takes
// by name, and the settings store pointed into it, so that a run touches nothing of
// the user's.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/afx/CString.h"

namespace fuzz {

// The process's own folder (made on first use, removed at exit), with a trailing '/'.
const std::string& Folder();
// Writes the bytes to the file of that name in the folder and answers its path.
std::string WriteFile(const std::string& name, const uint8_t* data, size_t size);
// The path of a file of that name in the folder.
inline std::string PathOf(const std::string& name) { return Folder() + name; }
inline CString WPathOf(const std::string& name) { return CString::FromUtf8(PathOf(name)); }
// Removes everything in the folder but the settings store.
void ClearFolder();

// Reads the input front to back; past its end every value is 0.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  template <class T>
  T Take() {
    T v{};
    for (size_t i = 0; i < sizeof(T) && m_pos < m_size; ++i)
      v = static_cast<T>(static_cast<uint64_t>(v) | (static_cast<uint64_t>(m_data[m_pos++]) << (8 * i)));
    return v;
  }
  std::vector<uint8_t> Rest() { return Bytes(m_size - m_pos); }
  std::vector<uint8_t> Bytes(size_t n) {
    n = std::min(n, m_size - m_pos);
    std::vector<uint8_t> out(m_data + m_pos, m_data + m_pos + n);
    m_pos += n;
    return out;
  }
  bool Empty() const { return m_pos >= m_size; }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

}  // namespace fuzz
