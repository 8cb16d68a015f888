#pragma once

// The framework's exceptions that carry nothing but their kind, and the functions that
// throw them (as pointers allocated with new).

#include "platform/afx/CException.h"

class CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)

 protected:
  CString MessageText() const override;
};

class CNotSupportedException : public CException {
  DECLARE_DYNAMIC(CNotSupportedException)

 protected:
  CString MessageText() const override;
};

class CInvalidArgException : public CException {
  DECLARE_DYNAMIC(CInvalidArgException)

 protected:
  CString MessageText() const override;
};

// Thrown after the user has already been told what went wrong: it has no message.
class CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowUserException();
