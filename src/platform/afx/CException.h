#pragma once

// Base of the framework's exceptions. They are thrown as pointers allocated with new
// (throw new CFileException(...)) and the handler that catches one frees it with
// Delete(): catch (CException* e) { ...; e->Delete(); }.

#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"

#include <functional>

class CException : public CObject {
  DECLARE_DYNAMIC(CException)

 public:
  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

  // Frees the exception if it was allocated for throwing; a no-op for one that lives
  // elsewhere (bAutoDelete FALSE).
  void Delete();

  // Copies the message, cut to nMaxError - 1 characters and terminated, into
  // lpszError; FALSE (and an empty buffer) when the exception has no message.
  // The base takes the text from MessageText.
  virtual BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;

  // Shows the message of GetErrorMessage (or the text of string nMessageID when it has
  // none) to the user through the installed reporter and returns the reporter's answer.
  virtual int ReportError(UINT nType = 0, UINT nMessageID = 0) const;

 protected:
  // The message text of this exception; empty when there is none. Subclasses give their
  // text by overriding this (or GetErrorMessage itself).
  virtual CString MessageText() const { return CString(); }

 private:
  BOOL m_bAutoDelete;
};

// The user interface installs the function that shows an exception's message (a
// message box); without one the message goes to standard error. nType is the message
// box style.
using AfxErrorReporter = std::function<int(const CString& text, UINT nType)>;
void AfxSetErrorReporter(AfxErrorReporter reporter);
