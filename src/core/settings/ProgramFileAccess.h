#pragma once
// Reads the header command (type 12345) of another part-program file on behalf of an
// open program, without opening that program: from the stream "PARTPROG" of its
// compound file, or from the plain file when it is no compound file.
#include "platform/afx/CString.h"

class CVTXcommand;
class CVTXpart_program;

class CProgramFileAccess {
 public:
  explicit CProgramFileAccess(CVTXpart_program* program) : m_program(program) {}
  // A new header command (the caller deletes it), or null: a file that cannot be opened
  // (message 3476) or read (message 3474), or whose first command is no header.
  CVTXcommand* ReadHeaderCommand(const CString& path);

 private:
  CVTXpart_program* m_program;  // not owned
};

// Set while a header command is read for another file.
extern int global_header_access;
