#pragma once

// CStdioFile: a buffered file of the C library. Text is UTF-8 on disk; in text mode
// (the default) reading takes CR LF as a line end as well as LF, with typeBinary the
// bytes are taken as they are.

#include <cstdio>

#include "platform/afx/CFile.h"

class CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)

 public:
  CStdioFile();
  // Works on a stream the caller opened (and closes: Close closes it).
  explicit CStdioFile(FILE* pOpenStream);
  CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  ~CStdioFile() override;

  BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

  // Writes the text; "\n" is the line end.
  virtual void WriteString(LPCTSTR lpsz);
  // Reads one line without its line end; FALSE at the end of the file when nothing
  // was read.
  virtual BOOL ReadString(CString& rString);
  // Reads at most nMax - 1 characters of one line and keeps the "\n"; null at the
  // end of the file.
  virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetLength() const override;
  void SetLength(ULONGLONG dwNewLen) override;
  ULONGLONG GetPosition() const override;
  void Flush() override;
  void Close() override;
  void Abort() override;

  FILE* m_pStream;  // owned while open

 private:
  FILE* Stream() const;
  // Reads bytes up to and including the next "\n" (or end of file) into line; false
  // when nothing was read. Stops early after nMaxBytes bytes when it is not 0.
  bool ReadLineBytes(std::string& line, size_t nMaxBytes);
  void ThrowStreamError();

  BOOL m_bBinary = FALSE;
};
