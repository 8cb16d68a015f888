#pragma once
// The files that FILE commands open: one file pointer per name, kept in the part
// program's table from an open until a close, another open of the name, the end of
// the execution or the end of the program.
//
// Files are text in the system's encoding (UTF-8): lines written end in a carriage
// return and a line feed; a carriage return before a line feed is dropped on reading.
#include <cstdio>
#include <map>
#include <memory>

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

class CVTXFilePointer {
 public:
  enum : int { READ_END = 2 };
  // The character code answered at the end of the file.
  static constexpr int END_OF_FILE = -1;

  explicit CVTXFilePointer(CVTXpart_program* owner) : m_owner(owner) {}
  ~CVTXFilePointer() { Close(); }
  CVTXFilePointer(const CVTXFilePointer&) = delete;
  CVTXFilePointer& operator=(const CVTXFilePointer&) = delete;

  // "rt", "wt" or "at" for open modes 1 to 3; null for any other mode.
  static const wchar_t* OpenModeText(int mode);
  // Opens the file; false leaves this pointer closed.
  bool Open(const CString& fileName, int mode, const CString& name);

  // Each answers 0 when the file is not open in the mode the operation needs.
  // Writes the text; 1 when every character was written.
  int WriteText(const CString& text);
  // 1 with a line (trailing white space trimmed); 2 with what was read when the end of
  // the file came first (an empty line when it had already been reached).
  int ReadLine(CString& line);
  // The next character, or END_OF_FILE.
  int ReadCharacter();
  // 1 with `count` characters; 2 when the end of the file came first.
  int ReadBlock(long count, CString& text);
  // Skips white space, then collects up to a line end or one of the delimiters (which
  // is consumed); 2 with an empty text when the end had already been reached.
  int ReadUpTo(const CString& delimiters, CString& text);
  int Rewind();
  int SavePosition();
  int RecallPosition();
  void Close();
  int EndReached() const { return m_endReached; }
  // 1 when the next character ends the line; nothing is consumed.
  int NextIsLineEnd();

  int GetOpenMode() const { return m_openMode; }
  const CString& GetFileName() const { return m_fileName; }
  const CString& GetName() const { return m_name; }

 private:
  int ReadCodePoint();  // one character from UTF-8, a carriage return before a line feed dropped
  bool Readable() const { return m_stream && m_openMode == 1; }

  CVTXpart_program* m_owner;  // not owned
  int m_openMode = 0;
  CString m_fileName;
  CString m_name;
  std::FILE* m_stream = nullptr;  // owned
  int m_endReached = 0;
  long m_savedPosition = 0;
  int m_positionSaved = 0;
};

// The open file pointers of a part program, by name (case counts).
class CVTXFilePointerTable {
 public:
  CVTXFilePointer* FindFilePointer(const CString& name) const;
  void Insert(std::unique_ptr<CVTXFilePointer> pointer);
  // Closes and deletes the entry.
  void RemoveFilePointer(const CString& name);
  // Closes and deletes every entry.
  void Clear() { m_pointers.clear(); }
  size_t Count() const { return m_pointers.size(); }

 private:
  std::map<std::wstring, std::unique_ptr<CVTXFilePointer>> m_pointers;
};

// The program's table, made when first needed.
CVTXFilePointerTable& FilePointersOf(CVTXpart_program* program);
// Closes every file the program's FILE commands opened (the end of an execution).
void CloseAllFilePointers(CVTXpart_program* program);
// 1 when the named file pointer reached the end of its file, 0 when not, -1 for a name
// that is not open (the expression language's end-of-file test).
int FilePointerEndReached(CVTXpart_program* program, const CString& name);
// 1 when the next character of the named file ends the line, -1 for an unknown name.
int FilePointerAtLineEnd(CVTXpart_program* program, const CString& name);
