#pragma once

// Failure of a file operation: a cause code, the operating system's error number and
// the file's name.

#include "platform/afx/CException.h"

class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)

 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, LPCWSTR lpszFileName = nullptr);

  // Cause code for an errno value of the C library (genericException when none fits).
  static int ErrnoToException(int nErrno);
  [[noreturn]] static void ThrowErrno(int nErrno, LPCWSTR lpszFileName = nullptr);

  int m_cause;
  LONG m_lOsError;          // errno of the failing call, -1 when there is none
  CString m_strFileName;

 protected:
  CString MessageText() const override;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCWSTR lpszFileName = nullptr);
