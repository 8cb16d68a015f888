#pragma once
// The text file the RIRU writer fills while a program is exported: the writer puts a
// line together in CurrentLine and writes it out with WriteLine, or as RIRU with
// RiruWriterFlushLine, which folds lines longer than 78 characters after a comma or a
// blank with the continuation mark "$".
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
  // The bytes in the file so far (0 when it is not open).
  long long Size();

  // Writes the text unchanged and flushes the file; after the first failed write
  // nothing more is written.
  void OutputText(const CString& text);
  // Writes a literal text behind the line prefix. "DONE/;\n" clears the prefix; a line
  // that adds a command to a Basic script indents the lines after it by four blanks.
  void RiruWriterWriteLine(const CString& text);
  // Writes CurrentLine as RIRU lines (the prefix before the first), folding long ones,
  // and empties it.
  void RiruWriterFlushLine();
  int WriteFailed = 0;
  CString LinePrefix;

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
