#pragma once

// Failure while reading or writing an archive: a cause code and the archive file's name.

#include "platform/afx/CException.h"

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)

 public:
  enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

  explicit CArchiveException(int cause = none, LPCWSTR lpszArchiveName = nullptr);

  int m_cause;
  CString m_strFileName;

 protected:
  CString MessageText() const override;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName = nullptr);
