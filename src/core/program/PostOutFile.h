#pragma once
// The text file the RIRU writer fills while a program is exported: the writer puts a
// line together in CurrentLine and writes it out with WriteLine.
#include <cstdio>
#include <vector>

#include "geometry/core/Point3.h"
#include "platform/afx/CString.h"

class PostOutFile {
 public:
  PostOutFile() = default;
  ~PostOutFile() { Close(); }
  PostOutFile(const PostOutFile&) = delete;
  PostOutFile& operator=(const PostOutFile&) = delete;

  // Opens the file for writing in text mode; false when it cannot be opened.
  bool Open(const wchar_t* path);
  // Writes CurrentLine as it stands (its line ends included) and empties it.
  bool WriteLine();
  void Close();
  bool IsOpen() const { return m_file != nullptr; }

  // Points[0] the writer's current point, Points[1] its current vector.
  CPoint3 Points[4];
  CString CurrentLine;
  CString Texts[2];
  std::vector<CString> Lines;
  unsigned char Counters[16] = {};
  long long Values[2] = {};

 private:
  std::FILE* m_file = nullptr;  // owned
};
